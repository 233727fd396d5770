/*
 * Builds package bytes in the layout PackageArchive reads: records back to back, then offset,
 * count and magic. BuildPackagedFile puts a prefix in front and passes its length as the table
 * offset.
 */
#include "package/package_writer.h"

#include <limits>

#include "package/scrambled_definition.h"
#include "package/quizora_error.h"
#include "package/package_archive.h"

namespace quizora {
namespace {

void AppendInt32(std::string& out, std::uint32_t value) {
    // Lowest byte first, as Stream::ReadInt32 expects: 258 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t CheckedSize(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw QuizoraError("пакет не может быть больше 2 ГБ");
    return static_cast<std::uint32_t>(size);
}

}  // namespace

std::string EncodePackage(const std::vector<PackageEntry>& entries, std::uint32_t tableOffset) {
    std::size_t total = PackageTrailerSize;
    // The 8 bytes are the two length fields: a 1-byte name with 3 bytes of data makes a package of
    // 15 + 8 + 1 + 3 = 27 bytes.
    for (const auto& entry : entries) total += 8 + entry.name.size() + entry.data.size();
    // Called only for its exception, before anything is built.
    CheckedSize(total + tableOffset);

    std::string out;
    out.reserve(total);
    for (const auto& entry : entries) {
        AppendInt32(out, CheckedSize(entry.name.size()));
        AppendInt32(out, CheckedSize(entry.data.size()));
        out += entry.name;
        out += entry.data;
    }
    AppendInt32(out, tableOffset);
    AppendInt32(out, CheckedSize(entries.size()));
    out += PackageMagic;
    return out;
}

std::string BuildPackagedFile(const std::string& prefix, const std::vector<PackageEntry>& entries) {
    return prefix + EncodePackage(entries, CheckedSize(prefix.size()));
}

PackageEntry DefinitionEntry(std::string name, std::string plainText) {
    // The scramble is its own inverse, so unscrambling plain text scrambles it.
    ScrambledDefinition::Unscramble(plainText.data(), plainText.size());
    return {std::move(name), std::move(plainText)};
}

}  // namespace quizora

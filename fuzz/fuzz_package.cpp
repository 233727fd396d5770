// The package reader over arbitrary bytes: it may refuse them with an
// ReadError, but must never read or allocate past what the input holds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "package/quizora_error.h"
#include "package/package_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    quizora::MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    quizora::PackageArchive package;
    try {
        package.LoadFromStream(stream);
    } catch (const quizora::QuizoraError&) {
        // Refused input; the items read before the fault stay and are used below.
    }

    std::int64_t stored = 0;
    for (int i = 0; i < package.Count(); ++i) {
        quizora::PackageItem& item = package.Items(i);
        quizora::PackageItem* found = nullptr;
        if (!package.Find(item.Name, found) || !quizora::SameItemName(found->Name, item.Name)) __builtin_trap();
        quizora::MemoryStream& bytes = item.DataStream();
        if (bytes.Position() != 0) __builtin_trap();
        stored += bytes.Size() + static_cast<std::int64_t>(item.Name.size());
    }
    // Every item's bytes come from the input; nothing can be larger than it.
    if (stored > static_cast<std::int64_t>(size)) __builtin_trap();
    return 0;
}

/*
 * Reads a package from the end of a file or stream and keeps its items in memory. LoadFromStream
 * finds the 15-byte trailer (table offset, item count, magic), seeks to the table and lets each
 * new PackageItem read its own record. Records lie back to back, so each one starts where the last
 * read stopped. Loading appends to the items already held; Items and Find then give access by
 * index or name.
 */
#include "package/package_archive.h"

#include <cstring>

#include "package/quizora_error.h"

namespace quizora {
namespace {

// Compares a length with what remains at the moment of the call, so it must run just before the
// bytes are read. `at` only serves the message.
std::size_t CheckedLength(Stream& stream, std::int32_t length, const char* what, std::int64_t at) {
    if (length < 0)
        throw ReadError(std::string("отрицательная длина ") + what + " (" + std::to_string(length) +
                         ") по смещению " + std::to_string(at));
    if (length > stream.Remaining())
        throw ReadError(std::string("длина ") + what + " " + std::to_string(length) + " по смещению " +
                         std::to_string(at) + " больше, чем осталось в файле (" +
                         std::to_string(stream.Remaining()) + " байт)");
    return static_cast<std::size_t>(length);
}

// Folds without regard to the locale, so bytes outside a to z stay as they are.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

void PackageItem::ReadRecord(Stream& stream) {
    const std::int64_t at = stream.Position();
    const std::int32_t nameLength = stream.ReadInt32();
    const std::int32_t dataLength = stream.ReadInt32();
    Name.resize(CheckedLength(stream, nameLength, "имени", at));
    stream.ReadExact(Name.data(), Name.size());
    // The name has been read by now, so the data length is checked against the bytes after it. The
    // data length field starts 4 bytes into the record, hence at + 4.
    Data.SetSize(CheckedLength(stream, dataLength, "данных", at + 4));
    stream.ReadExact(Data.Memory(), static_cast<std::size_t>(dataLength));
    // The bytes went straight into the memory, and SetSize keeps an old position that still fits,
    // so the stream must be rewound.
    Data.Seek(0);
}

MemoryStream& PackageItem::DataStream() {
    Data.Seek(0);
    return Data;
}

void PackageArchive::LoadFromFile(const std::filesystem::path& fileName) {
    FileStream file(fileName);
    LoadFromStream(file);
}

void PackageArchive::LoadFromStream(Stream& stream) {
    if (stream.Size() < static_cast<std::int64_t>(PackageTrailerSize))
        throw ReadError("файл длиной " + std::to_string(stream.Size()) + " байт короче окончания пакета (" +
                         std::to_string(PackageTrailerSize) + " байт)");
    const std::int64_t trailerAt = stream.Size() - static_cast<std::int64_t>(PackageTrailerSize);
    stream.Seek(trailerAt);
    const std::int32_t tableOffset = stream.ReadInt32();
    std::int32_t remaining = stream.ReadInt32();
    char magic[PackageMagic.size()];
    stream.ReadExact(magic, sizeof magic);
    // The magic is tested before the count and offset are used, because in a file without a
    // package those bytes can be anything.
    if (std::memcmp(magic, PackageMagic.data(), sizeof magic) != 0) return;
    if (remaining <= 0) return;

    if (tableOffset < 0 || tableOffset > stream.Size())
        throw ReadError("начало таблицы " + std::to_string(tableOffset) + " (окончание пакета по смещению " +
                         std::to_string(trailerAt) + ") лежит за пределами файла");
    stream.Seek(tableOffset);
    for (int index = 0; remaining > 0; --remaining, ++index) {
        const std::int64_t at = stream.Position();
        // The item is built in its final place, so its data need not be moved after reading.
        PackageItem& item = items_.emplace_back();
        try {
            item.ReadRecord(stream);
        } catch (const ReadError& error) {
            // Removes the half-read item, so that the archive holds only complete ones. The index
            // in the message counts from the start of this load, not from the first item held.
            items_.pop_back();
            throw ReadError("элемент " + std::to_string(index) + " по смещению " + std::to_string(at) + ": " +
                             error.what());
        } catch (...) {
            // Other failures, such as running out of memory, pass on unchanged after the same
            // cleanup.
            items_.pop_back();
            throw;
        }
    }
}

PackageItem& PackageArchive::Items(int index) {
    if (index < 0 || index >= Count())
        throw QuizoraError("индекс элемента вне границ (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

bool PackageArchive::Find(std::string_view name, PackageItem*& item) {
    for (auto& candidate : items_) {
        if (SameItemName(candidate.Name, name)) {
            item = &candidate;
            return true;
        }
    }
    // `item` is left untouched when nothing matches.
    return false;
}

bool SameItemName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

}  // namespace quizora

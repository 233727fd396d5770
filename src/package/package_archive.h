#pragma once

#include <filesystem>
#include <deque>
#include <string>
#include <string_view>

#include "package/streams.h"

namespace quizora {

// The package trailer: the last bytes of a file that carries a test.
inline constexpr std::string_view PackageMagic = "RDA_ARC";
inline constexpr std::size_t PackageTrailerSize = 15;

// One item of a test package: its name as stored (Windows-1251) and its bytes.
class PackageItem {
public:
    std::string Name;
    MemoryStream Data;

    // Reads one item record at the stream's position: name length, data
    // length, name, data. Every length is checked against what remains of
    // the stream before anything is allocated.
    void ReadRecord(Stream& stream);

    // The item's own data stream, positioned at 0. Always the same object.
    MemoryStream& DataStream();
};

// The archive appended to the player: item 0 is the scrambled test
// definition, the others are media found by name.
class PackageArchive {
public:
    // Reads the trailer and all records of the file and appends their items.
    // A file without the magic yields no item and no error; a short file, a
    // negative length or a record past the end throws ReadError, keeping
    // the items read before it.
    void LoadFromFile(const std::filesystem::path& fileName);
    void LoadFromStream(Stream& stream);

    int Count() const { return static_cast<int>(items_.size()); }
    // Throws QuizoraError for an index outside 0 … Count() − 1.
    PackageItem& Items(int index);
    // The first item whose name equals `name` with only ASCII letters folded.
    bool Find(std::string_view name, PackageItem*& item);
    void Clear() { items_.clear(); }

private:
    // Items in place, one allocation per block of them rather than per item:
    // a package of a million empty records stays a few times its file's size.
    // Items never move, so references and Find's pointers stay valid.
    std::deque<PackageItem> items_;
};

// Name equality of package items: same length, ASCII letters folded, every
// other byte exact.
bool SameItemName(std::string_view a, std::string_view b);

}  // namespace quizora

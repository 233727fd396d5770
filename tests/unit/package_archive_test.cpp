/*
 * Checks how a packaged executable is read back: its items come from a record table found through
 * a 15-byte trailer at the end of the file. Good packages come from BuildPackagedFile, damaged
 * ones are put together by hand from Int32 and Trailer. Input long enough for a trailer but
 * without the magic or a positive item count gives an empty package. Shorter input, and announced
 * records that cannot be read, raise ReadError.
 */
#include <gtest/gtest.h>

#include "package/package_writer.h"
#include "package/quizora_error.h"
#include "package/package_archive.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

// Packs four bytes, lowest first, whatever the byte order of the machine. The cast to unsigned
// keeps the shift well defined for negative values: Int32(-5) gives FB FF FF FF.
std::string Int32(std::int32_t value) {
    std::string out;
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((static_cast<std::uint32_t>(value) >> shift) & 0xFF);
    return out;
}

std::string Trailer(std::int32_t tableOffset, std::int32_t count) { return Int32(tableOffset) + Int32(count) + "RDA_ARC"; }

TEST(RdaFile, ReadsWhatTheWriterWrote) {
    const std::string exe = "MZ fake player bytes";
    const std::string file = BuildPackagedFile(exe, {{"test.qz", "definition"}, {"1.JPG", "picture"}, {"", ""}});
    testing::TempDir dir;
    PackageArchive package;
    package.LoadFromFile(dir.Write("player.exe", file));

    ASSERT_EQ(package.Count(), 3);
    EXPECT_EQ(package.Items(0).Name, "test.qz");
    EXPECT_EQ(package.Items(0).DataStream().View(), "definition");
    EXPECT_EQ(package.Items(1).Name, "1.JPG");
    EXPECT_EQ(package.Items(2).Name, "");  // N = 0 and D = 0
    EXPECT_EQ(package.Items(2).DataStream().Size(), 0);
    EXPECT_THROW(package.Items(3), QuizoraError);
    EXPECT_THROW(package.Items(-1), QuizoraError);

    package.Clear();
    EXPECT_EQ(package.Count(), 0);
}

TEST(RdaFile, LoadAppendsToWhatIsThere) {
    // The same stream is loaded twice without a rewind in between, so loading must find its own
    // position. The second "a" is added although the name is already there.
    MemoryStream stream(BuildPackagedFile("", {{"a", "1"}}));
    PackageArchive package;
    package.LoadFromStream(stream);
    package.LoadFromStream(stream);
    EXPECT_EQ(package.Count(), 2);
}

TEST(RdaFile, DataStreamIsOneStreamRewoundOnEveryCall) {
    MemoryStream stream(BuildPackagedFile("xx", {{"a", "hello"}}));
    PackageArchive package;
    package.LoadFromStream(stream);
    MemoryStream& first = package.Items(0).DataStream();
    char buffer[5];
    first.ReadExact(buffer, 5);
    EXPECT_EQ(first.Remaining(), 0);
    MemoryStream& second = package.Items(0).DataStream();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Position(), 0);
}

TEST(RdaFile, FindFoldsOnlyAsciiLetters) {
    MemoryStream stream(BuildPackagedFile("", {{"def.qz", ""},
                                                {"1.JPG", "upper"},
                                                {"1.jpg", "lower"},
                                                {"\xD4\xEE\xF2\xEE.jpg", "cyrillic"}}));  // "Фото.jpg"
    PackageArchive package;
    package.LoadFromStream(stream);

    PackageItem* item = nullptr;
    ASSERT_TRUE(package.Find("1.jpg", item));
    EXPECT_EQ(item->Name, "1.JPG");  // the lower index wins
    ASSERT_TRUE(package.Find("\xD4\xEE\xF2\xEE.JPG", item));
    EXPECT_EQ(item->DataStream().View(), "cyrillic");

    PackageItem* untouched = nullptr;
    // 0xF4 and 0xD4 differ by 0x20, just as ASCII cases do, so folding that bit without first
    // checking for an ASCII letter would match here.
    EXPECT_FALSE(package.Find("\xF4\xEE\xF2\xEE.jpg", untouched));  // "фото.jpg": Cyrillic case differs
    EXPECT_EQ(untouched, nullptr);
    EXPECT_FALSE(package.Find("1.jp", untouched));
}

struct EmptyCase {
    const char* what;
    std::string bytes;
};

TEST(RdaFile, FilesWithoutItemsYieldAnEmptyPackageWithoutError) {
    // A wrong magic or a count of zero or less means no package, not a damaged one. The last row
    // is 15 zero bytes, the shortest input that can hold a trailer.
    const EmptyCase cases[] = {
        {"no trailer", std::string(100, 'x')},
        {"magic differs in one byte", std::string(20, 'x') + Int32(0) + Int32(1) + "RDA_ARX"},
        {"ItemCount 0", Trailer(0, 0)},
        {"ItemCount negative", "abc" + Trailer(3, -5)},
        {"exactly a trailer of another program", std::string(15, '\0')},
    };
    for (const auto& c : cases) {
        MemoryStream stream(c.bytes);
        PackageArchive package;
        EXPECT_NO_THROW(package.LoadFromStream(stream)) << c.what;
        EXPECT_EQ(package.Count(), 0) << c.what;
    }
}

struct BrokenCase {
    const char* what;
    std::string bytes;
    int itemsKept;
};

TEST(RdaFile, BrokenPackagesRaiseAndKeepTheItemsReadBefore) {
    // A complete record of 4 + 4 + 1 + 2 = 11 bytes. Rows that begin with it expect one item to be
    // kept.
    const std::string goodRecord = Int32(1) + Int32(2) + "a" + "12";
    // The third row claims 50 data bytes where only the 15 of the trailer remain. Lengths near
    // 2^31 would overflow a 32-bit sum with the position, and the huge item count has to fail on
    // the second record, not while reserving memory, since only ReadError is accepted.
    const BrokenCase cases[] = {
        {"shorter than the trailer", "RDA_ARC", 0},
        {"empty file", "", 0},
        {"record runs past the end", Int32(1) + Int32(50) + "a" + Trailer(0, 1), 0},
        {"negative name length", Int32(-1) + Int32(0) + Trailer(0, 1), 0},
        {"negative data length", Int32(0) + Int32(-7) + Trailer(0, 1), 0},
        {"data length larger than the file", goodRecord + Int32(0) + Int32(0x7FFFFFFF) + Trailer(0, 2), 1},
        {"name length larger than the file", Int32(0x7FFFFFF0) + Int32(0) + Trailer(0, 1), 0},
        {"ItemCount 2^31-1 in a tiny file", goodRecord + Trailer(0, 0x7FFFFFFF), 1},
        {"table offset beyond the file", Trailer(1000, 1), 0},
        {"table offset negative", Trailer(-4, 1), 0},
    };
    for (const auto& c : cases) {
        MemoryStream stream(c.bytes);
        PackageArchive package;
        EXPECT_THROW(package.LoadFromStream(stream), ReadError) << c.what;
        EXPECT_EQ(package.Count(), c.itemsKept) << c.what;
    }
}

TEST(RdaFile, ErrorsNameTheOffset) {
    // The record starts after the four bytes "abcd", with its name length at offset 4 and its data
    // length at 8. The message names the start of the record and the bad field separately.
    MemoryStream stream("abcd" + Int32(3) + Int32(-2) + "xyz" + Trailer(4, 1));
    PackageArchive package;
    try {
        package.LoadFromStream(stream);
        FAIL();
    } catch (const ReadError& error) {
        EXPECT_STREQ(error.what(), "элемент 0 по смещению 4: отрицательная длина данных (-2) по смещению 8");
    }
}

TEST(RdaFile, MissingFileRaises) {
    testing::TempDir dir;
    PackageArchive package;
    EXPECT_THROW(package.LoadFromFile(dir.Path() / "absent.exe"), QuizoraError);
}

}  // namespace
}  // namespace quizora

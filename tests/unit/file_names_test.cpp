// File names made from Windows-1251 text. The names are checked as the
// system's own file API sees them (wide characters on Windows), so a path
// that went through a byte-oriented call shows up as wrong letters; on
// Windows that happens in any ANSI code page but 1251, which is why the
// Windows checks also run these tests in a western locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "package/cp1251_literal.h"
#include "package/quizora_error.h"
#include "platform/file_names.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quizora {
namespace {

using testing::Utf8;

std::vector<std::string> Parts(const std::filesystem::path& path) {
    std::vector<std::string> parts;
    for (const auto& part : path) parts.push_back(Utf8(part));
    return parts;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(Utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileNames, PathFromTextTakesBothSeparatorsAndKeepsCyrillicLetters) {
    const std::vector<std::string> expected{"Иванов", "Отчёт №1.txt"};
    EXPECT_EQ(Parts(PathFromText(W("Иванов\\Отчёт №1.txt"))), expected);
    EXPECT_EQ(Parts(PathFromText(W("Иванов/Отчёт №1.txt"))), expected);
}

TEST(FileNames, WriteFileReplacingCreatesAndReplacesUnderTheCyrillicName) {
    testing::TempDir dir;
    const auto file = dir.Path() / PathFromText(W("Ёжикова Юлия.txt"));
    WriteFileReplacing(file, "first");
    WriteFileReplacing(file, W("второй\r\n"));
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"Ёжикова Юлия.txt"}) << "no temporary file is left";
    EXPECT_EQ(testing::ReadBytes(dir.Path() / std::filesystem::u8path("Ёжикова Юлия.txt")), std::string(W("второй\r\n")));
}

TEST(FileNames, WriteFileReplacingIntoAMissingFolderFailsAndWritesNothing) {
    testing::TempDir dir;
    EXPECT_THROW(WriteFileReplacing(dir.Path() / PathFromText(W("Нет папки\\отчёт.txt")), "x"), QuizoraError);
    EXPECT_TRUE(NamesIn(dir.Path()).empty());
}

TEST(FileNames, SafeFileNamePartDisarmsDeviceNamesOnEverySystem) {
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"CON", "CON_"},          {"nul.wav", "nul_.wav"},   {"COM1.mpg", "COM1_.mpg"}, {"lpt9", "lpt9_"},
        {"Aux.tar.gz", "Aux_.tar.gz"}, {"PRN .txt", "PRN _.txt"}, {"CONSOLE.wav", "CONSOLE.wav"},
        {"COM10", "COM10"},       {"NUL:x", "NUL_x"},       {"a/CON", "a_CON"},       {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeFileNamePart(c.name), c.safe) << c.name;
}

// The random numbers 1, 2, 3, ... in turn.
std::function<std::uint64_t()> Counting() {
    return [next = std::uint64_t{0}]() mutable { return ++next; };
}

TEST(FileNames, SaveSkipsTemporaryNamesSomeoneElseTookAndNeverWritesThroughThem) {
    namespace fs = std::filesystem;
    testing::TempDir shared, own;
    const auto victim = own.Write("ключи.txt", "secret");
    const auto result = shared.Path() / fs::u8path("Иванов.txt");
    std::vector<std::string> planted;
    // The first names a save tries: links to the student's own file where the
    // system has them, and a plain file of someone else's.
#ifndef _WIN32
    fs::create_symlink(victim, shared.Path() / TemporarySaveName(1));
    fs::create_symlink(victim, result);
    planted.push_back(TemporarySaveName(1));
#endif
    shared.Write(TemporarySaveName(2), "not yours");
    planted.push_back(TemporarySaveName(2));

    WriteFileReplacing(result, "report", FileMode::Ordinary, Counting());

    EXPECT_EQ(testing::ReadBytes(victim), "secret");
    EXPECT_EQ(testing::ReadBytes(shared.Path() / TemporarySaveName(2)), "not yours");
    EXPECT_FALSE(fs::is_symlink(result)) << "a link at the result's name is replaced, not followed";
    EXPECT_EQ(testing::ReadBytes(result), "report");
    planted.push_back("Иванов.txt");
    std::sort(planted.begin(), planted.end());
    EXPECT_EQ(NamesIn(shared.Path()), planted);
}

TEST(FileNames, SaveGivesUpWhenEveryTemporaryNameIsTaken) {
    testing::TempDir dir;
    for (std::uint64_t n = 0; n < 100; ++n) dir.Write(TemporarySaveName(n), "");
    const auto same = [] { return std::uint64_t{7}; };
    EXPECT_THROW(WriteFileReplacing(dir.Path() / "a.txt", "x", FileMode::Ordinary, same), QuizoraError);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a.txt"));
}

TEST(FileNames, AFailedSaveLeavesNoTemporaryFile) {
    testing::TempDir dir;
    const auto folderInTheWay = dir.Path() / testing::U8Path("отчёт.txt");
    std::filesystem::create_directories(folderInTheWay / "inside");
    EXPECT_THROW(WriteFileReplacing(folderInTheWay, "x"), QuizoraError);
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"отчёт.txt"});
}

TEST(FileNames, SaveRemovesOnlyItsOwnTemporaryFilesOlderThanADay) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    const auto dayAndMore = fs::file_time_type::clock::now() - std::chrono::hours(25);
    const auto age = [&](const std::string& name) { fs::last_write_time(dir.Write(name, "old"), dayAndMore); };
    age(TemporarySaveName(0xdead));
    age("notes" + TemporarySaveName(0xbeef));  // someone else's name
    age(".quizora-0123.tmp");
    dir.Write(TemporarySaveName(0xf00d), "a save running now");

    WriteFileReplacing(dir.Path() / testing::U8Path("отчёт.txt"), "x");

    std::vector<std::string> expected{TemporarySaveName(0xf00d), ".quizora-0123.tmp",
                                      "notes" + TemporarySaveName(0xbeef), "отчёт.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(dir.Path()), expected);
}

TEST(FileNames, TemporaryNameHasAFixedLengthSoALongResultNameStillFits) {
    EXPECT_EQ(TemporarySaveName(0), ".quizora-0000000000000000.tmp");
    EXPECT_EQ(TemporarySaveName(~std::uint64_t{0}).size(), TemporarySaveName(0).size());
#ifndef _WIN32  // a whole path of more than 260 characters needs more on Windows
    testing::TempDir dir;
    const std::string longest(255, 'x');  // the longest name most file systems hold
    WriteFileReplacing(dir.Path() / longest, "x");
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{longest});
#endif
}

#ifndef _WIN32
TEST(FileNames, AnExecutableSaveMayBeRunByWhoeverMayReadIt) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    WriteFileReplacing(dir.Path() / "test", "x", FileMode::Executable);
    const auto perms = fs::status(dir.Path() / "test").permissions();
    EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ((perms & fs::perms::others_read) != fs::perms::none, (perms & fs::perms::others_exec) != fs::perms::none);
}

// A save over an existing file keeps its rights: a private definition does
// not become readable by every user, a test stays runnable by whom it was.
TEST(FileNames, ASaveOverAFileKeepsItsRights) {
    namespace fs = std::filesystem;
    using P = fs::perms;
    const struct {
        P before;
        FileMode mode;
        P after;
    } cases[] = {
        {P::owner_read | P::owner_write, FileMode::Ordinary, P::owner_read | P::owner_write},
        {P::owner_read | P::owner_write | P::group_read, FileMode::Ordinary,
         P::owner_read | P::owner_write | P::group_read},
        {P::owner_all, FileMode::Executable, P::owner_all},
        {P::owner_read | P::owner_write, FileMode::Executable, P::owner_all},
        {P::owner_read | P::owner_write | P::group_read, FileMode::Executable,
         P::owner_all | P::group_read | P::group_exec},
    };
    testing::TempDir dir;
    const auto file = dir.Path() / "Физика.ini";
    for (const auto& c : cases) {
        WriteFileReplacing(file, "old");
        fs::permissions(file, c.before);
        WriteFileReplacing(file, "new", c.mode);
        EXPECT_EQ(testing::ReadBytes(file), "new");
        EXPECT_EQ(fs::status(file).permissions(), c.after) << static_cast<int>(c.before);
    }
    // A new file takes what the folder gives: the rights the umask leaves.
    const mode_t mask = umask(0);
    umask(mask);
    WriteFileReplacing(dir.Path() / "new.txt", "x");
    EXPECT_EQ(static_cast<unsigned>(fs::status(dir.Path() / "new.txt").permissions()), 0666u & ~mask);
}
#endif

}  // namespace
}  // namespace quizora

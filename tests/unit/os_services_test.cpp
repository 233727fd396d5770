// The per-user folders of the single-copy guard and of media scratch files
// on a system where other users share the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/os_services.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32

// The rights are set in a second step because the process's umask would take some away from a
// newly created folder.
void MakeOpenToEveryone(const fs::path& folder) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
}

// Each of three things already standing under the wanted name is refused: a folder everyone may
// write to, a link and a plain file. The link leads to an ordinary folder of the same user, so it
// is refused for being a link and not for its target.
TEST(OsServices, PrivateFolderRefusesWhatAnotherUserCouldHaveMade) {
    testing::TempDir dir;
    MakeOpenToEveryone(dir.Path() / "open");
    fs::create_directory(dir.Path() / "elsewhere");
    fs::create_directory_symlink(dir.Path() / "elsewhere", dir.Path() / "link");
    dir.Write("file", "");
    for (const char* name : {"open", "link", "file"})
        EXPECT_THROW(os::PrivateFolder(dir.Path(), name), ForeignFolderError) << name;

    const auto made = os::PrivateFolder(dir.Path(), "mine");
    // The mask keeps only the nine read, write and execute bits, so special bits such as
    // set-group-ID do not disturb the comparison.
    EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(os::PrivateFolder(dir.Path(), "mine"), made) << "found again on the next use";
}

TEST(OsServices, ScratchFolderTakenByAnotherUserGivesWayToAFreshOne) {
    testing::TempDir dir;
    // The wanted name is occupied before the first call, which forces ScratchFolder to pick
    // another name in the same parent folder.
    MakeOpenToEveryone(dir.Path() / "quizora-media-student");
    const auto scratch = os::ScratchFolder(dir.Path(), "quizora-media-student");
    EXPECT_NE(scratch, dir.Path() / "quizora-media-student");
    EXPECT_EQ(scratch.parent_path(), dir.Path());
    EXPECT_EQ(fs::status(scratch).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_NE(os::ScratchFolder(dir.Path(), "quizora-media-student"), scratch) << "each process has its own";
}

TEST(OsServices, GuardFolderComesFromTheAccountNotFromTheEnvironment) {
    testing::TempDir dir;
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    // The text is copied before setenv, since changing the variable may invalidate the pointer
    // getenv returned.
    const std::string saved = before != nullptr ? before : "";
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    const auto folder = os::GuardFolder();
    // The environment is put back before the first expectation. A variable that was not set at all
    // is removed again, not left as an empty one.
    if (before != nullptr) setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");

    EXPECT_FALSE(testing::Utf8(folder).starts_with(testing::Utf8(dir.Path()))) << testing::Utf8(folder);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(OsServices, OneGuardPerNameWhileItIsHeld) {
    testing::TempDir dir;
    const auto folder = os::PrivateFolder(dir.Path(), "guards");
    // Nothing releases a guard between these calls, so the second request for "physics-1" meets
    // the first one still held. Another name in the same folder does not collide with it.
    EXPECT_TRUE(os::AcquireSingleCopyGuardIn(folder, "physics-1"));
    EXPECT_FALSE(os::AcquireSingleCopyGuardIn(folder, "physics-1"));
    EXPECT_TRUE(os::AcquireSingleCopyGuardIn(folder, "physics-2"));
    EXPECT_TRUE(os::AcquireSingleCopyGuardIn(folder, ""));
}

TEST(OsServices, WithoutARuntimeFolderOrAUsableHomeTheGuardNamesItsPlace) {
    testing::TempDir dir;
    const fs::path noRuntime = dir.Path() / "run-user";  // missing
    fs::create_directory(dir.Path() / "home");
    // A plain file named .cache blocks the only way to a guard folder under this home, and the
    // runtime folder is missing too, so both places fail.
    dir.Write("home/.cache", "a file where the folder should be");
    try {
        os::GuardFolderIn(noRuntime, dir.Path() / "home");
        ADD_FAILURE() << "no place should be found";
    } catch (const NoGuardPlaceError& error) {
        // The error names the full folder that was wanted, not the file that stood in the way.
        EXPECT_EQ(error.Folder(), dir.Path() / "home" / ".cache" / "quizora-guard");
    }
    // With a home that can hold it, the guard lives there.
    fs::create_directory(dir.Path() / "home2");
    // home2 starts empty, so a missing .cache does not rule a home out.
    EXPECT_EQ(os::GuardFolderIn(noRuntime, dir.Path() / "home2"), dir.Path() / "home2" / ".cache" / "quizora-guard");
}

TEST(OsServices, SavingFoldersAreMadeWithoutFollowingAnotherUsersLink) {
    testing::TempDir dir;
    fs::create_directory(dir.Path() / "theirs");
    // Another student's link, and one of this user's own.
    fs::create_directory_symlink(dir.Path() / "theirs", dir.Path() / "link");
    // lchown changes the owner of the link itself and leaves its target alone. The folder "theirs"
    // still belongs to this user, so the refusals below come from the link. Without the right to
    // change owners the rest of the test is skipped.
    if (lchown((dir.Path() / "link").c_str(), 4242, 4242) != 0) GTEST_SKIP() << "giving a link to another user needs root";
    fs::create_directory(dir.Path() / "real");
    fs::create_directory_symlink(dir.Path() / "real", dir.Path() / "own link");
    dir.Write("file", "");
    // The rows run in order on one folder tree: "a/b/c" creates the parents that "a/b/d/" then
    // finds in place. For "link/10A" the refusal names the link, not the folder asked for below
    // it.
    const struct {
        const char* folder;
        const char* refused;  // the folder named by the refusal; empty: made
    } cases[] = {
        {"a/b/c", ""},
        {"a/b/d/", ""},
        {"own link/10A", ""},
        {"link", "link"},
        {"link/", "link"},
        {"link/10A", "link"},
        {"file", "file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = dir.Path() / c.folder;
        if (*c.refused == '\0') {
            EXPECT_NO_THROW(os::CreateFolderWithoutLinks(folder));
            EXPECT_TRUE(fs::is_directory(folder));
            continue;
        }
        try {
            os::CreateFolderWithoutLinks(folder);
            ADD_FAILURE() << "not refused";
        } catch (const ForeignFolderError& error) {
            EXPECT_EQ(error.Folder(), dir.Path() / c.refused);
        }
    }
    EXPECT_THROW(os::CreateFolderWithoutLinks(dir.Path() / "file" / "10A"), QuizoraError) << "no folder to make it in";
    // Still empty, so the refused "link/10A" made nothing behind the link before it threw.
    EXPECT_TRUE(fs::is_empty(dir.Path() / "theirs"));
    // The user's own link was followed: "own link/10A" ended up in its target.
    EXPECT_TRUE(fs::is_directory(dir.Path() / "real" / "10A"));
    // A path counts as foreign when it is another user's link or not a folder. The user's own
    // link, a real folder and a missing path do not.
    EXPECT_TRUE(os::IsForeignFolder(dir.Path() / "link"));
    EXPECT_TRUE(os::IsForeignFolder(dir.Path() / "file"));
    EXPECT_FALSE(os::IsForeignFolder(dir.Path() / "own link"));
    EXPECT_FALSE(os::IsForeignFolder(dir.Path() / "a"));
    EXPECT_FALSE(os::IsForeignFolder(dir.Path() / "absent"));
}

#endif

// What gather reads: regular files only, opened without waiting.
TEST(OsServices, ReadRegularFileReadsOnlyRegularFilesAndNeverWaits) {
    testing::TempDir dir;
    dir.Write("page.htm", "<title>");
    EXPECT_EQ(os::ReadRegularFile(dir.Path() / "page.htm", 100), "<title>");
    // The limit is inclusive: "<title>" has 7 bytes, so 7 lets it through and 6, in the table
    // below, refuses it.
    EXPECT_EQ(os::ReadRegularFile(dir.Path() / "page.htm", 7), "<title>");
    const struct {
        fs::path file;
        std::uintmax_t largest;
        const char* why;
    } refused[] = {
        {dir.Path() / "page.htm", 6, "файл больше"},
        {dir.Path(), 100, "не обычный файл"},
        {dir.Path() / "absent.htm", 100, "не удаётся открыть файл"},
#ifndef _WIN32
        {dir.Path() / "fifo.htm", 100, "не обычный файл"},  // a plain open would wait for a writer
#endif
    };
#ifndef _WIN32
    // The table above holds only paths, so the pipe may be made after it. It has to exist before
    // the loop, or its row would fail with the reason of a missing file.
    ASSERT_EQ(mkfifo((dir.Path() / "fifo.htm").c_str(), 0600), 0);
#endif
    for (const auto& c : refused) {
        try {
            os::ReadRegularFile(c.file, c.largest);
            ADD_FAILURE() << testing::Utf8(c.file) << " was read";
        } catch (const QuizoraError& error) {
            // Only the start of the message is compared, which leaves the reader free to add
            // details after the reason.
            EXPECT_TRUE(std::string(error.what()).starts_with(c.why)) << error.what();
        }
    }
}

}  // namespace
}  // namespace quizora

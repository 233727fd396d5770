// Runs the real quizora-pack executable, as a teacher would.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/package_writer.h"
#include "package/package_archive.h"
#include "support/pack_fixture.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace quizora {
namespace {

using PackTool = testing::PackFixture;

// The question is unfinished (no variants, no points): built with --force.
TEST_F(PackTool, BuildListExtractRoundTrip) {
    dir_.Write("player", "PLAYER-BYTES");
    // The definition is UTF-8 with a byte-order mark, and it writes the picture's name in lower
    // case while the file is 1.JPG. The build must convert the one and accept the other.
    dir_.Write("Физика.ini", "\xEF\xBB\xBF[Questions]\r\nKolvo=3\r\n[1]\r\nVopros=Что такое сила?\r\nMedia=1.jpg\r\n");
    dir_.Write("1.JPG", "jpeg-bytes");
    dir_.Write("unused.wav", "wave");

    const RunResult build =
        Run({"build", P("Физика.ini"), P("1.JPG"), P("unused.wav"), "--player", P("player"), "-o", P("test.exe"), "--force"});
    ASSERT_EQ(build.status, 0) << build.err;
    // The warning does not stop the build, and the file is still packed, as the item count below
    // shows.
    EXPECT_NE(build.err.find("unused.wav"), std::string::npos) << "an unmentioned medium is a warning";

    const auto exe = dir_.Path() / "test.exe";
    // The result has to be runnable, although the player file was written as plain data.
    EXPECT_TRUE((std::filesystem::status(exe).permissions() & std::filesystem::perms::owner_exec) !=
                std::filesystem::perms::none);
    const std::string bytes = testing::ReadBytes(exe);
    EXPECT_TRUE(bytes.starts_with("PLAYER-BYTES"));

    PackageArchive package;
    package.LoadFromFile(exe);
    // The definition comes first, then the media in command-line order, including the one that no
    // question mentions.
    ASSERT_EQ(package.Count(), 3);
    // The definition is stored under its own name with the extension .qz. Item names are
    // Windows-1251, like the texts inside.
    EXPECT_EQ(cp1251::ToUtf8(package.Items(0).Name), "Физика.qz");
    ScrambledDefinition ini;
    ini.LoadFromStream(package.Items(0).DataStream());
    EXPECT_EQ(cp1251::ToUtf8(ini.ReadString("1", "Vopros", "")), "Что такое сила?");

    const RunResult list = Run({"list", P("test.exe")});
    ASSERT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("Физика.qz"), std::string::npos);
    // The size stands before the name: "jpeg-bytes" is 10 bytes long.
    EXPECT_NE(list.out.find("10  1.JPG"), std::string::npos) << list.out;

    ASSERT_EQ(Run({"extract", P("test.exe"), P("out")}).status, 0);
    // Extract makes a folder named after the definition inside the target folder.
    const auto unpacked = dir_.Path() / "out" / std::filesystem::u8path("Физика");
    EXPECT_EQ(testing::ReadBytes(unpacked / "1.JPG"), "jpeg-bytes");
    const std::string definition = testing::ReadBytes(unpacked / std::filesystem::u8path("Физика.ini"));
    // Unpacking gives back the text in Windows-1251 without the byte-order mark. Keys, order and
    // line ends are unchanged.
    EXPECT_EQ(definition, cp1251::FromUtf8("[Questions]\r\nKolvo=3\r\n[1]\r\nVopros=Что такое сила?\r\nMedia=1.jpg\r\n"));

    // A test rebuilt with a test as its player replaces the old package.
    ASSERT_EQ(Run({"build", P("Физика.ini"), P("1.JPG"), "--player", P("test.exe"), "-o", P("again.exe"), "--force"}).status, 0);
    // The search starts at offset 1 to skip the player at the very beginning. A second hit would
    // mean that the old test had been carried along whole.
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "again.exe").find("PLAYER-BYTES", 1), std::string::npos);
}

TEST_F(PackTool, ExtractWritesANewFolderAndRefusesACraftedTestWhole) {
    dir_.Write("test.exe", BuildPackagedFile("x", {DefinitionEntry("T.qz", "[Q]\r\nMedia=1.png\r\n"), {"1.png", "1"}}));
    std::filesystem::create_directory(dir_.Path() / "out");
    // A plain file already has the name that the folder would get, so extract has to choose the
    // next free one, "T (2)".
    dir_.Write("out/T", "a file of the teacher's");
    const RunResult first = Run({"extract", P("test.exe"), P("out")});
    ASSERT_EQ(first.status, 0) << first.err;
    const auto folder = dir_.Path() / "out" / "T (2)";
    // Standard output lists the written files by full path, one on a line, with the definition
    // first.
    EXPECT_EQ(first.out, testing::Utf8(folder / "T.ini") + "\n" + testing::Utf8(folder / "1.png") + "\n");
    // A repeated run does not write into the folder of the first: "T" and "T (2)" are taken, so it
    // makes "T (3)".
    ASSERT_EQ(Run({"extract", P("test.exe"), P("out")}).status, 0);
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "out" / "T (3)" / "1.png"), "1");
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "out" / "T"), "a file of the teacher's");

    // Every cause named in one message; nothing written, not even a folder.
    dir_.Write("evil.exe", BuildPackagedFile("x", {DefinitionEntry("d.qz", "[Q]\n"),
                                                   {"../escape.jpg", "1"},
                                                   {"C:\\Windows\\win.ini", "2"},
                                                   {"..", "3"},
                                                   {".bashrc", "4"},
                                                   {"D.INI", "5"},
                                                   {"COM1.mpg", "6"}}));
    const RunResult evil = Run({"extract", P("evil.exe"), P("evil")});
    EXPECT_EQ(evil.status, 1);
    EXPECT_NE(evil.err.find("тест не распакован: \"../escape.jpg\" (элемент 1): имя с путём"), std::string::npos)
        << evil.err;
    // Items are numbered from 0, and the definition is item 0, so the first medium is 1. "D.INI"
    // clashes because d.qz is unpacked as d.ini, which is the same name where case is ignored.
    for (const char* cause : {"\"C:\\Windows\\win.ini\" (элемент 2): имя с путём", "\"..\" (элемент 3)",
                              "\".bashrc\" (элемент 4)", "\"D.INI\" (элемент 5) совпадает без учёта регистра",
                              "\"COM1.mpg\" (элемент 6): имя устройства Windows"})
        EXPECT_NE(evil.err.find(cause), std::string::npos) << cause << "\n" << evil.err;
    EXPECT_EQ(std::count(evil.err.begin(), evil.err.end(), '\n'), 1) << "one message";
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "evil" / "d"));
    // This is where "../escape.jpg" would land if it were resolved against the target folder.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "escape.jpg"));
}

TEST_F(PackTool, ExtractKeepsNamesThatEverySystemCanWrite) {
    const std::string longName = std::string(250, 'a') + ".wav";  // 254 bytes, the file system's limit is 255
    // These names come close to the refused ones but are valid: COM10 is not a device name as COM1
    // is, and "nul_" is not "nul". The space and the "№" must survive too.
    dir_.Write("odd.exe", BuildPackagedFile("x", {DefinitionEntry(cp1251::FromUtf8("Тест №1.qz"), "[Q]\n"),
                                                  {longName, "1"},
                                                  {"COM10.wav", "2"},
                                                  {"nul_.wav", "3"},
                                                  {cp1251::FromUtf8("Рисунок 1.jpg"), "4"}}));
    const RunResult extract = Run({"extract", P("odd.exe"), P("out")});
    ASSERT_EQ(extract.status, 0) << extract.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "out" / std::filesystem::u8path("Тест №1")))
        names.push_back(testing::Utf8(entry.path().filename()));
    // A directory is read in no fixed order. Sorting by bytes puts Latin capitals first, then
    // small letters, then the Cyrillic names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"COM10.wav", longName, "nul_.wav", "Рисунок 1.jpg", "Тест №1.ini"}));
}

TEST_F(PackTool, BuildRefusesMediaThatUnpackingWouldRefuse) {
    dir_.Write("player", "PLAYER-BYTES");
    dir_.Write("T.ini", "[1]\nVopros=x\nMedia=.bashrc\n");
    dir_.Write(".bashrc", "rm -rf ~");
    std::filesystem::create_directory(dir_.Path() / "other");
    // Kept in another folder because a file system that ignores case could not hold both t.INI and
    // T.ini in one. The folder is dropped when packing, so the two names would meet in the
    // package.
    dir_.Write("other/t.INI", "the definition's name");
    std::vector<std::string> args{"build", P("T.ini"), P(".bashrc"), P("other/t.INI")};
    // The element numbers follow the order of the media in args, starting at 1 after the
    // definition.
    std::vector<std::string> causes{"тест не собран: \".bashrc\" (элемент 1): скрытое имя",
                                    "\"t.INI\" (элемент 2) совпадает без учёта регистра с определением \"T.ini\""};
#ifndef _WIN32  // on Windows no file can carry a device's name
    dir_.Write("nul.jpg", "a device on Windows");
    // Added after the two other media, which makes it element 3 in the message expected below.
    args.push_back(P("nul.jpg"));
    causes.push_back("\"nul.jpg\" (элемент 3): имя устройства Windows");
#endif
    args.insert(args.end(), {"--player", P("player"), "-o", P("test.exe")});
    const RunResult build = Run(args);
    EXPECT_EQ(build.status, 1);
    // All causes must be in the output of the single run, so a teacher can correct them together.
    for (const auto& cause : causes) EXPECT_NE(build.err.find(cause), std::string::npos) << cause << "\n" << build.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "test.exe"));
}

#ifndef _WIN32
// A link could carry another file, perhaps a private one, into a test given
// to a class; a FIFO would hold the build until someone writes to it.
TEST_F(PackTool, BuildReadsRegularFilesOnlyAndSaysWhatElseItWasGiven) {
    dir_.Write("player", "PLAYER-BYTES");
    dir_.Write("T.ini", "[1]\nVopros=x\nMedia=1.png\n");
    dir_.Write("private.txt", "the answers");
    std::filesystem::create_symlink(dir_.Path() / "private.txt", dir_.Path() / "1.png");
    // Nobody writes to this FIFO, so a tool that simply opened it for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((dir_.Path() / "2.png").c_str(), 0600), 0);
    const struct {
        std::string medium;
        const char* message;
    } cases[] = {
        {"1.png", "это ссылка, а не сам файл"},
        {"2.png", "это канал (FIFO), а не обычный файл"},
        {"/dev/null", "это не обычный файл"},
    };
    for (const auto& c : cases) {
        // /dev/null is used as it stands; the other names are taken inside the test's folder.
        const std::string medium = c.medium.starts_with("/") ? c.medium : P(c.medium);
        const RunResult build = Run({"build", P("T.ini"), medium, "--player", P("player"), "-o", P("test.exe")});
        EXPECT_EQ(build.status, 1) << c.medium;
        EXPECT_NE(build.err.find(c.message), std::string::npos) << c.medium << ": " << build.err;
    }
    // The definition may be a link, but not a FIFO.
    const RunResult definition = Run({"build", P("2.png"), "--player", P("player"), "-o", P("test.exe")});
    EXPECT_EQ(definition.status, 1);
    EXPECT_NE(definition.err.find("это канал (FIFO), а не обычный файл"), std::string::npos) << definition.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "test.exe"));
}

TEST_F(PackTool, BuildOverAnExistingTestKeepsItsRights) {
    namespace fs = std::filesystem;
    dir_.Write("player", "PLAYER-BYTES");
    dir_.Write("T.ini", "[1]\nVopros=x\n");
    dir_.Write("test.exe", "an older build");
    // Rights for the owner alone, which a newly made file would not normally get, so the
    // comparison below notices when the old rights are not carried over.
    fs::permissions(dir_.Path() / "test.exe", fs::perms::owner_all);
    const RunResult build = Run({"build", P("T.ini"), "--player", P("player"), "-o", P("test.exe"), "--force"});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(fs::status(dir_.Path() / "test.exe").permissions(), fs::perms::owner_all);
}
#endif

TEST_F(PackTool, NamesReachTheTerminalWithTheirControlCharactersShown) {
    // The name holds an escape sequence that sets a terminal's title, followed by a line break and
    // text shaped like another row of the list. Printed raw, it would change the terminal and fake
    // an item.
    dir_.Write("t.exe", BuildPackagedFile("x", {DefinitionEntry("t.qz", "[Q]\n"), {"a\x1b]0;owned\x07\r\n    9 b", "1"}}));
    const RunResult list = Run({"list", P("t.exe")});
    ASSERT_EQ(list.status, 0) << list.err;
    // Each control character is shown as \x and two hex digits, so CR LF becomes \x0d\x0a and the
    // name stays on one line.
    EXPECT_NE(list.out.find("a\\x1b]0;owned\\x07\\x0d\\x0a    9 b\n"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find('\x1b'), std::string::npos);
    // Two items, the definition and the odd name, so exactly two line ends.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2) << "one line per item";

    std::filesystem::create_directory(dir_.Path() / "class");
#ifndef _WIN32  // Windows file names hold no control characters
    // The sequence at the start of the name would clear the screen. Gather has to name this file,
    // as it is no statement.
    dir_.Write("class/\x1b[2Jnot a statement.htm", "<html></html>");
#endif
    // Three times 2 to the power 20 bytes, well over the limit of 1 MB that the message below
    // names.
    dir_.Write("class/huge.htm", std::string(3 << 20, 'x'));
    const RunResult gather = Run({"gather", P("class"), "-o", P("sheet.csv")});
    ASSERT_EQ(gather.status, 0) << gather.err;
#ifndef _WIN32
    EXPECT_NE(gather.err.find("\\x1b[2Jnot a statement.htm"), std::string::npos) << gather.err;
#endif
    EXPECT_EQ(gather.err.find('\x1b'), std::string::npos);
    // An oversized file is skipped with a message, and the run still succeeds.
    EXPECT_NE(gather.err.find("huge.htm: пропущен: файл больше 1 МБ"), std::string::npos) << gather.err;
}

TEST_F(PackTool, AFolderGivenForAFileIsNamedAsOne) {
    std::filesystem::create_directory(dir_.Path() / "folder");
    // Each command gets a folder where it expects a file. That is bad input, status 1, and the
    // message must say what was given.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", P("folder")},
                                                 std::vector<std::string>{"log", P("folder")},
                                                 std::vector<std::string>{"extract", P("folder"), P("out")}}) {
        const RunResult run = Run(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_NE(run.err.find("это папка, а не файл"), std::string::npos) << args[0] << ": " << run.err;
    }
}

TEST_F(PackTool, ExitStatusTellsUsageFromBadInput) {
    // Holds no package at all. It also serves as the player in the build cases below, where its
    // content does not matter.
    dir_.Write("plain.bin", std::string(40, 'z'));
    // The lengths are given explicitly because the literals contain zero bytes. "abcd" takes
    // offsets 0 to 3 and the first number 4 to 7, so FE FF FF FF, which is -2 as a signed
    // little-endian number, starts at offset 8, the place the message must name.
    dir_.Write("broken.exe", std::string("abcd") + std::string("\x03\0\0\0\xFE\xFF\xFF\xFF", 8) + "xyz" +
                                 std::string("\x04\0\0\0\x01\0\0\0", 8) + "RDA_ARC");
    dir_.Write("good.ini", "[1]\nVopros=x\n");
    dir_.Write("bad.ini", "[1]\nVopros=\xE2\x82\xAC ok\nTheme=\xF0\x9F\x98\x80\n");  // € fits, 😀 does not
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{}, 2, ""},
        {{"frobnicate"}, 2, "неизвестная команда"},
        {{"list"}, 2, "ровно один"},
        {{"build", P("bad.ini")}, 2, "-o"},
        {{"build", P("bad.ini"), "--bogus", "-o", "x"}, 2, "--bogus"},
        {{"list", P("absent.exe")}, 1, "absent.exe"},
        {{"list", P("plain.bin")}, 1, "нет пакета"},
        {{"list", P("broken.exe")}, 1, "по смещению 8"},
        {{"build", P("bad.ini"), "--player", P("plain.bin"), "-o", P("t.exe")}, 1, "bad.ini:3:"},
        {{"build", P("good.ini"), "--player", P("absent"), "-o", P("t.exe")}, 1, "absent"},
        {{"build", P("good.ini"), P("absent.jpg"), "--player", P("plain.bin"), "-o", P("t.exe")}, 1, "absent.jpg"},
        {{"--help"}, 0, ""},
        {{"build", "--help"}, 0, ""},
    };
    for (const auto& c : cases) {
        const RunResult result = Run(c.args);
        // Rebuilds the command line for the failure messages, since the cases have no names of
        // their own.
        std::string shown = "quizora-pack";
        for (const auto& arg : c.args) shown += " " + arg;
        EXPECT_EQ(result.status, c.status) << shown << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << shown << "\n" << result.err;
    }
    // Three of the cases were to build this file and failed, so none of them may have left even a
    // partial one behind.
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "t.exe"));
}

}  // namespace
}  // namespace quizora

// Runs the real quizora-pack executable, as a teacher would.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "package/cp1251.h"
#include "package/crypt_mem_ini_file.h"
#include "package/package_writer.h"
#include "package/rda_file.h"
#include "support/pack_fixture.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

using PackTool = testing::PackFixture;

// The question is unfinished (no variants, no points): built with --force.
TEST_F(PackTool, BuildListExtractRoundTrip) {
    dir_.Write("player", "PLAYER-BYTES");
    dir_.Write("Физика.ini", "\xEF\xBB\xBF[Questions]\r\nKolvo=3\r\n[1]\r\nVopros=Что такое сила?\r\nMedia=1.jpg\r\n");
    dir_.Write("1.JPG", "jpeg-bytes");
    dir_.Write("unused.wav", "wave");

    const RunResult build =
        Run({"build", P("Физика.ini"), P("1.JPG"), P("unused.wav"), "--player", P("player"), "-o", P("test.exe"), "--force"});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_NE(build.err.find("unused.wav"), std::string::npos) << "an unmentioned medium is a warning";

    const auto exe = dir_.Path() / "test.exe";
    EXPECT_TRUE((std::filesystem::status(exe).permissions() & std::filesystem::perms::owner_exec) !=
                std::filesystem::perms::none);
    const std::string bytes = testing::ReadBytes(exe);
    EXPECT_TRUE(bytes.starts_with("PLAYER-BYTES"));

    TRDAFile package;
    package.LoadFromFile(exe);
    ASSERT_EQ(package.Count(), 3);
    EXPECT_EQ(cp1251::ToUtf8(package.Items(0).Name), "Физика.qz");
    TCryptMemIniFile ini;
    ini.LoadFromStream(package.Items(0).DataStream());
    EXPECT_EQ(cp1251::ToUtf8(ini.ReadString("1", "Vopros", "")), "Что такое сила?");

    const RunResult list = Run({"list", P("test.exe")});
    ASSERT_EQ(list.status, 0);
    EXPECT_NE(list.out.find("Физика.qz"), std::string::npos);
    EXPECT_NE(list.out.find("10  1.JPG"), std::string::npos) << list.out;

    ASSERT_EQ(Run({"extract", P("test.exe"), P("out")}).status, 0);
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "out" / "1.JPG"), "jpeg-bytes");
    const std::string definition = testing::ReadBytes(dir_.Path() / "out" / std::filesystem::u8path("Физика.ini"));
    EXPECT_EQ(definition, cp1251::FromUtf8("[Questions]\r\nKolvo=3\r\n[1]\r\nVopros=Что такое сила?\r\nMedia=1.jpg\r\n"));

    // A test rebuilt with a test as its player replaces the old package.
    ASSERT_EQ(Run({"build", P("Физика.ini"), P("1.JPG"), "--player", P("test.exe"), "-o", P("again.exe"), "--force"}).status, 0);
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "again.exe").find("PLAYER-BYTES", 1), std::string::npos);
}

TEST_F(PackTool, ExtractNeverWritesOutsideItsFolder) {
    dir_.Write("evil.exe", BuildPackagedFile("x", {DefinitionEntry("../../d.qz", "[Q]\n"),
                                                   {"../escape.jpg", "1"},
                                                   {"C:\\Windows\\win.ini", "2"},
                                                   {"..", "3"},
                                                   {"a/b/", "4"}}));
    ASSERT_EQ(Run({"extract", P("evil.exe"), P("out")}).status, 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "out"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"d.ini", "escape.jpg", "item-3", "item-4", "win.ini"}));
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "escape.jpg"));
}

TEST_F(PackTool, ExtractNamesEveryItemAsItCanBeWrittenOnEverySystem) {
    const std::string longName = std::string(250, 'a') + ".wav";  // 254 bytes, the file system's limit is 255
    dir_.Write("odd.exe", BuildPackagedFile("x", {DefinitionEntry("", "[Q]\n"),
                                                  {longName, "1"},
                                                  {"CON", "2"},
                                                  {"nul.wav", "3"},
                                                  {"COM1.mpg", "4"},
                                                  {"x\x1b]0;t\x07.jpg", "5"}}));
    const RunResult extract = Run({"extract", P("odd.exe"), P("out")});
    ASSERT_EQ(extract.status, 0) << extract.err;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() / "out"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"COM1_.mpg", "CON_", longName, "definition.ini", "nul_.wav",
                                               "x_]0;t_.jpg"}));
}

TEST_F(PackTool, NamesReachTheTerminalWithTheirControlCharactersShown) {
    dir_.Write("t.exe", BuildPackagedFile("x", {DefinitionEntry("t.qz", "[Q]\n"), {"a\x1b]0;owned\x07\r\n    9 b", "1"}}));
    const RunResult list = Run({"list", P("t.exe")});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("a\\x1b]0;owned\\x07\\x0d\\x0a    9 b\n"), std::string::npos) << list.out;
    EXPECT_EQ(list.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 2) << "one line per item";

    std::filesystem::create_directory(dir_.Path() / "class");
#ifndef _WIN32  // Windows file names hold no control characters
    dir_.Write("class/\x1b[2Jnot a statement.htm", "<html></html>");
#endif
    dir_.Write("class/huge.htm", std::string(3 << 20, 'x'));
    const RunResult gather = Run({"gather", P("class"), "-o", P("sheet.csv")});
    ASSERT_EQ(gather.status, 0) << gather.err;
#ifndef _WIN32
    EXPECT_NE(gather.err.find("\\x1b[2Jnot a statement.htm"), std::string::npos) << gather.err;
#endif
    EXPECT_EQ(gather.err.find('\x1b'), std::string::npos);
    EXPECT_NE(gather.err.find("huge.htm: пропущен: файл больше 1 МБ"), std::string::npos) << gather.err;
}

TEST_F(PackTool, AFolderGivenForAFileIsNamedAsOne) {
    std::filesystem::create_directory(dir_.Path() / "folder");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"list", P("folder")},
                                                 std::vector<std::string>{"log", P("folder")},
                                                 std::vector<std::string>{"extract", P("folder"), P("out")}}) {
        const RunResult run = Run(args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_NE(run.err.find("это папка, а не файл"), std::string::npos) << args[0] << ": " << run.err;
    }
}

TEST_F(PackTool, ExitStatusTellsUsageFromBadInput) {
    dir_.Write("plain.bin", std::string(40, 'z'));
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
        std::string shown = "quizora-pack";
        for (const auto& arg : c.args) shown += " " + arg;
        EXPECT_EQ(result.status, c.status) << shown << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << shown << "\n" << result.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "t.exe"));
}

}  // namespace
}  // namespace quizora

// The guide's first test on the command line, step by step as it is
// written: its commands are read from docs/guide.md and run by a
// quizora-pack laid out as the Debian package installs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "package/cp1251.h"
#include "package/package_archive.h"
#include "support/pack_fixture.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;
using GuideCommandLinePath = testing::PackFixture;

#ifdef _WIN32
constexpr const char* Exe = ".exe";
constexpr bool OnWindows = true;
#else
constexpr const char* Exe = "";
constexpr bool OnWindows = false;
#endif

// The section of the guide that starts with `title`, up to the next one.
std::string Section(const std::string& guide, const std::string& title) {
    const auto start = guide.find("\n## " + title);
    if (start == std::string::npos) return {};
    const auto end = guide.find("\n## ", start + 1);
    return guide.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The quizora-pack commands in `text`, in order: every code span that
// starts with "quizora-pack", its line breaks and indents read as blanks.
std::vector<std::vector<std::string>> Commands(const std::string& text) {
    std::vector<std::vector<std::string>> commands;
    for (std::size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open + 1)) {
        const auto close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string span = text.substr(open + 1, close - open - 1);
        open = close;
        if (!span.starts_with("quizora-pack ")) continue;
        std::istringstream words(span);
        std::vector<std::string> arguments;
        for (std::string word; words >> word;) arguments.push_back(word);
        commands.push_back(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    }
    return commands;
}

TEST_F(GuideCommandLinePath, EveryCommandOfTheFirstTestWorksAsWritten) {
    const fs::path file = fs::path(QUIZORA_SOURCE_DIR) / "docs" / "guide.md";
    if (!fs::exists(file)) GTEST_SKIP() << "the source folder is not reachable from here";
    const std::string section = Section(testing::ReadBytes(file), "Первый тест в командной строке");
    ASSERT_FALSE(section.empty());
    const auto commands = Commands(section);
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[0], (std::vector<std::string>{"new", "Астрономия"})) << "step 1 makes the definition";
    EXPECT_EQ(commands[1], (std::vector<std::string>{"check", "Астрономия.ini"})) << "step 3 checks it";
    EXPECT_EQ(commands[2][0], "build") << "step 4 builds it";

    // quizora-pack with the players it finds beside itself.
    const fs::path bin = dir_.Path() / "bin";
    fs::create_directories(bin);
    fs::create_directories(dir_.Path() / "lib/quizora/windows");
    const fs::path pack = bin / (std::string("quizora-pack") + Exe);
    fs::copy_file(QUIZORA_PACK_PATH, pack);
    dir_.Write(std::string("bin/quizora") + Exe, "THIS-SYSTEM-PLAYER");
    dir_.Write("lib/quizora/windows/quizora.exe", "WINDOWS-PLAYER");
    // The picture that the guide's example of media names.
    const fs::path work = dir_.Path() / "work";
    fs::create_directories(work);
    dir_.Write("work/" + std::string("солнце.jpg"), "jpeg-bytes");

    // The commands run in the teacher's folder, as typed there.
    const fs::path started = fs::current_path();
    fs::current_path(work);
    for (const auto& arguments : commands) {
        std::string typed = "quizora-pack";
        for (const auto& argument : arguments) typed += " " + argument;
        const int status = testing::RunProgram(pack, arguments, dir_.Path() / "stdout", dir_.Path() / "stderr");
        EXPECT_EQ(status, 0) << typed << "\n" << testing::ReadBytes(dir_.Path() / "stderr");
        if (arguments[0] != "build") continue;
        // Each build writes a test: the player its system asks for, and the definition.
        const std::string output = arguments[std::find(arguments.begin(), arguments.end(), "-o") - arguments.begin() + 1];
        const fs::path test = work / testing::U8Path(output);
        // On Windows the player for Windows is the one beside quizora-pack.
        const bool forWindows =
            !OnWindows && std::find(arguments.begin(), arguments.end(), "windows") != arguments.end();
        EXPECT_TRUE(testing::ReadBytes(test).starts_with(forWindows ? "WINDOWS-PLAYER" : "THIS-SYSTEM-PLAYER")) << typed;
        PackageArchive package;
        package.LoadFromFile(test);
        ASSERT_GE(package.Count(), 1) << typed;
        EXPECT_EQ(cp1251::ToUtf8(package.Items(0).Name), "Астрономия.qz") << typed;
        fs::remove(test);
    }
    fs::current_path(started);
}

}  // namespace
}  // namespace quizora

// quizora-pack as it is installed: its version, and the players it finds
// for each system beside itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "quizora_version.h"
#include "support/pack_fixture.h"
#include "support/version_resource.h"

namespace quizora {
namespace {

using PackInstalled = testing::PackFixture;

TEST_F(PackInstalled, TellsItsVersion) {
    const RunResult run = Run({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, std::string("quizora-pack ") + QUIZORA_VERSION_TEXT + "\n");
    EXPECT_TRUE(std::string(QUIZORA_VERSION_TEXT).starts_with(QUIZORA_VERSION));
}

#ifdef _WIN32
constexpr bool OnWindows = true;
constexpr const char* Exe = ".exe";
#else
constexpr bool OnWindows = false;
constexpr const char* Exe = "";
#endif

// A copy of quizora-pack laid out as the Debian package installs it:
// bin/quizora-pack beside bin/quizora, and the Windows player in
// lib/quizora/windows. On Windows the player lies beside quizora-pack.exe.
TEST_F(PackInstalled, BuildsForEachSystemWithTheInstalledPlayer) {
    namespace fs = std::filesystem;
    const fs::path bin = dir_.Path() / "bin";
    fs::create_directories(bin);
    fs::create_directories(dir_.Path() / "lib/quizora/windows");
    const fs::path pack = bin / (std::string("quizora-pack") + Exe);
    fs::copy_file(QUIZORA_PACK_PATH, pack);
    dir_.Write(std::string("bin/quizora") + Exe, "THIS-SYSTEM-PLAYER");
    if (!OnWindows) dir_.Write("lib/quizora/windows/quizora.exe", "WINDOWS-PLAYER");
    dir_.Write("Физика.ini", "[1]\r\nVopros=x\r\nNumberOtvet=2\r\n1=a\r\n2=b\r\nTrueOtvet=1\r\nBall=1\r\n");

    const std::string windowsPlayer = OnWindows ? "THIS-SYSTEM-PLAYER" : "WINDOWS-PLAYER";
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string playerOrMessage;
    };
    const std::vector<Case> cases = {
        {{}, 0, "THIS-SYSTEM-PLAYER"},
        {{"--for", "windows"}, 0, windowsPlayer},
        {{"--for", "linux"}, OnWindows ? 1 : 0, OnWindows ? "плеер для Linux не установлен" : "THIS-SYSTEM-PLAYER"},
        {{"--for", "macos"}, 2, "неизвестная система macos"},
        {{"--for", "windows", "--player", P("Физика.ini")}, 2, "нельзя указывать вместе"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"build", P("Физика.ini"), "-o", P("out")};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        fs::remove(dir_.Path() / "out");
        const int status = testing::RunProgram(pack, arguments, dir_.Path() / "stdout", dir_.Path() / "stderr");
        const std::string err = testing::ReadBytes(dir_.Path() / "stderr");
        SCOPED_TRACE(::testing::PrintToString(c.options) + " " + err);
        EXPECT_EQ(status, c.status);
        if (c.status == 0)
            EXPECT_TRUE(testing::ReadBytes(dir_.Path() / "out").starts_with(c.playerOrMessage));
        else
            EXPECT_NE(err.find(c.playerOrMessage), std::string::npos);
    }

    // Without the Windows player the message says where it was looked for.
    fs::remove(OnWindows ? bin / "quizora.exe" : dir_.Path() / "lib/quizora/windows/quizora.exe");
    const int status = testing::RunProgram(pack, {"build", P("Физика.ini"), "-o", P("out"), "--for", "windows"},
                                           dir_.Path() / "stdout", dir_.Path() / "stderr");
    EXPECT_EQ(status, 1);
    EXPECT_NE(testing::ReadBytes(dir_.Path() / "stderr").find("плеер для Windows не установлен"), std::string::npos);
}

#ifdef _WIN32
// What Windows shows in the file's properties, and the icon Explorer shows.
TEST(PackResources, CarryVersionAndIcon) {
    using testing::VersionText;
    EXPECT_EQ(VersionText(QUIZORA_PACK_PATH, L"ProductName"), L"Quizora");
    EXPECT_EQ(VersionText(QUIZORA_PACK_PATH, L"FileDescription"), L"Сборка и проверка тестов Quizora");
    EXPECT_EQ(VersionText(QUIZORA_PACK_PATH, L"OriginalFilename"), L"quizora-pack.exe");
    EXPECT_EQ(std::filesystem::path(VersionText(QUIZORA_PACK_PATH, L"ProductVersion")).u8string(),
              std::u8string(u8"" QUIZORA_VERSION_TEXT));
    EXPECT_TRUE(testing::HasQuizoraIcon(QUIZORA_PACK_PATH));
}

// The manifest asks for today's common controls and sharp text at any DPI,
// and leaves the code page alone: the programs handle Windows-1251 themselves.
TEST(PackResources, CarryTheManifest) {
    const std::string manifest = testing::ManifestText(QUIZORA_PACK_PATH);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
}
#endif

}  // namespace
}  // namespace quizora

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "platform/app_icon.h"
#include "support/version_resource.h"

namespace quizora {
namespace {

// The sizes a desktop asks for in title bars, task bars and lists.
TEST(AppIcon, ComesInTheSizesWindowsAreShownWith) {
    const wxIconBundle icons = AppIcons();
    ASSERT_FALSE(icons.IsEmpty());
    for (const int size : {16, 24, 32, 48, 64, 256}) {
        const wxIcon icon = icons.GetIconOfExactSize(wxSize(size, size));
        EXPECT_TRUE(icon.IsOk()) << size;
    }

    wxFrame frame(nullptr, wxID_ANY, "Quizora");
    frame.SetIcons(icons);
    EXPECT_EQ(frame.GetIcons().GetIconCount(), icons.GetIconCount());
}

#ifdef _WIN32
// Today's controls and sharp text at any DPI; the code page left alone.
void ExpectTheManifest(const char* program) {
    const std::string manifest = testing::ManifestText(program);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
        << program << "\n" << manifest;
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos) << program;
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos) << program;
}

// The player's file shows the icon and its version in Explorer; its windows
// keep the system's icon.
TEST(AppIcon, ThePlayersFileCarriesItAndItsVersion) {
    EXPECT_TRUE(testing::HasQuizoraIcon(QUIZORA_PLAYER_PATH));
    EXPECT_EQ(testing::VersionText(QUIZORA_PLAYER_PATH, L"FileDescription"), L"Программа тестирования Quizora");
    EXPECT_EQ(testing::VersionText(QUIZORA_PLAYER_PATH, L"OriginalFilename"), L"quizora.exe");
    ExpectTheManifest(QUIZORA_PLAYER_PATH);
}

TEST(AppIcon, TheEditorsFileCarriesItAndItsVersion) {
    EXPECT_TRUE(testing::HasQuizoraIcon(QUIZORA_STUDIO_PATH));
    EXPECT_EQ(testing::VersionText(QUIZORA_STUDIO_PATH, L"FileDescription"), L"Редактор тестов Quizora");
    EXPECT_EQ(testing::VersionText(QUIZORA_STUDIO_PATH, L"OriginalFilename"), L"quizora-studio.exe");
    ExpectTheManifest(QUIZORA_STUDIO_PATH);
}
#endif

}  // namespace
}  // namespace quizora

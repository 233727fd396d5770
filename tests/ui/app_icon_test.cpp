#include <gtest/gtest.h>
#include <wx/frame.h>

#include "app/app_icon.h"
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
// The player's file shows the icon and its version in Explorer; its windows
// keep the system's icon.
TEST(AppIcon, ThePlayersFileCarriesItAndItsVersion) {
    EXPECT_TRUE(testing::HasQuizoraIcon(QUIZORA_PLAYER_PATH));
    EXPECT_EQ(testing::VersionText(QUIZORA_PLAYER_PATH, L"FileDescription"), L"Программа тестирования Quizora");
    EXPECT_EQ(testing::VersionText(QUIZORA_PLAYER_PATH, L"OriginalFilename"), L"quizora.exe");
    // Today's controls and sharp text at any DPI; the code page left alone.
    const std::string manifest = testing::ManifestText(QUIZORA_PLAYER_PATH);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
}
#endif

}  // namespace
}  // namespace quizora

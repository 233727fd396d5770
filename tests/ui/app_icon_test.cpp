#include <gtest/gtest.h>
#include <wx/frame.h>

#include "app/app_icon.h"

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

}  // namespace
}  // namespace quizora

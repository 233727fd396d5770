// Pictures as the student sees them on the screen: in proportion, as large
// as the place allows and centred, in the media area and in the full-size
// viewer; and the viewer closes with Esc.
#include <wx/display.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/uiaction.h>

#include <cstdlib>

#include "media/image_viewer_window.h"
#include "media/media_area.h"
#include "support/screen_capture.h"
#include "support/ui_fixture.h"
#include "testing/testing_window.h"

namespace quizora {
namespace {

const wxColour PictureColour(30, 90, 200);

// A picture of one colour; BMP, which every platform's toolkit encodes.
std::string SolidPicture(int width, int height) {
    wxImage picture(width, height);
    picture.SetRGB(wxRect(0, 0, width, height), PictureColour.Red(), PictureColour.Green(), PictureColour.Blue());
    wxMemoryOutputStream out;
    picture.SaveFile(out, wxBITMAP_TYPE_BMP);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Where on `control` the picture was drawn, as the screen shows it, in the
// control's own coordinates.
wxRect DrawnPicture(wxWindow& control) {
    const wxRect rect = control.GetScreenRect();
    const wxImage image = testing::CaptureScreen(rect);
    if (!image.IsOk()) return {};
    const auto alike = [](unsigned char a, unsigned char b) { return std::abs(int(a) - int(b)) <= 8; };
    int left = rect.width, top = rect.height, right = -1, bottom = -1;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (!alike(image.GetRed(x, y), PictureColour.Red()) || !alike(image.GetGreen(x, y), PictureColour.Green()) ||
                !alike(image.GetBlue(x, y), PictureColour.Blue()))
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// The picture fills `place` in one direction, keeps the proportion
// `width`:`height` and is centred in the other direction.
void ExpectFittedAndCentred(const wxRect& drawn, const wxSize& place, int width, int height) {
    ASSERT_FALSE(drawn.IsEmpty());
    const double scale = std::min(double(place.x) / width, double(place.y) / height);
    EXPECT_NEAR(drawn.width, width * scale, 2.0);
    EXPECT_NEAR(drawn.height, height * scale, 2.0);
    EXPECT_NEAR(drawn.x, place.x - drawn.GetRight() - 1, 2.0);
    EXPECT_NEAR(drawn.y, place.y - drawn.GetBottom() - 1, 2.0);
}

class PictureView : public testing::UiFixture {
protected:
    TestingWindow& StartWithPicture(const std::string& picture) {
        Start("[Questions]\n[1]\nTypeOtvet=1\nVopros=?\nKeyBoard=A\nBall=1\nMedia=wide.bmp\n", "Тест.qz",
              {{"wide.bmp", picture}});
        TestingWindow& testingWindow = StartAttempt();
        EXPECT_TRUE(WaitFor([&] { return testingWindow.IsShownOnScreen(); }));
        return testingWindow;
    }
    static void Paint(wxWindow& window) {
        window.Raise();
        window.Refresh();
        window.Update();
        WaitFor([] { return false; }, 0.3);
    }
};

TEST_F(PictureView, TheMediaAreaDrawsThePictureInProportion) {
    TestingWindow& testingWindow = StartWithPicture(SolidPicture(300, 100));
    wxWindow& image = *testingWindow.mediaArea->image;
    ASSERT_TRUE(image.IsShownOnScreen());
    for (const wxSize& windowSize : {testingWindow.FromDIP(wxSize(650, 500)), testingWindow.FromDIP(wxSize(1200, 900))}) {
        SCOPED_TRACE(windowSize.x);
        testingWindow.SetClientSize(windowSize);
        testingWindow.Centre();
        Paint(testingWindow);
        ExpectFittedAndCentred(DrawnPicture(image), image.GetClientSize(), 300, 100);
    }
}

TEST_F(PictureView, TheViewerShowsThePictureWholeAndClosesWithEsc) {
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const struct {
        int width, height;
    } pictures[] = {{300, 100}, {screen.width * 2, screen.width * 2 / 3}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.width);
        Reset();
        TestingWindow& testingWindow = StartWithPicture(SolidPicture(picture.width, picture.height));
        bool closed = false;
        onModal = [&](wxDialog& dialog) {
            auto& viewer = dynamic_cast<ImageViewerWindow&>(dialog);
            ASSERT_TRUE(WaitFor([&] { return viewer.IsShownOnScreen(); }));
            Paint(viewer);
            const wxSize client = viewer.GetClientSize();
            // The picture's own size, or the screen's when it is larger.
            if (picture.width <= screen.width) {
                EXPECT_EQ(client, wxSize(picture.width, picture.height));
            } else {
                EXPECT_LE(viewer.GetSize().x, screen.width);
                EXPECT_LE(viewer.GetSize().y, screen.height);
            }
            ExpectFittedAndCentred(DrawnPicture(*viewer.picture), viewer.picture->GetClientSize(), picture.width,
                                   picture.height);

            // Esc, typed while the viewer has the keyboard.
            wxUIActionSimulator simulator;
            simulator.MouseMove(viewer.GetScreenRect().GetPosition() + wxPoint(client.x / 2, client.y / 2));
            viewer.SetFocus();
            WaitFor([] { return false; }, 0.2);
            simulator.Char(WXK_ESCAPE);
            closed = WaitFor([&] { return !viewer.IsShown(); });
        };
        testingWindow.mediaArea->PictureClick();
        EXPECT_TRUE(closed);
        EXPECT_FALSE(windows.imageViewerWindow->picture->GetBitmap().IsOk());  // closing empties it
    }
}

}  // namespace
}  // namespace quizora

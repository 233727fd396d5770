/*
 * Checks how pictures, sounds and videos packed with a test are decoded, shown and played. The
 * first tests feed encoded bytes straight to the decoder; the others start a two-question test
 * through MediaWindow and then press and read the media area of the testing window. SoundWindow
 * has a silent recording open before each of its tests. Playback and seeking take real time, so
 * checks on them wait for a condition, with a time limit, before they look.
 */
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>

#include "media/gdiplus_image.h"
#include "media/image_viewer_window.h"
#include "media/media_area.h"
#include "media/media_scratch_file.h"
#include "package/streams.h"
#include "start/personal_data_window.h"
#include "support/encoded_picture.h"
#include "support/media_samples.h"
#include "support/ui_fixture.h"
#include "testing/testing_window.h"

namespace quizora {
namespace {

using testing::EncodedPicture;

TEST(PictureDecoding, EveryFormatDecodesFromMemory) {
    const struct {
        const char* name;
        wxBitmapType type;
    } formats[] = {{"PNG", wxBITMAP_TYPE_PNG},
                   {"JPEG", wxBITMAP_TYPE_JPEG},
                   {"GIF", wxBITMAP_TYPE_GIF},
                   {"BMP", wxBITMAP_TYPE_BMP}};
    for (const auto& format : formats) {
        const std::string bytes = EncodedPicture(format.type, 21, 13);
        ASSERT_FALSE(bytes.empty()) << format.name;
        DecodedPicture image;
        image.CreateFromBytes(bytes);
        EXPECT_TRUE(image.HasImage()) << format.name;
        EXPECT_EQ(image.Width, 21) << format.name;
        EXPECT_EQ(image.Height, 13) << format.name;
        EXPECT_EQ(image.EncodedBytes(), bytes) << format.name;
        const wxBitmap bitmap = image.GetHBitmap();
        ASSERT_TRUE(bitmap.IsOk()) << format.name;
        EXPECT_EQ(bitmap.GetSize(), wxSize(21, 13)) << format.name;
    }
}

TEST(PictureDecoding, DamagedOrEmptyBytesGiveNoPictureAndRaiseNothing) {
    std::string damaged = EncodedPicture(wxBITMAP_TYPE_PNG, 8, 8);
    ASSERT_FALSE(damaged.empty());
    damaged.resize(damaged.size() / 2);
    // Half a PNG, nothing at all, and a GIF signature with no data after it. Each must leave the
    // size at 0 by 0 and no usable bitmap, without an exception.
    for (const std::string& bytes : {damaged, std::string(), std::string("GIF89a")}) {
        DecodedPicture image;
        EXPECT_NO_THROW(image.CreateFromBytes(bytes));
        EXPECT_EQ(image.Width, 0);
        EXPECT_EQ(image.Height, 0);
        EXPECT_FALSE(image.GetHBitmap().IsOk());
    }
}

TEST(PictureDecoding, PngWithAlphaKeepsItsTransparency) {
    DecodedPicture image;
    image.CreateFromBytes(EncodedPicture(wxBITMAP_TYPE_PNG, 4, 3, true));
    const PixelColors colors = GetBitmapColors(image.GetHBitmap());
    // One entry for each pixel of 4 by 3. Shifting right by 24 leaves the alpha byte, so the first
    // pixel must stay nearly transparent (0x10) while its neighbour stays opaque.
    ASSERT_EQ(colors.size(), 12u);
    EXPECT_EQ(colors[0] >> 24, 0x10u);  // top-left pixel, 0xAARRGGBB
    EXPECT_EQ(colors[1] >> 24, 0xFFu);
}

class MediaWindow : public testing::UiFixture {
protected:
    // Starts a two-question test whose first question shows `mediaName`
    // (the second clears it: a missing "Media" would repeat the first's).
    TestingWindow& StartWithMedia(const std::string& mediaName, const std::vector<PackageEntry>& media) {
        Start("[Questions]\n[1]\nTypeOtvet=1\nVopros=Что это?\nKeyBoard=A\nBall=1\nMedia=" + mediaName +
                  "\n[2]\nTypeOtvet=1\nVopros=Второй\nKeyBoard=B\nBall=1\nMedia=\n",
              "Тест.qz", media);
        return StartAttempt();
    }
    static void Click(wxWindow* button) {
        // Sent straight to the button's handler, so it arrives even when the button is hidden,
        // which a real mouse could not do.
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(MediaWindow, APictureShowsAndOpensFullSizeOnAClick) {
    const std::string picture = EncodedPicture(wxBITMAP_TYPE_PNG, 300, 200);
    TestingWindow& testingWindow = StartWithMedia("diagram.PNG", {{"diagram.PNG", picture}});
    MediaArea& area = *testingWindow.mediaArea;
    ASSERT_TRUE(area.IsShown());
    EXPECT_EQ(area.ImagePanel->GetLabel(), Wx("Изображение:"));
    EXPECT_TRUE(area.image->IsShown());
    EXPECT_FALSE(area.MediaPanel->IsShown());
    EXPECT_EQ(area.GetSize().x, area.FromDIP(223));

    wxSize viewerSize;
    // Set before the click because the dialog opens and closes inside PictureClick; the size is
    // read in the callback, while the dialog is still open.
    onModal = [&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), Wx("Изображение"));
        viewerSize = dialog.GetClientSize();
        EXPECT_TRUE(dynamic_cast<ImageViewerWindow&>(dialog).picture->GetBitmap().IsOk());
        dialog.Close();  // the close box
    };
    area.PictureClick();
    EXPECT_EQ(modalTitles.size(), 1u);
    EXPECT_EQ(viewerSize, wxSize(300, 200));
    // Closing empties the viewer.
    EXPECT_FALSE(windows.imageViewerWindow->picture->GetBitmap().IsOk());
}

TEST_F(MediaWindow, NamesOfKindsNeverShownOrMissingItemsHideTheArea) {
    const std::string picture = EncodedPicture(wxBITMAP_TYPE_JPEG, 10, 10);
    // Four ways to have nothing to show: the kind is read from the first dot, so a.b.jpg has the
    // kind b.jpg; mpeg and ogg are packed but are not kinds the area shows; absent.png has a good
    // kind but no item in the package.
    for (const char* name : {"a.b.jpg", "clip.mpeg", "song.ogg", "absent.png"}) {
        TestingWindow& testingWindow = StartWithMedia(name, {{"a.b.jpg", picture}, {"clip.mpeg", "x"}, {"song.ogg", "x"}});
        EXPECT_FALSE(testingWindow.mediaArea->IsShown()) << name;
        onModal = [](wxDialog&) { ADD_FAILURE() << "no viewer without a picture"; };
        testingWindow.mediaArea->PictureClick();
        onModal = nullptr;
        Reset();
    }
}

TEST_F(MediaWindow, ASoundOrVideoThatCannotPlayHidesTheArea) {
    // The kinds are ones the area plays, so the names pass and it is the content that fails on
    // opening.
    for (const char* name : {"broken.wav", "broken.mpg"}) {
        TestingWindow& testingWindow = StartWithMedia(name, {{name, "это не медиафайл"}});
        MediaArea& area = *testingWindow.mediaArea;
        EXPECT_FALSE(area.IsShown()) << name;
        EXPECT_FALSE(area.media->IsOpen()) << name;
        Click(area.play);  // hidden, and a press reaches no player
        EXPECT_FALSE(area.pause->IsShown()) << name;
        EXPECT_EQ(area.media->Position(), 0) << name;
        Reset();
    }
}

class SoundWindow : public MediaWindow {
protected:
    // The base fixture has to be ready first, and area is taken only once StartWithMedia has
    // brought the testing window up with its sound.
    void SetUp() override {
        MediaWindow::SetUp();
        StartWithMedia("tone.wav", {{"tone.wav", testing::SilentWav(1200)}});
        area = windows.testingWindow->mediaArea;
    }
    MediaArea* area = nullptr;
};

TEST_F(SoundWindow, ASoundIsReadyWithItsPanelAndScratchFile) {
    EXPECT_EQ(area->ImagePanel->GetLabel(), Wx("Аудио:"));
    EXPECT_TRUE(area->AudioPanel->IsShown());
    EXPECT_FALSE(area->VideoPanel->IsShown());
    EXPECT_TRUE(area->MediaPanel->IsShown());
    EXPECT_TRUE(area->play->IsShown());
    EXPECT_FALSE(area->pause->IsShown());
    EXPECT_TRUE(area->media->IsOpen());
    // Bar and position count milliseconds; the sound lasts 1200, and the bound leaves room for a
    // back end that measures it a little short.
    EXPECT_GT(area->Track->GetMax(), 1000);
    EXPECT_TRUE(std::filesystem::exists(area->media->FileName()));
    EXPECT_EQ(area->media->FileName().filename(), "tone.wav");
}

TEST_F(SoundWindow, PlayingToTheEndReturnsTheBarAndThePlayButton) {
    Click(area->play);
    EXPECT_TRUE(area->pause->IsShown());
    EXPECT_FALSE(area->play->IsShown());
    // The bar must be seen to move first; otherwise its value of 0 at the end would prove nothing.
    ASSERT_TRUE(WaitFor([&] { return area->Track->GetValue() > 0; }));
    ASSERT_TRUE(WaitFor([&] { return area->play->IsShown(); }, 10));
    EXPECT_EQ(area->Track->GetValue(), 0);
    EXPECT_FALSE(area->pause->IsShown());
}

TEST_F(SoundWindow, PauseKeepsThePlaceAndStopRewinds) {
    Click(area->play);
    ASSERT_TRUE(WaitFor([&] { return area->Track->GetValue() >= 300; }));
    Click(area->pause);
    EXPECT_TRUE(area->play->IsShown());
    Flush();
    const int paused = area->media->Position();
    EXPECT_GE(paused, 250);
    // Real time, not the fake clock: a sound still playing would move on by about 200, well past
    // the tolerance of 20 below.
    wxMilliSleep(200);
    Flush();
    EXPECT_NEAR(area->media->Position(), paused, 20);

    Click(area->play);
    ASSERT_TRUE(WaitFor([&] { return area->media->Position() > paused + 100; }));
    Click(area->stop);
    Flush();
    EXPECT_TRUE(area->play->IsShown());
    EXPECT_EQ(area->Track->GetValue(), 0);
    EXPECT_LT(area->media->Position(), 50);
}

TEST_F(SoundWindow, DraggingTheBarSeeksWhilePausedAndWhilePlaying) {
    const auto drag = [&](int position) {
        // SetValue moves the bar without raising an event, so the one a drag would raise is sent
        // by hand.
        area->Track->SetValue(position);
        wxCommandEvent event(wxEVT_SLIDER, area->Track->GetId());
        event.SetInt(position);
        event.SetEventObject(area->Track);
        area->Track->GetEventHandler()->ProcessEvent(event);
        Flush();
    };
    // A seek completes asynchronously in the media back end, so each check
    // waits for the new place to show before it looks at it.
    Click(area->play);
    Click(area->pause);
    // Paused near the start, the sound cannot reach 700 by playing, so a place between 650 and 750
    // can only come from the seek.
    drag(700);
    ASSERT_TRUE(WaitFor([&] { return std::abs(area->media->Position() - 700) <= 50; }, 2));

    Click(area->play);
    drag(300);
    int afterSeek = 0;
    // The place was about 700 and grows while playing, so a reading under 600 shows that the seek
    // took effect. The reading is kept, so the next check judges the same one: 340 passes, while 0
    // would end the wait and then fail as a rewind to the start.
    ASSERT_TRUE(WaitFor([&] { return (afterSeek = area->media->Position()) < 600; }, 2));
    EXPECT_GE(afterSeek, 250);
}

TEST_F(SoundWindow, TheNextPressDeletesTheScratchFile) {
    // Copied before the press, since the player is closed by it. The second question has an empty
    // Media, so nothing is opened in its place.
    const std::filesystem::path scratch = area->media->FileName();
    ASSERT_TRUE(std::filesystem::exists(scratch));
    windows.testingWindow->typedAnswer->SetValue("A");
    windows.testingWindow->NextClick();
    Flush();
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_FALSE(area->media->IsOpen());
    EXPECT_FALSE(area->IsShown());
}

TEST_F(MediaWindow, AVideoPlaysInItsPanelToTheEnd) {
    // The demo test's own short clip (demo/make_media.sh made it).
    const auto clip = std::filesystem::path(QUIZORA_SOURCE_DIR) / "demo" / "media" / "orbit.mpg";
    TestingWindow& testingWindow = StartWithMedia("orbit.mpg", {{"orbit.mpg", ReadWholeFile(clip)}});
    MediaArea& area = *testingWindow.mediaArea;
    ASSERT_TRUE(area.IsShown());
    EXPECT_EQ(area.ImagePanel->GetLabel(), Wx("Видео:"));
    EXPECT_TRUE(area.VideoPanel->IsShown());
    EXPECT_FALSE(area.AudioPanel->IsShown());
    ASSERT_TRUE(area.media->IsOpen());

    Click(area.play);
    EXPECT_TRUE(area.pause->IsShown());
    ASSERT_TRUE(WaitFor([&] { return area.Track->GetValue() > 0; }));
    ASSERT_NE(area.media->Control(), nullptr);
    EXPECT_TRUE(area.media->Control()->IsShown());  // drawn in the video panel
    ASSERT_TRUE(WaitFor([&] { return area.play->IsShown(); }, 15));
    EXPECT_EQ(area.Track->GetValue(), 0);
}

TEST_F(MediaWindow, AHostileItemNameStaysInTheScratchFolder) {
    // A name with ".." has no media kind at all (the kind is what follows the
    // first dot), so folders are what a hostile name can carry.
    StartWithMedia("/tmp\\evil.wav", {{"/tmp\\evil.wav", testing::SilentWav(300)}});
    // The name has a slash and a backslash, and both have to be cut off whatever the platform's
    // own separator is, leaving evil.wav.
    const std::filesystem::path scratch = windows.testingWindow->mediaArea->media->FileName();
    EXPECT_EQ(scratch.filename(), "evil.wav");
    EXPECT_EQ(scratch.parent_path(), MediaScratchFile(platform, "x").parent_path());
    EXPECT_TRUE(std::filesystem::exists(scratch));
    EXPECT_FALSE(std::filesystem::exists("/tmp/evil.wav"));
}

}  // namespace
}  // namespace quizora

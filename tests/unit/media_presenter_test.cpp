/*
 * Drives the showing and playing of a question's media against a fake player and a temporary
 * scratch folder. A test shows a medium, then presses the controls or ticks the timer, and checks
 * two results: the state in program.media and the calls the player received. Pictures go straight
 * into that state, while sounds and videos are first written to a scratch file that the player
 * opens. The player's log collects calls until TakeCalls empties it, so tests empty it before the
 * step they want to examine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "media/media_presenter.h"
#include "media/media_scratch_file.h"
#include "package/quizora_error.h"
#include "support/fake_media_player.h"
#include "support/attempt_fixture.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;

class MediaPresenter : public testing::AttemptFixture {
protected:
    // The package really holds a.b.jpg, clip.mpeg and song.ogg, so when they aren't shown the
    // reason is their kind and not a missing item. The temporary folder and the fake player are
    // put in place before the test is loaded.
    void SetUp() override {
        platform.tempFolder = dir.Path();
        program.player = &player;
        LoadTest("[Questions]\n[1]\nVopros=?\n", "Тест.qz",
                 {{"diagram.png", "picture bytes"},
                  {"a.b.jpg", "jpeg"},
                  {"clip.mpeg", "mpeg"},
                  {"song.ogg", "ogg"},
                  {"song.wav", "RIFF sound bytes"},
                  {"clip.mpg", "MPEG video bytes"}});
    }

    // Shows a medium the way ShowQuestion does: media.name first, then the media step.
    void Show(const std::string& name) {
        program.media.name = name;
        ShowMedia(program, name);
    }
    // A sound shown and started, the player at `position`.
    void PlaySoundAt(int position) {
        // Play comes before the position is set, and the tick then copies that position to the
        // bar. The log is emptied at the end, so the caller sees nothing but the calls made by its
        // own steps.
        Show("song.wav");
        PlayPress(program);
        player.position = position;
        MediaLengthTick(program);
        player.TakeCalls();
    }
    fs::path ScratchFolder() { return platform.MediaScratchFolder(); }

    // The area counts as hidden when all four panels are off and no picture is shown; a single
    // flag left over from the previous medium is enough to fail.
    bool AreaHidden() const {
        return !media().imagePanelVisible && !media().mediaPanelVisible && !media().videoPanelVisible &&
               !media().audioPanelVisible && !program.media.pictureShown;
    }
    const MediaState& media() const { return program.media; }

    testing::TempDir dir;
    testing::FakeMediaPlayer player;
};

TEST_F(MediaPresenter, KindsFollowTheTextAfterTheFirstDot) {
    enum class Shown { Nothing, Picture, Sound, Video };
    const struct {
        const char* name;
        Shown shown;
    } cases[] = {
        {"diagram.PNG", Shown::Picture},  // kind and item name both ignore letter case
        {"a.b.jpg", Shown::Nothing},      // kind "b.jpg"
        {"clip.mpeg", Shown::Nothing},    // only MPG is video
        {"song.ogg", Shown::Nothing},
        {"SONG.WAV", Shown::Sound},
        {"clip.mpg", Shown::Video},
        {"absent.png", Shown::Nothing},   // no such item
    };
    for (const auto& c : cases) {
        Show("diagram.png");  // something on screen that "nothing" must take away
        Show(c.name);
        // The trace lasts until the end of this round and names the case in every failure below
        // it, including those inside the switch.
        SCOPED_TRACE(c.name);
        switch (c.shown) {
            case Shown::Nothing:
                EXPECT_TRUE(AreaHidden());
                break;
            case Shown::Picture:
                EXPECT_TRUE(program.media.pictureShown);
                EXPECT_TRUE(media().imageVisible);
                EXPECT_EQ(U(media().imagePanelCaption), "Изображение:");
                break;
            case Shown::Sound:
                EXPECT_TRUE(media().audioPanelVisible);
                EXPECT_EQ(U(media().imagePanelCaption), "Аудио:");
                break;
            case Shown::Video:
                EXPECT_TRUE(media().videoPanelVisible);
                EXPECT_EQ(U(media().imagePanelCaption), "Видео:");
                break;
        }
    }
}

TEST_F(MediaPresenter, PictureThenAQuestionWithoutMediaHidesTheWholeArea) {
    Show("diagram.png");
    PackageItem* item = nullptr;
    ASSERT_TRUE(program.package.Find("diagram.png", item));
    // The state points to the package's own item and not to a copy, so the pointers themselves are
    // compared.
    EXPECT_EQ(media().picture, item);
    EXPECT_EQ(media().pictureRevision, 1);
    EXPECT_TRUE(media().imagePanelVisible);
    EXPECT_FALSE(media().mediaPanelVisible);
    EXPECT_FALSE(media().videoPanelVisible);
    EXPECT_FALSE(media().audioPanelVisible);
    EXPECT_TRUE(player.calls.empty());  // pictures never reach the player

    Show("");
    EXPECT_TRUE(AreaHidden());
}

TEST_F(MediaPresenter, SoundIsWrittenOutOpenedAndReady) {
    player.length = 4321;
    Show("song.wav");
    const fs::path file = ScratchFolder() / "song.wav";
    EXPECT_EQ(testing::ReadBytes(file), "RIFF sound bytes");
    EXPECT_EQ(player.FileName(), file);
    // Close comes before Open even though this test opened nothing earlier, so a file from a
    // previous question is let go first.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"Close", "Open"}));
    EXPECT_FALSE(program.media.pictureShown);
    EXPECT_TRUE(media().imagePanelVisible);
    EXPECT_FALSE(media().imageVisible);
    EXPECT_TRUE(media().mediaPanelVisible);
    EXPECT_TRUE(media().audioPanelVisible);
    EXPECT_FALSE(media().videoPanelVisible);
    EXPECT_TRUE(media().playVisible);
    EXPECT_FALSE(media().pauseVisible);
    EXPECT_TRUE(media().stopVisible);
    // The bar is locked until playing starts. Its range is already set, taken from the length the
    // player reports.
    EXPECT_FALSE(media().trackEnabled);
    EXPECT_EQ(media().trackMax, 4321);
    EXPECT_EQ(media().trackPosition, 0);
    EXPECT_FALSE(media().lengthTimerRunning);
}

TEST_F(MediaPresenter, SoundThatCannotBePreparedHidesTheAreaAndLeavesThePlayerAlone) {
    // Each entry spoils one thing sound needs: opening the file, the player itself, or the scratch
    // folder. In the last case the temporary path is made an ordinary file, under which no folder
    // can be created.
    const std::function<void()> failures[] = {
        [&] { player.openFails = true; },
        [&] { program.player = nullptr; },
        [&] { platform.tempFolder = dir.Write("file", "x"); },  // no scratch folder can be made
    };
    for (const auto& fail : failures) {
        // Every round starts with a fresh player, pointer and folder, so that one failure doesn't
        // carry over into the next.
        player = {};
        program.player = &player;
        platform.tempFolder = dir.Path();
        // The picture is shown before the failure is set up, so the area has something to hide.
        Show("diagram.png");
        fail();
        Show("song.wav");
        EXPECT_TRUE(AreaHidden());

        // The attempt to open may itself have left calls in the log. From here on the log shows
        // whether pressing controls without an open medium reaches the player.
        player.calls.clear();
        PlayPress(program);
        trackChange(program, 3000);
        MediaLengthTick(program);
        EXPECT_TRUE(player.calls.empty());
        EXPECT_FALSE(media().pauseVisible);
        EXPECT_FALSE(media().lengthTimerRunning);
    }
}

TEST_F(MediaPresenter, VideoOpensIntoTheVideoPanel) {
    player.length = 2400;
    Show("clip.mpg");
    // Compared with sound, video makes one more call, Display, right after opening, so there is a
    // place to draw before Play is pressed.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"Close", "Open", "Display"}));
    EXPECT_EQ(testing::ReadBytes(ScratchFolder() / "clip.mpg"), "MPEG video bytes");
    EXPECT_TRUE(media().videoPanelVisible);
    EXPECT_FALSE(media().audioPanelVisible);
    EXPECT_FALSE(media().imageVisible);
    EXPECT_TRUE(media().mediaPanelVisible);
    EXPECT_TRUE(media().playVisible);
    EXPECT_FALSE(media().trackEnabled);
    EXPECT_EQ(media().trackMax, 2400);
    EXPECT_EQ(media().trackPosition, 0);
}

TEST_F(MediaPresenter, VideoThatFailsHidesTheWholeArea) {
    Show("diagram.png");
    player.openFails = true;
    Show("clip.mpg");
    // The picture shown earlier must go as well; a failed video may not leave the previous
    // question's picture on screen.
    EXPECT_TRUE(AreaHidden());
    EXPECT_FALSE(player.IsOpen());
}

TEST_F(MediaPresenter, PlayingToTheEndReturnsTheBarAndThePlayButton) {
    Show("song.wav");
    player.TakeCalls();
    PlayPress(program);
    // Display is called before Play for sound too, not just for video.
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{"Display", "Play"}));
    EXPECT_TRUE(media().pauseVisible);
    EXPECT_FALSE(media().playVisible);
    EXPECT_TRUE(media().trackEnabled);
    EXPECT_TRUE(media().lengthTimerRunning);

    player.position = 2550;
    MediaLengthTick(program);
    EXPECT_EQ(media().trackPosition, 2550);
    EXPECT_TRUE(player.TakeCalls().empty());  // the timer's own update never seeks

    player.position = 5000;  // the end
    MediaLengthTick(program);
    // At the end of the medium the tick itself rewinds and stops the player, without waiting for
    // the player to report it. The bar returns to 0 on the next tick.
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{"Seek 0", "Stop"}));
    EXPECT_TRUE(media().playVisible);
    EXPECT_FALSE(media().pauseVisible);
    MediaLengthTick(program);  // the timer goes on and brings the bar back
    EXPECT_EQ(media().trackPosition, 0);

    PlayPress(program);
    // The player was already rewound, so playing again needs no Seek.
    EXPECT_EQ(player.position, 0);
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{"Display", "Play"}));
}

TEST_F(MediaPresenter, EndReportedByThePlayerStopsTheTimerAndRewinds) {
    PlaySoundAt(5000);  // the last tick saw the end
    // The tick in PlaySoundAt has rewound and stopped the player but left the bar at its end.
    // Position and playing are set by hand to look like a player that ran out by itself, which is
    // the state mediaNotify has to handle.
    player.position = 5000;
    player.playing = false;
    mediaNotify(program);
    EXPECT_FALSE(media().lengthTimerRunning);
    EXPECT_EQ(media().trackPosition, 0);
    EXPECT_TRUE(media().playVisible);
    EXPECT_FALSE(media().pauseVisible);
    EXPECT_EQ(player.position, 0);  // the bar's change moved the player back

    // A notice while the bar is short of its end changes nothing.
    PlaySoundAt(1000);
    mediaNotify(program);
    EXPECT_TRUE(media().lengthTimerRunning);
    EXPECT_TRUE(media().pauseVisible);
}

TEST_F(MediaPresenter, PauseThenPlayGoesOnFromThePause) {
    PlaySoundAt(1200);
    PausePress(program);
    // A pause is the player's Stop without a Seek. The position 1200 is therefore kept, and the
    // next Play goes on from there with no Seek either.
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{"Stop"}));
    EXPECT_TRUE(media().playVisible);
    EXPECT_FALSE(media().lengthTimerRunning);
    EXPECT_TRUE(media().trackEnabled);

    PlayPress(program);
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{"Display", "Play"}));
    EXPECT_EQ(player.position, 1200);
}

TEST_F(MediaPresenter, DraggingTheBarSeeksAndPlaysOnlyWhilePlaying) {
    PlaySoundAt(1234);
    // 1234 and 1299 both lie in the step from 1200 to 1299, so nothing is sought. Without this
    // tolerance a small lag between bar and player would make the sound jump.
    trackChange(program, 1299);  // same 100 ms step as the player
    EXPECT_TRUE(player.TakeCalls().empty());
    trackChange(program, 4000);
    // Play follows the Seek because the sound was playing. After the pause below, the same kind of
    // drag gives a Seek alone and the medium stays silent at its new place.
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{"Seek 4000", "Play"}));

    PausePress(program);
    player.TakeCalls();
    trackChange(program, 300);
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{"Seek 300"}));
    EXPECT_EQ(media().trackPosition, 300);
    EXPECT_TRUE(media().playVisible);
}

TEST_F(MediaPresenter, StopRewindsAndEndsPlaying) {
    PlaySoundAt(2500);
    StopPress(program);
    const auto calls = player.TakeCalls();
    // The log must not be empty before its last entry is read. Only that last call is fixed, so
    // the rewind may take several steps as long as the player ends up stopped at 0.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "Stop");
    EXPECT_EQ(player.position, 0);
    EXPECT_FALSE(player.playing);
    EXPECT_EQ(media().trackPosition, 0);
    EXPECT_TRUE(media().playVisible);
    EXPECT_FALSE(media().lengthTimerRunning);
}

TEST_F(MediaPresenter, BackPressRewindsOnlyAPlayingMedium) {
    Show("song.wav");
    player.TakeCalls();
    RewindPlayingMedia(program);
    // The sound is open but was not started, so there is nothing to rewind and the player gets no
    // call.
    EXPECT_TRUE(player.TakeCalls().empty());

    PlaySoundAt(3000);
    RewindPlayingMedia(program);
    EXPECT_EQ(player.TakeCalls(), (std::vector<std::string>{"Seek 0", "Stop"}));
    // Rewinding ends the playing but keeps the file open, unlike MediaCleanup, so the same medium
    // can be played again.
    EXPECT_TRUE(player.IsOpen());
    EXPECT_TRUE(media().playVisible);
    EXPECT_FALSE(media().lengthTimerRunning);
}

TEST_F(MediaPresenter, CleanupClosesAndDeletesTheScratchFile) {
    PlaySoundAt(3000);
    const fs::path file = ScratchFolder() / "song.wav";
    ASSERT_TRUE(fs::exists(file));
    // Cleanup in the middle of playing must end in the same button state as a stop, and both close
    // the player and delete its file.
    MediaCleanup(program);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(player.IsOpen());
    EXPECT_TRUE(media().playVisible);
    EXPECT_FALSE(media().pauseVisible);
    EXPECT_FALSE(media().lengthTimerRunning);

    // Nothing left to close or delete: still quiet, and the closed player is left alone.
    EXPECT_NO_THROW(MediaCleanup(program));
    player.TakeCalls();
    PlayPress(program);
    trackChange(program, 2000);
    MediaLengthTick(program);
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(MediaPresenter, ItemNamesWithFoldersStayInTheScratchFolder) {
    // One name uses forward slashes from the root, the other a drive letter and backslashes. Both
    // must come down to their last part on any platform, or an item could be written outside the
    // scratch folder.
    LoadTest("[Questions]\n", "Тест.qz", {{"/tmp/up/escape.wav", "a"}, {"C:\\up\\clip.mpg", "b"}});
    Show("/tmp/up/escape.wav");
    EXPECT_EQ(player.FileName(), ScratchFolder() / "escape.wav");
    EXPECT_EQ(testing::ReadBytes(ScratchFolder() / "escape.wav"), "a");
    // Deleting has to find the file under its shortened name, not under the item's full name.
    MediaCleanup(program);
    EXPECT_FALSE(fs::exists(ScratchFolder() / "escape.wav"));

    Show("C:\\up\\clip.mpg");
    EXPECT_EQ(player.FileName(), ScratchFolder() / "clip.mpg");
    EXPECT_FALSE(fs::exists(dir.Path() / "up"));
}

TEST_F(MediaPresenter, DeviceNamesAreNeverUsedAsScratchNames) {
    // Windows reserves names such as NUL and COM1 whatever their case and extension, and would
    // open a device in place of a file. An underscore before the extension avoids that and keeps
    // the extension for the player.
    LoadTest("[Questions]\n", "Тест.qz", {{"NUL.wav", "a"}, {"com1.MPG", "b"}});
    Show("NUL.wav");
    EXPECT_EQ(player.FileName(), ScratchFolder() / "NUL_.wav");
    EXPECT_EQ(testing::ReadBytes(ScratchFolder() / "NUL_.wav"), "a");
    Show("com1.MPG");
    EXPECT_EQ(player.FileName(), ScratchFolder() / "com1_.MPG");
}

TEST_F(MediaPresenter, BareNamesRefuseWhatIsNoFileName) {
    EXPECT_EQ(BareItemName("a\\b/c.wav"), "c.wav");
    EXPECT_EQ(BareItemName("song.wav"), "song.wav");
    // What remains after the last separator is nothing, "." or "..". None of these names a file,
    // so the function throws instead of returning a path to a folder.
    for (const char* refused : {"", "dir/", "dir\\.", "a/..", ".."}) {
        EXPECT_THROW(BareItemName(refused), QuizoraError) << refused;
    }
}

TEST_F(MediaPresenter, FullSizeViewOnlyWithAPicture) {
    // Two states without a picture are tried, before anything is shown and with a sound on screen;
    // neither may open a window.
    OpenPictureViewer(program);
    Show("song.wav");
    OpenPictureViewer(program);
    EXPECT_TRUE(windows.modals.empty());

    Show("diagram.png");
    OpenPictureViewer(program);
    // The whole list is compared, so the viewer must have been opened exactly once.
    EXPECT_EQ(windows.modals, (std::vector<ModalWindow>{ModalWindow::ImageViewer}));
}

}  // namespace
}  // namespace quizora

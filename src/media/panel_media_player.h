#pragma once

#include <wx/window.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "media/media_player.h"

namespace quizora {

// What the platform's players share: the state of the medium as the core
// sees it and the way it reports to the window. Every player behaves so:
// - Open returns only when the medium is ready and its length known;
// - Stop pauses and keeps the position, a seek halts playback;
// - at the end the position stays at the length, and a play from there
//   starts again from the beginning;
// - the notification runs, after the current event, when playback reaches
//   the end and after every stop or seek of an open medium.
// Video is drawn into the video panel of the media area.
class PanelMediaPlayer : public MediaPlayer {
public:
    explicit PanelMediaPlayer(wxWindow* videoPanel) : videoPanel_(videoPanel) {}
    PanelMediaPlayer(const PanelMediaPlayer&) = delete;
    PanelMediaPlayer& operator=(const PanelMediaPlayer&) = delete;

    // The window connects this to the core's mediaNotify.
    void SetNotify(std::function<void()> notify) { notify_ = std::move(notify); }

    void SetFileName(const std::filesystem::path& file) override { fileName_ = file; }
    const std::filesystem::path& FileName() const override { return fileName_; }
    bool IsOpen() const override { return open_; }
    int Length() const override { return length_; }
    void DisplayInVideoPanel() override;

    // Sizes the video to the video panel; the window calls it when the
    // panel changes size.
    virtual void FitToVideoPanel() = 0;

protected:
    // Throws QuizoraError unless FileName names a file.
    void RequireFile() const;
    // The medium is ready, at its start, `length` milliseconds long.
    void Opened(int length);
    // Forgets the medium; its reports still queued are dropped.
    void Forget();
    // Before a play: after the end, playback starts again from the
    // beginning. True when it does (the held position is then 0).
    bool RewindAfterEnd();
    // Playback halted at `position` (a stop or a seek); the window is told.
    void Halted(int position);
    // Playback reached the end; the window is told at once.
    void Finished();
    // Changes whenever a medium is forgotten: an Open that waits can tell
    // that a Close overtook it.
    unsigned Session() const { return session_; }

    wxWindow* videoPanel_;
    std::filesystem::path fileName_;
    int length_ = 0;
    bool open_ = false;
    bool playing_ = false;
    int heldPosition_ = 0;  // the position while not playing
    bool inVideoPanel_ = false;

private:
    void NotifyLater();

    std::function<void()> notify_;
    bool atEnd_ = false;
    // Counts the media opened and closed, so a notification of an earlier
    // medium is recognised.
    unsigned session_ = 0;
    // Gone with the player, so a notification still queued does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quizora

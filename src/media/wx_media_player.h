#pragma once

#include <wx/mediactrl.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "media/media_player.h"

namespace quizora {

// The media player over wxMediaCtrl (GStreamer on Linux), made to behave as
// the core expects of a player:
// - Open returns only when the medium is ready and its length known;
// - Stop pauses and keeps the position, a seek halts playback;
// - at the end the position stays at the length, and a play from there
//   starts again from the beginning;
// - the notification runs, after the current event, when playback reaches
//   the end and after every stop or seek of an open medium.
// The control is created on the first Open as a hidden child of the video
// panel; it is shown, filling the panel, once a medium displayed there plays.
class WxMediaPlayer : public MediaPlayer {
public:
    explicit WxMediaPlayer(wxWindow* videoPanel);
    ~WxMediaPlayer() override;
    WxMediaPlayer(const WxMediaPlayer&) = delete;
    WxMediaPlayer& operator=(const WxMediaPlayer&) = delete;

    // The window connects this to the core's mediaNotify.
    void SetNotify(std::function<void()> notify) { notify_ = std::move(notify); }
    // How long Open waits for a medium to become ready.
    void SetOpenTimeout(int milliseconds) { openTimeoutMs_ = milliseconds; }

    void SetFileName(const std::filesystem::path& file) override { fileName_ = file; }
    const std::filesystem::path& FileName() const override { return fileName_; }
    void Open() override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    void Play() override;
    void Stop() override;
    int Position() const override;
    void SetPosition(int milliseconds) override;
    int Length() const override { return length_; }
    void DisplayInVideoPanel() override;

    // Sizes the control to the video panel; the window calls it when the
    // panel changes size.
    void FitToVideoPanel();
    // The control, once made (window tests).
    wxMediaCtrl* Control() const { return control_; }

private:
    void CreateControl();
    void WaitUntilStopped();
    void NotifyLater();
    void Finished();

    wxWindow* videoPanel_;
    wxMediaCtrl* control_ = nullptr;
    std::filesystem::path fileName_;
    std::function<void()> notify_;
    int openTimeoutMs_ = 5000;
    int length_ = 0;
    bool open_ = false;
    bool playing_ = false;
    int heldPosition_ = 0;  // the position while not playing
    bool atEnd_ = false;
    bool inVideoPanel_ = false;
    // Counts Open and Close, so a notification of an earlier medium, or an
    // Open overtaken by a Close while it waits, is recognised.
    unsigned session_ = 0;
    // Gone with the player, so a notification still queued does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quizora

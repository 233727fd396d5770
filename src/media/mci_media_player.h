#pragma once

#include <wx/window.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "media/media_player.h"

namespace quizora {

// The media player of the Windows build, over the media control interface
// (the "mpegvideo" device, which plays sound and video through DirectShow).
// It behaves as WxMediaPlayer does:
// - Open returns with the medium ready and its length known;
// - Stop pauses and keeps the position, a seek halts playback;
// - at the end the position stays at the length, and a play from there
//   starts again from the beginning;
// - the notification runs, after the current event, when playback reaches
//   the end and after every stop or seek of an open medium.
// A play always starts "from" the held position, so the player never needs
// the device's own seek. Video is drawn into a child window of the video
// panel, shown once a medium displayed there plays.
class MciMediaPlayer : public MediaPlayer {
public:
    explicit MciMediaPlayer(wxWindow* videoPanel);
    ~MciMediaPlayer() override;
    MciMediaPlayer(const MciMediaPlayer&) = delete;
    MciMediaPlayer& operator=(const MciMediaPlayer&) = delete;

    // The window connects this to the core's mediaNotify.
    void SetNotify(std::function<void()> notify) { notify_ = std::move(notify); }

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

    // Sizes the video to the video panel; the window calls it when the panel
    // changes size.
    void FitToVideoPanel();
    // The window the video is drawn in, once made (window tests).
    wxWindow* Control() const { return surface_; }

private:
    void CreateSurface();
    void ShowSurface(bool show);
    // Sends one command to the open device; false when the device refuses.
    bool Send(const std::wstring& command, std::wstring* answer = nullptr) const;
    void NotifyLater();
    void Finished(unsigned deviceId);

    wxWindow* videoPanel_;
    wxWindow* surface_ = nullptr;
    std::filesystem::path fileName_;
    std::function<void()> notify_;
    std::wstring alias_;
    unsigned deviceId_ = 0;  // of the open medium; its reports carry it
    int length_ = 0;
    bool open_ = false;
    bool playing_ = false;
    int heldPosition_ = 0;  // the position while not playing
    bool atEnd_ = false;
    bool inVideoPanel_ = false;
    unsigned session_ = 0;  // counts Open and Close, for late notifications
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quizora

#pragma once

#include <string>

#include "media/panel_media_player.h"

namespace quizora {

// The media player of the Windows build, over the media control interface
// (the "mpegvideo" device, which plays sound and video through DirectShow).
// A play always starts "from" the held position, so the player never needs
// the device's own seek. Video is drawn into a child window of the video
// panel, shown once a medium displayed there plays.
class MciMediaPlayer : public PanelMediaPlayer {
public:
    explicit MciMediaPlayer(wxWindow* videoPanel);
    ~MciMediaPlayer() override;

    void Open() override;
    void Close() override;
    void Play() override;
    void Stop() override;
    int Position() const override;
    void SetPosition(int milliseconds) override;
    void FitToVideoPanel() override;

    // The window the video is drawn in, once made (window tests).
    wxWindow* Control() const { return surface_; }

private:
    void CreateSurface();
    void ShowSurface(bool show);
    // Sends one command to the open device; false when the device refuses.
    bool Send(const std::wstring& command, std::wstring* answer = nullptr) const;
    void PlayedToEnd(unsigned deviceId);

    wxWindow* surface_ = nullptr;
    std::wstring alias_;
    unsigned deviceId_ = 0;  // of the open medium; its reports carry it
};

}  // namespace quizora

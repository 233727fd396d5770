#pragma once

#include <wx/mediactrl.h>

#include "media/panel_media_player.h"

namespace quizora {

// The media player over wxMediaCtrl (GStreamer on Linux). The control is
// created on the first Open as a hidden child of the video panel; it is
// shown, filling the panel, once a medium displayed there plays.
class WxMediaPlayer : public PanelMediaPlayer {
public:
    using PanelMediaPlayer::PanelMediaPlayer;
    ~WxMediaPlayer() override;

    void Open() override;
    void Close() override;
    void Play() override;
    void Stop() override;
    int Position() const override;
    void SetPosition(int milliseconds) override;
    void FitToVideoPanel() override;

    // The control, once made (window tests).
    wxMediaCtrl* Control() const { return control_; }

private:
    void CreateControl();
    void WaitUntilStopped();

    wxMediaCtrl* control_ = nullptr;
};

}  // namespace quizora

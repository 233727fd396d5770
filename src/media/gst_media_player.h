#pragma once

#include "media/panel_media_player.h"

struct _GstBus;
struct _GstElement;
struct _GstMessage;

namespace quizora {

struct GStreamerLibrary;

// The media player of the Linux build: GStreamer's playbin, loaded with the
// first medium (see LoadGStreamer), drawing video into a child window of the
// video panel that is shown once a medium displayed there plays. The end of a
// medium comes from the pipeline's bus, dispatched by the toolkit's main loop
// like any other event of the window.
class GstMediaPlayer : public PanelMediaPlayer {
public:
    using PanelMediaPlayer::PanelMediaPlayer;
    ~GstMediaPlayer() override;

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
    // Loads the file into a new pipeline and waits until it is ready.
    void Load();
    void Seek(int milliseconds);
    void ReleasePipeline();
    // Redraws the last frame of a displayed medium that is not playing.
    void Expose();
    static int OnBusMessage(_GstBus* bus, _GstMessage* message, void* player);

    const GStreamerLibrary* gst_ = nullptr;
    wxWindow* surface_ = nullptr;
    _GstElement* pipeline_ = nullptr;
    _GstBus* bus_ = nullptr;
};

}  // namespace quizora

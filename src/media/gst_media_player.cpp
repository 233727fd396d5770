#include "media/gst_media_player.h"

#include <wx/dcclient.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "media/gstreamer_library.h"
#include "media/x11_video_window.h"
#include "package/quizora_error.h"

namespace quizora {
namespace {

using Clock = std::chrono::steady_clock;

// How long Open waits for a medium to become ready.
constexpr auto OpenTimeout = std::chrono::seconds(5);

// Lets the toolkit and the pipeline's reports run, holding back the
// student's clicks and keys until the wait is over.
void YieldWithoutInput() {
    wxEventLoopGuarantor loop;  // also before the program's main loop runs
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

int ToMilliseconds(gint64 nanoseconds) {
    return static_cast<int>(std::clamp<gint64>(nanoseconds / GST_MSECOND, 0, INT32_MAX));
}

}  // namespace

GstMediaPlayer::~GstMediaPlayer() {
    // The sink draws into the surface until the pipeline is gone.
    ReleasePipeline();
    if (surface_ != nullptr) surface_->Destroy();
}

void GstMediaPlayer::CreateSurface() {
    if (surface_ != nullptr) return;
    surface_ = new wxWindow(videoPanel_, wxID_ANY, wxPoint(0, 0), wxSize(0, 0));
    surface_->SetBackgroundColour(*wxBLACK);
    surface_->SetBackgroundStyle(wxBG_STYLE_PAINT);  // the video sink paints it
    surface_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC paint(surface_);
        Expose();
    });
    surface_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        // Gone with the panel: the sink must not draw into a window that no
        // longer exists.
        if (event.GetEventObject() == surface_) {
            ReleasePipeline();
            Forget();
            surface_ = nullptr;
        }
        event.Skip();
    });
    surface_->Hide();
}

void GstMediaPlayer::Open() {
    Close();
    RequireFile();
    gst_ = LoadGStreamer();
    if (gst_ == nullptr) throw QuizoraError("проигрыватель мультимедиа недоступен");
    CreateSurface();
    pipeline_ = gst_->elementFactoryMake("playbin", nullptr);
    if (pipeline_ == nullptr) throw QuizoraError("проигрыватель мультимедиа недоступен");
    try {
        Load();
    } catch (...) {
        ReleasePipeline();
        throw;
    }
}

void GstMediaPlayer::Load() {
    gchar* uri = gst_->filenameToUri(fileName_.c_str(), nullptr);
    if (uri == nullptr) throw QuizoraError("файл мультимедиа не открывается");
    gst_->setObjectArg(reinterpret_cast<GObject*>(pipeline_), "uri", uri);
    gst_->free(uri);
    if (const unsigned long window = NativeX11Window(surface_); window != 0) {
        gst_->setWindowHandle(reinterpret_cast<GstVideoOverlay*>(pipeline_), window);
    } else {
        // No X11 window to draw into: the sound of a video still plays,
        // rather than a video sink opening a window of its own.
        gst_->setObjectArg(reinterpret_cast<GObject*>(pipeline_), "flags", "audio+soft-volume");
    }
    bus_ = gst_->getBus(pipeline_);
    gst_->addBusWatch(bus_, &GstMediaPlayer::OnBusMessage, this);

    // The medium is ready once it has paused at its start (its first frame
    // drawn) with a known length.
    if (gst_->setState(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE)
        throw QuizoraError("файл мультимедиа не воспроизводится");
    const unsigned session = Session();
    const auto deadline = Clock::now() + OpenTimeout;
    gint64 duration = 0;
    while (true) {
        const GstStateChangeReturn state = gst_->getState(pipeline_, nullptr, nullptr, 20 * GST_MSECOND);
        if (state == GST_STATE_CHANGE_FAILURE) throw QuizoraError("файл мультимедиа не воспроизводится");
        if (state == GST_STATE_CHANGE_SUCCESS && gst_->queryDuration(pipeline_, GST_FORMAT_TIME, &duration) &&
            duration > 0)
            break;
        if (Clock::now() > deadline) throw QuizoraError("файл мультимедиа не открылся вовремя");
        YieldWithoutInput();
        if (session != Session() || pipeline_ == nullptr) throw QuizoraError("открытие файла мультимедиа прервано");
    }
    Opened(ToMilliseconds(duration));
}

void GstMediaPlayer::ReleasePipeline() {
    if (pipeline_ == nullptr) return;
    gst_->removeBusWatch(bus_);
    gst_->objectUnref(bus_);
    bus_ = nullptr;
    gst_->setState(pipeline_, GST_STATE_NULL);
    gst_->objectUnref(pipeline_);
    pipeline_ = nullptr;
}

void GstMediaPlayer::Close() {
    ReleasePipeline();
    if (surface_ != nullptr) surface_->Hide();
    Forget();
}

void GstMediaPlayer::Play() {
    if (!open_) return;
    if (RewindAfterEnd()) Seek(0);
    if (inVideoPanel_) {
        FitToVideoPanel();
        surface_->Show();
    }
    gst_->setState(pipeline_, GST_STATE_PLAYING);
    playing_ = true;
}

void GstMediaPlayer::Stop() {
    if (!open_) return;
    const int position = Position();
    gst_->setState(pipeline_, GST_STATE_PAUSED);
    Halted(position);
}

int GstMediaPlayer::Position() const {
    if (!open_) return 0;
    gint64 position = 0;
    if (!playing_ || !gst_->queryPosition(pipeline_, GST_FORMAT_TIME, &position)) return heldPosition_;
    return std::min(ToMilliseconds(position), length_);
}

void GstMediaPlayer::SetPosition(int milliseconds) {
    if (!open_) return;
    const int position = std::clamp(milliseconds, 0, length_);
    gst_->setState(pipeline_, GST_STATE_PAUSED);
    Seek(position);
    Halted(position);
}

void GstMediaPlayer::Seek(int milliseconds) {
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    gst_->seekSimple(pipeline_, GST_FORMAT_TIME, flags, gint64{milliseconds} * GST_MSECOND);
}

void GstMediaPlayer::FitToVideoPanel() {
    if (surface_ == nullptr) return;
    surface_->SetSize(wxRect(wxPoint(0, 0), videoPanel_->GetClientSize()));
    Expose();
}

void GstMediaPlayer::Expose() {
    if (open_ && !playing_ && inVideoPanel_) gst_->expose(reinterpret_cast<GstVideoOverlay*>(pipeline_));
}

int GstMediaPlayer::OnBusMessage(_GstBus*, _GstMessage* message, void* player) {
    // A medium that cannot go on ends as if it had played to the end.
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    if (type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR) static_cast<GstMediaPlayer*>(player)->Finished();
    return TRUE;  // keep watching
}

}  // namespace quizora

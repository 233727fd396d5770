#include "media/wx_media_player.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "package/quizora_error.h"

#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

namespace quizora {
namespace {

using Clock = std::chrono::steady_clock;

// How long Open waits for a medium to become ready.
constexpr auto OpenTimeout = std::chrono::seconds(5);

// Lets the toolkit and the media backend run, holding back the student's
// clicks and keys until the wait is over.
void YieldWithoutInput() {
    wxEventLoopGuarantor loop;  // also before the program's main loop runs
    wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_USER_INPUT);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

wxString PathToWx(const std::filesystem::path& path) {
#ifdef _WIN32
    return wxString(path.wstring());
#else
    const std::u8string utf8 = path.u8string();
    return wxString::FromUTF8(reinterpret_cast<const char*>(utf8.c_str()), utf8.size());
#endif
}

#if defined(__WXGTK__)
// Without a display of its own the KMS video sink probes for seconds before
// it gives up, and every video would wait for it. The player always draws
// into a window, so that sink is never wanted. Read once, when GStreamer starts.
void AvoidKmsVideoSink() {
    wxString ranks;
    wxGetEnv("GST_PLUGIN_FEATURE_RANK", &ranks);
    if (ranks.Contains("kmssink")) return;
    wxSetEnv("GST_PLUGIN_FEATURE_RANK", ranks.empty() ? wxString("kmssink:NONE") : ranks + ",kmssink:NONE");
}

// GStreamer draws a video into the control's native window only when that
// window exists before the medium is loaded; otherwise the video sink opens a
// window of its own. A hidden control (the first question is prepared before
// the testing window appears) has none, so it is made here.
void RealizeNativeWindow(wxWindow* window) {
    using RealizeFunction = void (*)(void*);
    static const auto realize = reinterpret_cast<RealizeFunction>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    if (realize != nullptr && window->m_wxwindow != nullptr) realize(window->m_wxwindow);
}
#endif

}  // namespace

WxMediaPlayer::~WxMediaPlayer() {
    if (control_ != nullptr) {
        control_->Stop();
        control_->Destroy();
    }
}

void WxMediaPlayer::CreateControl() {
    if (control_ != nullptr) return;
#if defined(__WXGTK__)
    AvoidKmsVideoSink();
#endif
    auto* control = new wxMediaCtrl();
    if (!control->Create(videoPanel_, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(0, 0))) {
        control->Destroy();
        throw QuizoraError("проигрыватель мультимедиа недоступен");
    }
    control->Hide();
    control->Bind(wxEVT_MEDIA_FINISHED, [this](wxMediaEvent&) { Finished(); });
    control_ = control;
}

// A medium that was playing or paused reports its stop a moment later; the
// next one must not take that report for its own.
void WxMediaPlayer::WaitUntilStopped() {
    control_->Stop();
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (control_->GetState() != wxMEDIASTATE_STOPPED && Clock::now() < deadline) YieldWithoutInput();
}

void WxMediaPlayer::Open() {
    Close();
    RequireFile();
    CreateControl();
#if defined(__WXGTK__)
    RealizeNativeWindow(control_);
#endif
    const unsigned session = Session();
    WaitUntilStopped();
    if (!control_->Load(PathToWx(fileName_))) throw QuizoraError("файл мультимедиа не открывается");

    // Loading goes on in the background. The medium is ready once it has
    // paused at its start with a known length; stopping after that pause
    // means it cannot be played.
    const auto deadline = Clock::now() + OpenTimeout;
    bool paused = false;
    while (true) {
        YieldWithoutInput();
        if (session != Session()) throw QuizoraError("открытие файла мультимедиа прервано");
        const wxMediaState state = control_->GetState();
        if (state == wxMEDIASTATE_PAUSED) paused = true;
        if (paused && state == wxMEDIASTATE_STOPPED) throw QuizoraError("файл мультимедиа не воспроизводится");
        if (paused && control_->Length() > 0) break;
        if (Clock::now() > deadline) {
            control_->Stop();
            throw QuizoraError("файл мультимедиа не открылся вовремя");
        }
    }
    Opened(static_cast<int>(std::min<wxFileOffset>(control_->Length(), INT32_MAX)));
}

void WxMediaPlayer::Close() {
    if (control_ != nullptr) {
        if (open_) control_->Stop();
        control_->Hide();
    }
    Forget();
}

void WxMediaPlayer::Play() {
    if (!open_) return;
    if (RewindAfterEnd()) control_->Seek(0);
    if (inVideoPanel_) {
        FitToVideoPanel();
        control_->Show();
    }
    control_->Play();
    playing_ = true;
}

void WxMediaPlayer::Stop() {
    if (!open_) return;
    const int position = Position();
    control_->Pause();
    Halted(position);
}

int WxMediaPlayer::Position() const {
    if (!open_) return 0;
    if (!playing_) return heldPosition_;
    return static_cast<int>(std::clamp<wxFileOffset>(control_->Tell(), 0, length_));
}

void WxMediaPlayer::SetPosition(int milliseconds) {
    if (!open_) return;
    const int position = std::clamp(milliseconds, 0, length_);
    control_->Pause();
    control_->Seek(position);
    Halted(position);
}

void WxMediaPlayer::FitToVideoPanel() {
    if (control_ != nullptr) control_->SetSize(wxRect(wxPoint(0, 0), videoPanel_->GetClientSize()));
}

}  // namespace quizora

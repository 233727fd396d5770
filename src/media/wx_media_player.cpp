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

WxMediaPlayer::WxMediaPlayer(wxWindow* videoPanel) : videoPanel_(videoPanel) {}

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
    std::error_code error;
    if (fileName_.empty() || !std::filesystem::is_regular_file(fileName_, error))
        throw QuizoraError("нет файла мультимедиа");
    CreateControl();
#if defined(__WXGTK__)
    RealizeNativeWindow(control_);
#endif
    const unsigned session = ++session_;
    WaitUntilStopped();
    if (!control_->Load(PathToWx(fileName_))) throw QuizoraError("файл мультимедиа не открывается");

    // Loading goes on in the background. GStreamer's medium is ready once it
    // has paused at its start with a known length, and stopping after that
    // pause means it cannot be played. The Windows player stays stopped
    // while it loads: there a known length alone tells the medium is ready.
    const auto deadline = Clock::now() + std::chrono::milliseconds(openTimeoutMs_);
#if defined(__WXGTK__)
    bool paused = false;
#else
    const bool paused = true;
#endif
    while (true) {
        YieldWithoutInput();
        if (session != session_) throw QuizoraError("открытие файла мультимедиа прервано");
#if defined(__WXGTK__)
        const wxMediaState state = control_->GetState();
        if (state == wxMEDIASTATE_PAUSED) paused = true;
        if (paused && state == wxMEDIASTATE_STOPPED) throw QuizoraError("файл мультимедиа не воспроизводится");
#endif
        if (paused && control_->Length() > 0) break;
        if (Clock::now() > deadline) {
            control_->Stop();
            throw QuizoraError("файл мультимедиа не открылся вовремя");
        }
    }
    length_ = static_cast<int>(std::min<wxFileOffset>(control_->Length(), INT32_MAX));
    heldPosition_ = 0;
    playing_ = false;
    atEnd_ = false;
    open_ = true;
}

void WxMediaPlayer::Close() {
    ++session_;
    if (control_ != nullptr) {
        if (open_) control_->Stop();
        control_->Hide();
    }
    open_ = false;
    playing_ = false;
    atEnd_ = false;
    inVideoPanel_ = false;
    length_ = 0;
    heldPosition_ = 0;
}

void WxMediaPlayer::Play() {
    if (!open_) return;
    // At the end of the medium a play starts again from the beginning.
    if (atEnd_ || heldPosition_ >= length_) {
        control_->Seek(0);
        heldPosition_ = 0;
    }
    atEnd_ = false;
    if (inVideoPanel_) {
        FitToVideoPanel();
        control_->Show();
    }
    control_->Play();
    playing_ = true;
}

void WxMediaPlayer::Stop() {
    if (!open_) return;
    heldPosition_ = Position();
    control_->Pause();
    playing_ = false;
    NotifyLater();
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
    heldPosition_ = position;
    playing_ = false;
    atEnd_ = false;
    NotifyLater();
}

void WxMediaPlayer::DisplayInVideoPanel() {
    if (!open_) return;
    inVideoPanel_ = true;
    FitToVideoPanel();
}

void WxMediaPlayer::FitToVideoPanel() {
    if (control_ != nullptr) control_->SetSize(wxRect(wxPoint(0, 0), videoPanel_->GetClientSize()));
}

void WxMediaPlayer::Finished() {
    if (!open_ || !playing_) return;
    playing_ = false;
    atEnd_ = true;
    heldPosition_ = length_;
    if (notify_) notify_();
}

// Reports to the window after the current event, as the end of a play does.
void WxMediaPlayer::NotifyLater() {
    const unsigned session = session_;
    const std::weak_ptr<bool> alive = alive_;
    control_->CallAfter([this, session, alive] {
        if (alive.expired() || session != session_ || !notify_) return;
        notify_();
    });
}

}  // namespace quizora

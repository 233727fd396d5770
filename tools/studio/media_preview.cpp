/*
 * Plays one sound or video inside a parent window, with a button that switches between playing and
 * stopping. Play loads the file into a media control made on first use and starts a three-second
 * watch. StartPlaying then runs either at once, when a length is already known, or from the loaded
 * event, and started_ lets just the first of the two through. Stopping, finishing and failing meet
 * in ShowStopped, which resets the button, the watch and the control; Refused then adds its
 * message. played_ outlives a stop and is cleared when SetMedium takes a different medium.
 */
#include "media_preview.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/mediactrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "wx_studio_text.h"

namespace quizora::studio {

namespace {

wxString PathToWx(const std::filesystem::path& path) {
#ifdef _WIN32
    return wxString(path.wstring());
#else
    const std::u8string utf8 = path.u8string();
    return wxString::FromUTF8(reinterpret_cast<const char*>(utf8.c_str()), utf8.size());
#endif
}

const char* PlayLabel(MediaKind kind) { return kind == MediaKind::Video ? "▶ Просмотреть" : "▶ Прослушать"; }

}  // namespace

MediaPreview::MediaPreview(wxWindow* parent, std::function<void()> relayout)
    : parent_(parent), relayout_(std::move(relayout)) {
    button_ = new wxButton(parent, wxID_ANY, U(PlayLabel(MediaKind::Sound)));
    button_->Hide();
    status_ = new wxStaticText(parent, wxID_ANY, "");
    status_->Hide();
    area_ = new wxBoxSizer(wxVERTICAL);
    area_->Add(status_, 0, wxTOP, parent->FromDIP(4));
    loadWatch_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (playing_ && !played_ && control_ != nullptr && control_->Length() <= 0) {
            // Refused only hides the control, so it is stopped here first.
            control_->Stop();
            Refused();
        }
    });
    button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (playing_) {
            Stop();
        } else {
            Play();
        }
    });
}

// The control's handlers hold a pointer to this object, so the control must go first. The button
// and the status text stay with the parent window.
MediaPreview::~MediaPreview() {
    loadWatch_.Stop();
    if (control_ != nullptr) {
        control_->Stop();
        control_->Destroy();
    }
}

void MediaPreview::SetMedium(const std::filesystem::path& file, MediaKind kind) {
    const bool playable = (kind == MediaKind::Sound || kind == MediaKind::Video) && std::filesystem::is_regular_file(file);
    // An unchanged medium returns early, so showing it again neither breaks off playback nor
    // clears played_. A file that has appeared or vanished on disk changes `playable` and passes.
    if (file == file_ && kind == kind_ && button_->IsShown() == playable) return;
    Stop();
    file_ = file;
    kind_ = kind;
    played_ = false;
    button_->SetLabel(U(PlayLabel(kind)));
    button_->SetToolTip(U(kind == MediaKind::Video ? "Просмотреть видео вопроса здесь" : "Прослушать звук вопроса здесь"));
    button_->Show(playable);
    status_->Hide();
    relayout_();
}

// On failure control_ stays null, so the next Play tries again.
bool MediaPreview::CreateControl() {
    if (control_ != nullptr) return true;
#if defined(__WXGTK__)
    // Without a display of its own the KMS video sink probes for seconds
    // before it gives up; a video here always draws into the form.
    wxString ranks;
    wxGetEnv("GST_PLUGIN_FEATURE_RANK", &ranks);
    // Ranks set by the user are kept: "a:NONE" becomes "a:NONE,kmssink:NONE", and an entry that
    // already names kmssink is left alone.
    if (!ranks.Contains("kmssink"))
        wxSetEnv("GST_PLUGIN_FEATURE_RANK", ranks.empty() ? wxString("kmssink:NONE") : ranks + ",kmssink:NONE");
#endif
    auto* control = new wxMediaCtrl();
    const wxSize size = parent_->FromDIP(wxSize(240, 180));
    if (!control->Create(parent_, wxID_ANY, wxEmptyString, wxDefaultPosition, size)) {
        control->Destroy();
        return false;
    }
    control->SetName(U("Проигрыватель медиафайла"));
    control->SetMinSize(size);
    control->Hide();
    area_->Add(control, 0, wxTOP, parent_->FromDIP(4));
    control->Bind(wxEVT_MEDIA_LOADED, [this](wxMediaEvent&) { StartPlaying(); });
    control->Bind(wxEVT_MEDIA_PLAY, [this](wxMediaEvent&) { played_ = true; });
    control->Bind(wxEVT_MEDIA_STATECHANGED, [this](wxMediaEvent&) {
        if (control_->GetState() == wxMEDIASTATE_PLAYING) played_ = true;
    });
    // Reaching the end counts as played even if no play event or playing state was seen before it.
    control->Bind(wxEVT_MEDIA_FINISHED, [this](wxMediaEvent&) {
        played_ = true;
        ShowStopped();
    });
    control_ = control;
    return true;
}

void MediaPreview::Play() {
    if (kind_ != MediaKind::Sound && kind_ != MediaKind::Video) return;
    // Errors of the media backend are told here, in the form, not in a
    // window of their own.
    wxLogNull quiet;
    if (!CreateControl() || !control_->Load(PathToWx(file_))) {
        Refused();
        return;
    }
    // Both flags must be set before the length check below, because StartPlaying does nothing
    // while playing_ is false or started_ is true.
    playing_ = true;
    started_ = false;
    loadWatch_.StartOnce(3000);
    control_->Show(kind_ == MediaKind::Video);
    button_->SetLabel(U("■ Остановить"));
    status_->SetLabel(U(kind_ == MediaKind::Video ? "Видео воспроизводится…" : "Звук воспроизводится…"));
    status_->Show();
    relayout_();
    // Some backends load at once and tell no one; the others report it.
    if (control_->Length() > 0) StartPlaying();
}

void MediaPreview::StartPlaying() {
    if (!playing_ || started_) return;
    started_ = true;
    if (!control_->Play()) {
        Refused();
    } else if (control_->GetState() == wxMEDIASTATE_PLAYING) {
        played_ = true;  // not every backend tells of it by an event
    }
}

// Does nothing when already stopped, so a message left by Refused stays visible.
void MediaPreview::Stop() {
    if (!playing_) return;
    if (control_ != nullptr) control_->Stop();
    ShowStopped();
}

void MediaPreview::ShowStopped() {
    playing_ = false;
    loadWatch_.Stop();
    button_->SetLabel(U(PlayLabel(kind_)));
    if (control_ != nullptr) control_->Hide();
    status_->Hide();
    relayout_();
}

// The message comes after ShowStopped, which hides the status text.
void MediaPreview::Refused() {
    ShowStopped();
    status_->SetLabel(U("Этот файл не удаётся воспроизвести на этом компьютере; "
                        "проверьте его в плеере (F5)."));
    status_->Show();
    relayout_();
}

}  // namespace quizora::studio

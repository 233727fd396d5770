#pragma once

#include <filesystem>
#include <functional>

#include <wx/timer.h>

#include "package/definition_keys.h"

class wxButton;
class wxMediaCtrl;
class wxSizer;
class wxStaticText;
class wxWindow;

namespace quizora::studio {

// Plays a question's sound or video inside the form, so the teacher hears
// or sees what the student will. The media control is made at the first
// play: a test without sound never pays for it.
class MediaPreview {
public:
    // The button goes beside the media field; Area() below it. `relayout`
    // fits the parent to what was shown or hidden.
    MediaPreview(wxWindow* parent, std::function<void()> relayout);
    ~MediaPreview();
    MediaPreview(const MediaPreview&) = delete;
    MediaPreview& operator=(const MediaPreview&) = delete;

    wxButton* Button() const { return button_; }
    wxSizer* Area() const { return area_; }

    // The medium to offer; a picture, nothing or a missing file hides the button.
    void SetMedium(const std::filesystem::path& file, MediaKind kind);
    void Play();
    void Stop();
    // Has the medium shown since the last SetMedium that it was playing.
    bool Played() const { return played_; }
    wxStaticText* Status() const { return status_; }

private:
    bool CreateControl();
    void StartPlaying();
    void ShowStopped();
    void Refused();

    wxWindow* parent_;
    std::function<void()> relayout_;
    wxButton* button_ = nullptr;
    wxStaticText* status_ = nullptr;
    wxSizer* area_ = nullptr;
    wxMediaCtrl* control_ = nullptr;
    std::filesystem::path file_;
    MediaKind kind_ = MediaKind::None;
    // Some media fail only after they were loaded, without a word from the
    // backend: one that has neither played nor shown a length by then is
    // taken as one that cannot be played.
    wxTimer loadWatch_;
    bool playing_ = false;
    bool started_ = false;  // Play was asked of the control
    bool played_ = false;
};

}  // namespace quizora::studio

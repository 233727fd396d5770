#pragma once

#include <wx/bmpbuttn.h>
#include <wx/generic/statbmpg.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <memory>

#include "media/platform_media_player.h"

namespace quizora {

class MediaContext;

// The media area of the testing window: the group `ImagePanel` with the
// picture, or the sound or video panel with the playback strip. It shows
// program.media and forwards its events to the core; its player
// becomes program.player for as long as the area exists.
class MediaArea : public wxPanel {
public:
    MediaArea(wxWindow* parent, MediaContext& context);
    ~MediaArea() override;

    // Makes the controls show program.media.
    void ShowModel();

    // Event handlers, as the controls call them.
    void PictureClick();
    void PlayClick();
    void PauseClick();
    void StopClick();
    void trackChange();
    void LengthTimerTick();
    void mediaNotify();

    wxStaticBox* ImagePanel = nullptr;
    wxGenericStaticBitmap* image = nullptr;
    wxPanel* VideoPanel = nullptr;
    wxStaticText* videoLabel = nullptr;
    wxPanel* AudioPanel = nullptr;
    wxStaticText* audioLabel = nullptr;
    wxPanel* MediaPanel = nullptr;
    wxBitmapButton* play = nullptr;
    wxBitmapButton* pause = nullptr;
    wxBitmapButton* stop = nullptr;
    wxSlider* Track = nullptr;
    wxTimer LengthTimer;
    std::unique_ptr<PlatformMediaPlayer> media;

private:
    void BuildControls();
    void BindEvents();
    void FillPictureArea();
    void KeepInstructionWhole();
    void ApplyPicture();

    MediaContext& context_;
    wxPanel* pictureArea_ = nullptr;
    wxString videoText_;  // the labels' texts before wrapping
    wxString audioText_;  // where image, VideoPanel and AudioPanel lie on top of each other
    int appliedPictureRevision_ = 0;
};

}  // namespace quizora

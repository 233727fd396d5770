#pragma once

#include <wx/dialog.h>
#include <wx/generic/statbmpg.h>

#include "platform/deferred_top_level.h"
#include "platform/model_window.h"

namespace quizora {

class MediaContext;

// ImageViewerWindow, the full-size view of the question's picture. Each time it is
// shown it decodes the picture anew, takes the picture's size and centres
// itself on the main window; closing it empties it. Its control is made when
// it is first shown.
class ImageViewerWindow : public DeferredDialog, public ModelWindow {
public:
    explicit ImageViewerWindow(MediaContext& context);

    void ShowModel() override {}
    // The window it is centred on (the personal-data window PersonalDataWindow).
    void SetMainWindow(wxWindow* mainWindow) { mainWindow_ = mainWindow; }

    bool Show(bool show = true) override;
    // Makes the picture control, once.
    void EnsureControls();
    void FormShow();
    void FormClose();

    wxGenericStaticBitmap* picture = nullptr;

private:
    MediaContext& context_;
    wxWindow* mainWindow_ = nullptr;
};

}  // namespace quizora

#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "platform/deferred_top_level.h"
#include "platform/screen_window.h"

namespace quizora {

class ResultsContext;

// Form7, the correct-answer viewer: the question, its correct answer and
// the explanation, each in a read-only box. Shown modally by the results
// window; reused for every protocol line. Its controls are made when it is
// first shown.
class Form7 : public DeferredDialog, public ScreenWindow {
public:
    explicit Form7(ResultsContext& program);

    void ApplyScreen() override;
    bool Show(bool show = true) override;
    // Makes the controls, once.
    void EnsureControls();

    void clClick();  // "Закрыть"

    wxTextCtrl* vopros = nullptr;
    wxTextCtrl* otvet = nullptr;
    wxTextCtrl* obver = nullptr;
    wxButton* cl = nullptr;

private:
    ResultsContext& program_;
};

}  // namespace quizora

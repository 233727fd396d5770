#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "platform/deferred_top_level.h"
#include "platform/model_window.h"

namespace quizora {

class ResultsContext;

// AnswerViewerWindow, the correct-answer viewer: the question, its correct answer and
// the explanation, each in a read-only box. Shown modally by the results
// window; reused for every protocol line. Its controls are made when it is
// first shown.
class AnswerViewerWindow : public DeferredDialog, public ModelWindow {
public:
    explicit AnswerViewerWindow(ResultsContext& context);

    void ShowModel() override;
    bool Show(bool show = true) override;
    // Makes the controls, once.
    void EnsureControls();

    void CloseClick();  // "Закрыть"

    wxTextCtrl* questionText = nullptr;
    wxTextCtrl* answerText = nullptr;
    wxTextCtrl* explanationText = nullptr;
    wxButton* closeButton = nullptr;

private:
    ResultsContext& context_;
};

}  // namespace quizora

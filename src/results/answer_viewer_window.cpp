/*
 * Shows context_.rightAnswer in three captioned read-only boxes. The first Show builds the
 * controls and fills them at once, because ShowModel does nothing until they exist; later calls to
 * ShowModel refresh the same controls. A non-null questionText is the sign that the controls are
 * made.
 */
#include "results/answer_viewer_window.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include <string>
#include <vector>

#include "package/cp1251_literal.h"
#include "platform/wx_text.h"
#include "results/results_context.h"

namespace quizora {
namespace {

// Line breaks go between entries only: two entries "a" and "b" give "a\nb", and an empty list
// gives empty text.
wxString JoinLines(const std::vector<std::string>& lines) {
    wxString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\n";
        text += ToWx(lines[i]);
    }
    return text;
}

// Leaving an equal text alone keeps the reader's scroll position and selection. ChangeValue,
// unlike SetValue, sends no text event.
void SetTextIfChanged(wxTextCtrl* box, const wxString& text) {
    if (box->GetValue() == text) return;
    box->ChangeValue(text);
    box->SetInsertionPoint(0);  // a new text is read from its start
}

}  // namespace

AnswerViewerWindow::AnswerViewerWindow(ResultsContext& context)
    : DeferredDialog(ToWx(W("Просмотр верного ответа")),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW),
      context_(context) {}

void AnswerViewerWindow::EnsureControls() {
    if (questionText != nullptr) return;
    // The window itself has to exist before child controls can be created in it.
    MakeWindow();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Each box in its group, so screen readers name it by the group's caption.
    const auto box = [&](const char* captionUtf8, int height) {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(captionUtf8));
        auto* text = new wxTextCtrl(group->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    FromDIP(wxSize(380, height)), wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
        group->Add(text, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(2)));
        // The height doubles as the sizer proportion, so spare height is shared 120:100:100:
        // enlarging the window by 320 pixels gives the question box about 120 of them.
        sizer->Add(group, wxSizerFlags(height).Expand().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(6)));
        return text;
    };
    questionText = box("Вопрос:", 120);
    answerText = box("Верный ответ:", 100);
    explanationText = box("Объяснение верного ответа:", 100);
    closeButton = new wxButton(this, wxID_ANY, ToWx(W("Закрыть")));
    sizer->Add(closeButton, wxSizerFlags().Right().Border(wxALL, FromDIP(6)));
    // Fitting also makes this size the window's minimum, and centring follows once the size is
    // known.
    SetSizerAndFit(sizer);
    SetEscapeId(closeButton->GetId());  // Esc closes the viewer as "Закрыть" does
    Centre();

    closeButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseClick(); });
}

void AnswerViewerWindow::CloseClick() {
    // EndModal is valid only during a modal show. Neither branch destroys the window, so its
    // controls remain for the next question.
    if (IsModal()) {
        EndModal(wxID_CLOSE);
    } else {
        Hide();
    }
}

bool AnswerViewerWindow::Show(bool show) {
    // Later shows skip this step and rely on ShowModel having been called for the current answer.
    if (show && questionText == nullptr) {
        EnsureControls();
        ShowModel();
    }
    return DeferredDialog::Show(show);
}

void AnswerViewerWindow::ShowModel() {
    if (questionText == nullptr) return;  // nothing shown yet: the screen is applied when it is
    const RightAnswer& shown = context_.rightAnswer;
    SetTextIfChanged(questionText, JoinLines(shown.questionText));
    SetTextIfChanged(answerText, JoinLines(shown.answer));
    SetTextIfChanged(explanationText, ToWx(shown.explanation));
    // With no explanation given the box is greyed out but still shows the placeholder text.
    if (explanationText->IsEnabled() != shown.explanationGiven) explanationText->Enable(shown.explanationGiven);
}

}  // namespace quizora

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

wxString JoinLines(const std::vector<std::string>& lines) {
    wxString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\n";
        text += ToWx(lines[i]);
    }
    return text;
}

void SetTextIfChanged(wxTextCtrl* box, const wxString& text) {
    if (box->GetValue() == text) return;
    box->ChangeValue(text);
    box->SetInsertionPoint(0);  // a new text is read from its start
}

}  // namespace

Form7::Form7(ResultsContext& program)
    : DeferredDialog(ToWx(W("Просмотр верного ответа")),
                     wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW),
      program_(program) {}

void Form7::EnsureControls() {
    if (vopros != nullptr) return;
    MakeWindow();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Each box in its group, so screen readers name it by the group's caption.
    const auto box = [&](const char* captionUtf8, int height) {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8(captionUtf8));
        auto* text = new wxTextCtrl(group->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                    FromDIP(wxSize(380, height)), wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
        group->Add(text, wxSizerFlags(1).Expand().Border(wxALL, FromDIP(2)));
        sizer->Add(group, wxSizerFlags(height).Expand().Border(wxLEFT | wxRIGHT | wxTOP, FromDIP(6)));
        return text;
    };
    vopros = box("Вопрос:", 120);
    otvet = box("Верный ответ:", 100);
    obver = box("Объяснение верного ответа:", 100);
    cl = new wxButton(this, wxID_ANY, ToWx(W("Закрыть")));
    sizer->Add(cl, wxSizerFlags().Right().Border(wxALL, FromDIP(6)));
    SetSizerAndFit(sizer);
    SetEscapeId(cl->GetId());  // Esc closes the viewer as "Закрыть" does
    Centre();

    cl->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { clClick(); });
}

void Form7::clClick() {
    if (IsModal()) {
        EndModal(wxID_CLOSE);
    } else {
        Hide();
    }
}

bool Form7::Show(bool show) {
    if (show && vopros == nullptr) {
        EnsureControls();
        ApplyScreen();
    }
    return DeferredDialog::Show(show);
}

void Form7::ApplyScreen() {
    if (vopros == nullptr) return;  // nothing shown yet: the screen is applied when it is
    const RightAnswer& shown = program_.rightAnswer;
    SetTextIfChanged(vopros, JoinLines(shown.questionText));
    SetTextIfChanged(otvet, JoinLines(shown.answer));
    SetTextIfChanged(obver, ToWx(shown.explanation));
    if (obver->IsEnabled() != shown.explanationGiven) obver->Enable(shown.explanationGiven);
}

}  // namespace quizora

#include "start/personal_data_window.h"

#include <wx/dcclient.h>
#include <wx/statbox.h>
#include <wx/statline.h>

#include <algorithm>
#include <utility>

#include "package/cp1251_literal.h"
#include "platform/ui_handler.h"
#include "platform/wx_fit.h"
#include "platform/wx_text.h"
#include "testing/exit_flow.h"
#include "start/personal_data.h"
#include "start/start_context.h"
#include "start/start_press.h"

namespace quizora {
namespace {

// Places of the design, in pixels at 96 DPI.
constexpr int GroupBoxLeft = 8, GroupBoxTop = 64;

}  // namespace

PersonalDataWindow::PersonalDataWindow(StartContext& context)
    : wxFrame(nullptr, wxID_ANY, ToWx(W("Ввод персональных данных")), wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      startTimer(this),
      context_(context) {
    background_ = new wxPanel(this);

    // The label at the top takes the lines its text needs in the desktop's
    // font; everything below moves down by what it needs beyond the design.
    auto* panel1 = new wxPanel(background_, wxID_ANY, wxPoint(0, 0), FromDIP(wxSize(430, 49)));
    // The strip is painted white by hand: a background colour is a style
    // sheet for GTK, parsed for the strip and again for the label on it.
    panel1->SetBackgroundStyle(wxBG_STYLE_PAINT);
    panel1->Bind(wxEVT_PAINT, [panel1](wxPaintEvent&) {
        wxPaintDC dc(panel1);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    });
    // The labels are sized here from their texts rather than by the toolkit,
    // which would lay each text out once more for every change.
    instruction = new wxStaticText(panel1, wxID_ANY,
                              ToWx(W("Укажите ваши персональные данные и нажмите кнопку \"Начать тестирование\".")),
                              FromDIP(wxPoint(5, 5)), FromDIP(wxSize(420, 39)), wxST_NO_AUTORESIZE);
    below_ = FitWrappedLabel(instruction, FromDIP(420), FromDIP(39)) - FromDIP(39);
    panel1->SetSize(FromDIP(430), FromDIP(49) + below_);

    new wxStaticBox(background_, wxID_ANY, wxEmptyString, DesignPosition(GroupBoxLeft, GroupBoxTop),
                    FromDIP(wxSize(417, 145)));
    // Each field follows its label, so screen readers link the two.
    fullNameCaption = new wxStaticText(background_, wxID_ANY, wxEmptyString, FieldPosition(10, 51), wxSize(0, 0),
                             wxST_NO_AUTORESIZE);
    const wxFont bold = fullNameCaption->GetFont().Bold();
    fullNameCaption->SetFont(bold);
    fullNameEntry = new wxTextCtrl(background_, wxID_ANY, wxEmptyString, FieldPosition(64, 48), FromDIP(wxSize(337, 21)));
    groupCaption = new wxStaticText(background_, wxID_ANY, wxEmptyString, FieldPosition(9, 83), wxSize(0, 0),
                             wxST_NO_AUTORESIZE);
    groupCaption->SetFont(bold);
    groupEntry = new wxTextCtrl(background_, wxID_ANY, wxEmptyString, FieldPosition(64, 80), FromDIP(wxSize(337, 21)));

    new wxStaticLine(background_, wxID_ANY, DesignPosition(6, 224), FromDIP(wxSize(418, 2)));
    // The buttons keep the design's sizes unless their texts need more (not
    // the toolkit's standard button size, which would widen "?" fourfold).
    exitButton = new wxButton(background_, wxID_ANY, ToWx(W("Выйти")), DesignPosition(4, 240), FromDIP(wxSize(69, 25)),
                           wxBU_EXACTFIT);
    aboutButton = new wxButton(background_, wxID_ANY, "?", DesignPosition(80, 240), FromDIP(wxSize(41, 25)),
                           wxBU_EXACTFIT);
    startButton = new wxButton(background_, wxID_ANY, ToWx(W("Начать тестирование")), DesignPosition(304, 240),
                           FromDIP(wxSize(123, 25)), wxBU_EXACTFIT);
    // A theme with wider letters or more padding than the design's gets
    // larger buttons; the start button still ends at the design's right edge.
    FitButton(exitButton);
    FitButton(aboutButton);
    FitButton(startButton, true);
    const int gap = FromDIP(80 - (4 + 69));  // the design's gap between "Выйти" and "?"
    aboutButton->Move(std::max(aboutButton->GetPosition().x, exitButton->GetRect().GetRight() + 1 + gap), aboutButton->GetPosition().y);

    int bottom = 0;
    for (wxButton* button : {startButton, exitButton, aboutButton}) bottom = std::max(bottom, button->GetRect().GetBottom() + 1);
    SetClientSize(FromDIP(430), std::max(FromDIP(270) + below_, bottom + FromDIP(5)));
    Centre();

    // A pasted text keeps its first line only, and the field shows what it keeps.
    const auto keepFirstLine = [](wxTextCtrl* field, auto enter) {
        field->Bind(wxEVT_TEXT, [field, enter](wxCommandEvent&) {
            const std::string typed = FromWx(field->GetValue());
            const std::string kept = SingleLineEntry(typed);
            enter(kept);
            if (kept.size() != typed.size()) {
                field->ChangeValue(ToWx(kept));
                field->SetInsertionPointEnd();
            }
        });
    };
    keepFirstLine(fullNameEntry, [this](const std::string& text) { context_.attempt.EnterFullName(text); });
    keepFirstLine(groupEntry, [this](const std::string& text) { context_.attempt.EnterGroup(text); });
    startButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartClick(); });
    exitButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExitClick(); });
    aboutButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AboutClick(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { StartTimerTick(); }, startTimer.GetId());
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive()) FormActivate();
        event.Skip();
    });
    // The close box does nothing: only "Выйти" leaves.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto()) event.Veto();
    });

    FormCreate();
    startTimer.StartOnce(1);
}

PersonalDataWindow::~PersonalDataWindow() { startTimer.Stop(); }

wxPoint PersonalDataWindow::DesignPosition(int left, int top) const { return FromDIP(wxPoint(left, top)) + wxPoint(0, below_); }

wxPoint PersonalDataWindow::FieldPosition(int left, int top) const {
    return DesignPosition(GroupBoxLeft + left, GroupBoxTop + top);
}

void PersonalDataWindow::FormCreate() {
    RunHandler(context_.windows, [&] {
        PersonalDataCreate(context_, [this](const std::string& caption) {
            // Measured in the bold label font, as design pixels.
            return ToDIP(fullNameCaption->GetTextExtent(ToWx(caption)).GetWidth());
        });
    });
}

void PersonalDataWindow::FormActivate() { context_.platform.HideTaskbarWindow(); }

void PersonalDataWindow::StartTimerTick() {
    RunHandler(context_.windows, [&] { PersonalDataTimer(context_); });
}

void PersonalDataWindow::StartClick() {
    RunHandler(context_.windows, [&] { StartPress(context_); });
}

void PersonalDataWindow::ExitClick() {
    RunHandler(context_.windows, [&] { ConfirmExit(context_); });
}

void PersonalDataWindow::AboutClick() { context_.windows.ShowModal(ModalWindow::About); }

void PersonalDataWindow::ShowModel() {
    const PersonalDataForm& form = context_.personalData;
    const StudentDetails& student = context_.attempt.Student();
    const wxString caption1 = ToWx(ShownCaption(student.fullNameCaption)), caption2 = ToWx(ShownCaption(student.groupCaption));
    for (auto [label, caption] : {std::pair{fullNameCaption, caption1}, std::pair{groupCaption, caption2}}) {
        if (label->GetLabel() == caption) continue;
        label->SetLabel(caption);
        // The label takes the size of its new text in its own bold font.
        label->SetSize(label->GetTextExtent(caption));
    }
    fullNameEntry->SetSize(wxRect(FieldPosition(form.fullName.left, 48), FromDIP(wxSize(form.fullName.width, 21))));
    groupEntry->SetSize(wxRect(FieldPosition(form.group.left, 80), FromDIP(wxSize(form.group.width, 21))));
    if (FromWx(fullNameEntry->GetValue()) != student.fullName) fullNameEntry->ChangeValue(ToWx(student.fullName));
    if (FromWx(groupEntry->GetValue()) != student.group) groupEntry->ChangeValue(ToWx(student.group));
    if (form.startTimerRunning != startTimer.IsRunning()) {
        if (form.startTimerRunning) {
            startTimer.StartOnce(1);
        } else {
            startTimer.Stop();
        }
    }
    if (IsShown() != form.shown) {
        Show(form.shown);
        // Typing starts in the first field, whatever a window manager
        // would focus on its own.
        if (form.shown) fullNameEntry->SetFocus();
    }
}

}  // namespace quizora

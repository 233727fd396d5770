#include "start/password_windows.h"

#include "package/cp1251.h"
#include "platform/ui_handler.h"
#include "platform/wx_password_field.h"
#include "platform/wx_text.h"
#include "start/personal_data.h"
#include "start/program.h"

namespace quizora {

PasswordWindow::PasswordWindow(Program& program, PasswordScreen& screen, const char* captionUtf8,
                               const char* promptUtf8, int width, int height)
    : wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(captionUtf8), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      program_(program),
      screen_(screen) {
    Label6 = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(promptUtf8), FromDIP(wxPoint(3, 3)),
                              FromDIP(wxSize(width - 1, 17)));
    Label6->Wrap(FromDIP(width - 1));
    pass = new wxTextCtrl(this, wxID_ANY, wxEmptyString, FromDIP(wxPoint(3, 24)), FromDIP(wxSize(width - 9, 21)),
                          wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    ShowPasswordAsAsterisks(pass);
    Button1 = new wxButton(this, wxID_ANY, ToWx(cp1251::FromUtf8("Принять")), FromDIP(wxPoint(width - 78, 48)),
                           FromDIP(wxSize(75, 25)));
    SetClientSize(FromDIP(wxSize(width, height)));

    pass->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { screen_.pass = FromWx(pass->GetValue()); });
    pass->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Button1Click(); });
    pass->Bind(wxEVT_KEY_DOWN, &PasswordWindow::passKeyDown, this);
    Button1->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Button1Click(); });
}

void PasswordWindow::passKeyDown(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        Button1Click();
        return;
    }
    event.Skip();
}

void PasswordWindow::ApplyScreen() {
    if (FromWx(pass->GetValue()) != screen_.pass) pass->ChangeValue(ToWx(screen_.pass));
    if (IsShown() == screen_.visible) return;
    if (!screen_.visible && IsModal()) {
        EndModal(wxID_CANCEL);
    } else if (!screen_.visible) {
        Hide();
    } else if (!IsModal()) {
        Show();
        pass->SetFocus();
    }
}

Form9::Form9(Program& program)
    : PasswordWindow(program, program.form9, "Блокировка паролем",
                     "Введите пароль для того чтобы начать тестирование:", 287, 77) {
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { FormClose(); });
}

void Form9::Button1Click() {
    RunHandler(program_, [&] { StartPasswordAccept(program_); });
}

void Form9::FormClose() {
    RunHandler(program_, [&] { StartPasswordClose(program_); });
}

Form6::Form6(Program& program)
    : PasswordWindow(program, program.form6, "Выход из программы", "Введите пароль для выхода из программы:", 230, 78) {
    Centre();
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive()) FormActivate();
        event.Skip();
    });
    // Closing with the close box is a wrong password: the window only closes.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        program_.form6.visible = false;
        program_.windows.Refresh();
    });
}

void Form6::Button1Click() {
    RunHandler(program_, [&] { ExitPasswordAccept(program_); });
}

void Form6::FormActivate() { program_.platform.HideTaskbarWindow(); }

}  // namespace quizora

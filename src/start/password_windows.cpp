/*
 * Asks for the start or the exit password through one shared base window. Typed text goes at once
 * into the PasswordPrompt, and accepting runs a handler that compares that copy, not the field.
 * The handlers show or close a window by changing the prompt's shown flag, and ShowModel then
 * brings the real window into line with it.
 */
#include "start/password_windows.h"

#include <algorithm>

#include "package/cp1251.h"
#include "platform/ui_handler.h"
#include "platform/wx_fit.h"
#include "platform/wx_password_field.h"
#include "platform/wx_text.h"
#include "start/personal_data.h"
#include "start/start_context.h"

namespace quizora {

// The caption is converted here, but promptUtf8 is kept as a bare pointer until the controls are
// made, so it must live that long; the string literals passed below do.
PasswordWindow::PasswordWindow(StartContext& context, PasswordPrompt& prompt, const char* captionUtf8,
                               const char* promptUtf8, int width, int height, Place place)
    : DeferredDialog(wxString::FromUTF8(captionUtf8), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      context_(context),
      prompt_(prompt),
      promptUtf8_(promptUtf8),
      width_(width),
      height_(height),
      place_(place) {}

void PasswordWindow::EnsureControls() {
    // passwordEntry doubles as the mark that the controls exist.
    if (passwordEntry != nullptr) return;
    MakeWindow();
    // The design's width, or more when the caption needs it. The label
    // wraps inside the window and takes as many lines as its text needs
    // here; what lies below it moves down by as much.
    const int clientWidth = std::max(FromDIP(width_), CaptionClientWidth(*this));
    const int margin = FromDIP(3);
    promptLabel = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(promptUtf8_), wxPoint(margin, margin));
    // How far the label outgrows the design's 17 pixels. At 96 DPI a label 34 high gives 17: the
    // field moves from 24 to 41 and the button from 48 to 65.
    const int below = FitWrappedLabel(promptLabel, clientWidth - 2 * margin, FromDIP(17)) - FromDIP(17);
    passwordEntry = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxPoint(margin, FromDIP(24) + below),
                          wxSize(clientWidth - FromDIP(9), FromDIP(21)), wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    ShowPasswordAsAsterisks(passwordEntry);
    acceptButton = new wxButton(this, wxID_ANY, ToWx(cp1251::FromUtf8("Принять")),
                           wxPoint(clientWidth - FromDIP(78), FromDIP(48) + below), FromDIP(wxSize(75, 25)),
                           wxBU_EXACTFIT);
    FitButton(acceptButton, true);
    // The second height wins when the fitted button is taller than the design's. With a design
    // height of 77, below at 17 and a button 25 high, the two are 94 and 93, so 94 is used.
    SetClientSize(clientWidth, std::max(FromDIP(height_) + below, acceptButton->GetRect().GetBottom() + 1 + margin));
    if (place_ == Place::Centred) Centre();

    passwordEntry->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { prompt_.typed = FromWx(passwordEntry->GetValue()); });
    passwordEntry->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { AcceptClick(); });
    passwordEntry->Bind(wxEVT_KEY_DOWN, &PasswordWindow::PasswordKeyDown, this);
    acceptButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AcceptClick(); });
}

void PasswordWindow::PasswordKeyDown(wxKeyEvent& event) {
    // Returning without Skip consumes the key, so one press of Enter does not accept a second time
    // through wxEVT_TEXT_ENTER. Other keys must be skipped, or nothing could be typed.
    if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
        AcceptClick();
        return;
    }
    event.Skip();
}

bool PasswordWindow::Show(bool show) {
    if (show) EnsureControls();
    return DeferredDialog::Show(show);
}

void PasswordWindow::ShowModel() {
    // A window never shown has nothing to show.
    if (passwordEntry == nullptr && !prompt_.shown) return;
    EnsureControls();
    // Written only when different, so the caret stays put while the student types. ChangeValue
    // sends no wxEVT_TEXT, so the prompt is not written back from here.
    if (FromWx(passwordEntry->GetValue()) != prompt_.typed) passwordEntry->ChangeValue(ToWx(prompt_.typed));
    if (IsShown() == prompt_.shown) return;
    // A modal window has to leave its own event loop, which EndModal does. The wxID_CANCEL result
    // says nothing about whether the password was right.
    if (!prompt_.shown && IsModal()) {
        EndModal(wxID_CANCEL);
    } else if (!prompt_.shown) {
        Hide();
    } else if (!IsModal()) {
        Show();
        passwordEntry->SetFocus();
    }
}

StartPasswordWindow::StartPasswordWindow(StartContext& context)
    : PasswordWindow(context, context.startPassword, "Блокировка паролем",
                     "Введите пароль для того чтобы начать тестирование:", 287, 77, Place::Default) {
    // The close event is not skipped, so the default closing does not run and StartPasswordClose
    // decides what happens.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { FormClose(); });
}

void StartPasswordWindow::AcceptClick() {
    RunHandler(context_.windows, [&] { StartPasswordAccept(context_); });
}

void StartPasswordWindow::FormClose() {
    RunHandler(context_.windows, [&] { StartPasswordClose(context_); });
}

ExitPasswordWindow::ExitPasswordWindow(StartContext& context)
    : PasswordWindow(context, context.exitPassword, "Выход из программы", "Введите пароль для выхода из программы:", 230, 78,
                     Place::Centred) {
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive()) FormActivate();
        event.Skip();
    });
    // Closing with the close box is a wrong password: the window only closes.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        // Only the flag changes here; ShowModel is what takes the window off the screen.
        context_.exitPassword.shown = false;
        context_.windows.Refresh();
    });
}

void ExitPasswordWindow::AcceptClick() {
    RunHandler(context_.windows, [&] { ExitPasswordAccept(context_); });
}

void ExitPasswordWindow::FormActivate() { context_.platform.HideTaskbarWindow(); }

}  // namespace quizora

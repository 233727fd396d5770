#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/deferred_top_level.h"
#include "platform/model_window.h"

namespace quizora {

class StartContext;
struct PasswordPrompt;

// The small window that asks for a password: a label, a field that shows
// "*" for every character, and "Принять". Enter in the field accepts. The
// controls are made when the window is first shown.
class PasswordWindow : public DeferredDialog, public ModelWindow {
public:
    void ShowModel() override;
    bool Show(bool show = true) override;
    // Makes the controls, once.
    void EnsureControls();

    void PasswordKeyDown(wxKeyEvent& event);
    virtual void AcceptClick() = 0;

    wxStaticText* promptLabel = nullptr;
    wxTextCtrl* passwordEntry = nullptr;
    wxButton* acceptButton = nullptr;

protected:
    enum class Place { Default, Centred };
    PasswordWindow(StartContext& context, PasswordPrompt& prompt, const char* captionUtf8, const char* promptUtf8,
                   int width, int height, Place place);

    StartContext& context_;
    PasswordPrompt& prompt_;

private:
    const char* promptUtf8_;
    int width_, height_;
    Place place_;
};

// StartPasswordWindow: the start password. Closing it in any way ends the program.
class StartPasswordWindow : public PasswordWindow {
public:
    explicit StartPasswordWindow(StartContext& context);
    void AcceptClick() override;
    void FormClose();
};

// ExitPasswordWindow: the exit password, shown modally by every exit.
class ExitPasswordWindow : public PasswordWindow {
public:
    explicit ExitPasswordWindow(StartContext& context);
    void AcceptClick() override;
    void FormActivate();
};

}  // namespace quizora

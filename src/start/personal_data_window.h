#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "platform/model_window.h"

namespace quizora {

class StartContext;

// PersonalDataWindow, the personal-data window and the program's main window.
class PersonalDataWindow : public wxFrame, public ModelWindow {
public:
    explicit PersonalDataWindow(StartContext& context);
    ~PersonalDataWindow() override;

    void ShowModel() override;

    // Handlers, as the window's events call them.
    void FormCreate();
    void FormActivate();
    void StartTimerTick();
    void StartClick();
    void ExitClick();
    void AboutClick();

    wxStaticText* instruction = nullptr;
    wxStaticText* fullNameCaption = nullptr;
    wxTextCtrl* fullNameEntry = nullptr;
    wxStaticText* groupCaption = nullptr;
    wxTextCtrl* groupEntry = nullptr;
    wxButton* startButton = nullptr;
    wxButton* exitButton = nullptr;
    wxButton* aboutButton = nullptr;
    wxTimer startTimer;

private:
    // A place of the design, below the top label moved down by `below_`.
    wxPoint DesignPosition(int left, int top) const;
    wxPoint FieldPosition(int left, int top) const;  // inside the group box

    StartContext& context_;
    wxPanel* background_ = nullptr;
    int below_ = 0;  // what the top label needs beyond the design's height
};

}  // namespace quizora

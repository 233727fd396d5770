#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "platform/screen_window.h"

namespace quizora {

class StartContext;

// Form2, the personal-data window and the program's main window.
class Form2 : public wxFrame, public ScreenWindow {
public:
    explicit Form2(StartContext& program);
    ~Form2() override;

    void ApplyScreen() override;

    // Handlers, as the window's events call them.
    void FormCreate();
    void FormActivate();
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    wxStaticText* Label6 = nullptr;
    wxStaticText* pole1 = nullptr;
    wxTextCtrl* fio = nullptr;
    wxStaticText* pole2 = nullptr;
    wxTextCtrl* group = nullptr;
    wxButton* Button1 = nullptr;
    wxButton* Button2 = nullptr;
    wxButton* Button3 = nullptr;
    wxTimer Timer1;

private:
    // A place of the design, below the top label moved down by `below_`.
    wxPoint DesignPosition(int left, int top) const;
    wxPoint FieldPosition(int left, int top) const;  // inside the group box

    StartContext& program_;
    wxPanel* background_ = nullptr;
    int below_ = 0;  // what the top label needs beyond the design's height
};

}  // namespace quizora

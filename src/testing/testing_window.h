#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <string>

#include "media/deferred_media_player.h"
#include "platform/deferred_top_level.h"
#include "platform/screen_window.h"
#include "testing/attempt.h"

namespace quizora {

class MediaArea;
class AttemptContext;

// Form3, the testing window: one question at a time with its answer area,
// media, time display and the Next, Back and Exit buttons. Created hidden
// and empty; its controls are made when it is first shown or its player is
// first used (both happen at the start press, which fills and shows it), so
// the program's start does not wait for them.
class Form3 : public DeferredFrame, public ScreenWindow {
public:
    explicit Form3(AttemptContext& program);
    ~Form3() override;

    void ApplyScreen() override;
    // Makes the controls, once.
    void EnsureControls();

    // Handlers, as the window's events call them.
    void FormActivate();
    void Button1Click();  // Next
    void BackClick();
    void ExitButtonClick();
    void upClick();
    void downClick();
    void VariantyKeyDown(wxKeyEvent& event);
    void otvetKeyDown(wxKeyEvent& event);
    void TimerTimer();
    void TimervTimer();

    wxStaticText* Label1 = nullptr;
    wxStaticText* NumberNow = nullptr;
    wxStaticText* Label2 = nullptr;
    wxStaticText* AllNumber = nullptr;
    wxStaticText* Label3 = nullptr;
    wxStaticText* ttt = nullptr;
    wxTextCtrl* vopros = nullptr;
    MediaArea* mediaArea = nullptr;  // the group `ImagePanel` with picture, sound or video
    wxPanel* vybor = nullptr;
    wxCheckListBox* Varianty = nullptr;
    wxPanel* keyboard = nullptr;
    wxTextCtrl* otvet = nullptr;
    wxPanel* posl = nullptr;
    wxListBox* list = nullptr;
    wxPanel* ud = nullptr;
    wxBitmapButton* up = nullptr;
    wxBitmapButton* down = nullptr;
    wxButton* Next = nullptr;
    wxButton* ExitButton = nullptr;
    wxButton* Back = nullptr;
    wxTimer Timer;   // the overall limit
    wxTimer Timerv;  // the per-question limit

private:
    void BuildControls();
    void BindEvents();
    void ApplyQuestion(const Attempt& attempt);
    void ApplyAnswerControls(const Attempt& attempt);
    void ApplyVariantTexts(const Attempt& attempt);
    void ApplyTimers(const Attempt& attempt);
    void ApplyFont(const FontSettings& font);
    void ApplyFocus();

    AttemptContext& program_;
    DeferredMediaPlayer deferredPlayer_;  // the core's player until the controls exist
    wxPanel* background_ = nullptr;
    FontSettings appliedFont_;
    int timedLimit_ = 0;  // the start of a question's limit that Timerv counts
    bool variantyButtonDown_ = false;
};

}  // namespace quizora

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

#include <cstdint>
#include <optional>
#include <string>

#include "media/deferred_media_player.h"
#include "platform/deferred_top_level.h"
#include "platform/model_window.h"
#include "testing/attempt.h"

namespace quizora {

class MediaArea;
class AttemptContext;

// TestingWindow, the testing window: one question at a time with its answer area,
// media, time display and the Next, Back and Exit buttons. Created hidden
// and empty; its controls are made when it is first shown or its player is
// first used (both happen at the start press, which fills and shows it), so
// the program's start does not wait for them.
class TestingWindow : public DeferredFrame, public ModelWindow {
public:
    explicit TestingWindow(AttemptContext& context);
    ~TestingWindow() override;

    void ShowModel() override;
    // Makes the controls, once.
    void EnsureControls();

    // Handlers, as the window's events call them.
    void FormActivate();
    void NextClick();  // Next
    void BackClick();
    void ExitClick();
    void UpClick();
    void DownClick();
    void VariantListKeyDown(wxKeyEvent& event);
    void TypedAnswerKeyDown(wxKeyEvent& event);
    void OverallTimerTick();
    void QuestionTimerTick();

    wxStaticText* numberLabel = nullptr;
    wxStaticText* questionNumber = nullptr;
    wxStaticText* ofLabel = nullptr;
    wxStaticText* questionCount = nullptr;
    wxStaticText* timeCaption = nullptr;
    wxStaticText* timeLeft = nullptr;
    wxTextCtrl* questionText = nullptr;
    MediaArea* mediaArea = nullptr;  // the group `ImagePanel` with picture, sound or video
    wxPanel* checkListArea = nullptr;
    wxCheckListBox* variantList = nullptr;
    wxPanel* typedArea = nullptr;
    wxTextCtrl* typedAnswer = nullptr;
    wxPanel* orderArea = nullptr;
    wxListBox* orderList = nullptr;
    wxPanel* arrowPanel = nullptr;
    wxBitmapButton* upButton = nullptr;
    wxBitmapButton* downButton = nullptr;
    wxButton* nextButton = nullptr;
    wxButton* exitButton = nullptr;
    wxButton* backButton = nullptr;
    wxTimer overallTimer;   // the overall limit
    wxTimer questionTimer;  // the per-question limit

private:
    void BuildControls();
    void BindEvents();
    void ApplyQuestion(const Attempt& attempt);
    void ApplyAnswerControls(const Attempt& attempt);
    void ApplyVariantTexts(const Attempt& attempt);
    void ApplyTimers(const Attempt& attempt);
    void ApplyFont(const FontSettings& font);
    void ApplyFocus();

    AttemptContext& context_;
    DeferredMediaPlayer deferredPlayer_;  // the core's player until the controls exist
    wxPanel* background_ = nullptr;
    FontSettings appliedFont_;
    int countedLimitStart_ = 0;  // the start of a question's limit that questionTimer counts
    // The attempt's revision the controls show; the parts drawn from the
    // attempt alone are not applied again while it stands.
    std::optional<std::uint64_t> shownRevision_;
    bool variantButtonDown_ = false;
};

}  // namespace quizora

#include "testing/testing_window.h"

#include <wx/artprov.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "media/media_area.h"
#include "package/cp1251_literal.h"
#include "platform/list_item_wrap.h"
#include "platform/ui_handler.h"
#include "platform/wx_text.h"
#include "testing/attempt_context.h"
#include "testing/answer_input.h"
#include "testing/navigation.h"
#include "testing/timers.h"

namespace quizora {
namespace {

constexpr int TimerInterval = 1000;  // ms, both limits

// The platform's colour encoding: 0x00BBGGRR for plain colours; anything with
// a high byte (a system colour) keeps the control's own colour.
wxColour ColourOf(int encoded) {
    const auto bits = static_cast<unsigned int>(encoded);
    if ((bits >> 24) != 0) return wxNullColour;
    return wxColour(static_cast<unsigned char>(bits & 0xFF), static_cast<unsigned char>((bits >> 8) & 0xFF),
                    static_cast<unsigned char>((bits >> 16) & 0xFF));
}

bool IsEnter(const wxKeyEvent& event) {
    return event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER;
}

// The arrows beside the ordering list act on the list's selection, so they
// never take the focus from it.
class ArrowButton : public wxBitmapButton {
public:
    ArrowButton(wxWindow* parent, const wxArtID& art, const wxString& tooltip)
        : wxBitmapButton(parent, wxID_ANY, wxArtProvider::GetBitmapBundle(art, wxART_BUTTON), wxDefaultPosition,
                         wxDefaultSize, wxBU_NOTEXT) {
        SetToolTip(tooltip);  // the name screen readers announce
        SetCanFocus(false);
    }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};

}  // namespace

TestingWindow::TestingWindow(AttemptContext& context)
    : DeferredFrame("Quizora", wxDEFAULT_FRAME_STYLE),
      overallTimer(this),
      questionTimer(this),
      context_(context),
      deferredPlayer_([this] {
          EnsureControls();
          return context_.player;  // the media area's own player
      }) {
    context_.player = &deferredPlayer_;
}

TestingWindow::~TestingWindow() {
    overallTimer.Stop();
    questionTimer.Stop();
    if (context_.player == &deferredPlayer_) context_.player = nullptr;
}

void TestingWindow::EnsureControls() {
    if (background_ != nullptr) return;
    MakeWindow();
    BuildControls();
    BindEvents();
    // Sizes of the client area: a window manager's title bar and borders
    // come on top of them.
    SetMinClientSize(FromDIP(wxSize(650, 500)));
    SetClientSize(FromDIP(wxSize(650, 500)));
    Centre();
}

void TestingWindow::BuildControls() {
    background_ = new wxPanel(this);
    auto* layout = new wxBoxSizer(wxVERTICAL);

    // Header: "Вопрос №" n "из" N, and the time display at the right.
    const wxFont bold = GetFont().Bold();
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    numberLabel = new wxStaticText(background_, wxID_ANY, ToWx(W("Вопрос №")));
    questionNumber = new wxStaticText(background_, wxID_ANY, "0");
    ofLabel = new wxStaticText(background_, wxID_ANY, ToWx(W("из")));
    questionCount = new wxStaticText(background_, wxID_ANY, "0");
    for (wxStaticText* label : {numberLabel, questionNumber, ofLabel, questionCount}) {
        label->SetFont(bold);
        header->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(5));
    }
    header->AddStretchSpacer();
    timeCaption = new wxStaticText(background_, wxID_ANY, ToWx(W("Время до окончания =")));
    timeLeft = new wxStaticText(background_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxST_NO_AUTORESIZE | wxALIGN_LEFT);
    timeLeft->SetMinSize(wxSize(GetTextExtent("000 : 00").x + FromDIP(10), -1));
    for (wxStaticText* label : {timeCaption, timeLeft}) {
        label->SetFont(bold);
        label->SetForegroundColour(*wxRED);
        label->Hide();
        header->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
    }
    layout->Add(header, 0, wxEXPAND | wxALL, FromDIP(8));

    // The question text and, at its right, the media area.
    auto* questionRow = new wxBoxSizer(wxHORIZONTAL);
    auto* questionBox = new wxStaticBoxSizer(wxVERTICAL, background_, ToWx(W("Вопрос:")));
    questionText = new wxTextCtrl(questionBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP | wxVSCROLL);
    questionBox->Add(questionText, 1, wxEXPAND | wxALL, FromDIP(4));
    questionRow->Add(questionBox, 1, wxEXPAND);
    // The media area (picture, sound or video of the question), hidden
    // until a question has media.
    mediaArea = new MediaArea(background_, context_);
    mediaArea->Hide();
    questionRow->Add(mediaArea, 0, wxEXPAND | wxLEFT, FromDIP(8));
    layout->Add(questionRow, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));

    // The three answer areas; exactly one is shown.
    checkListArea = new wxPanel(background_);
    auto* vyborBox = new wxStaticBoxSizer(wxVERTICAL, checkListArea, ToWx(W("Варианты ответов:")));
    // Enter in the list is a Next press; on Windows a list box hands Enter on
    // to the window for dialog navigation unless it asks for every key.
    variantList = new wxCheckListBox(vyborBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxWANTS_CHARS | wxLB_HSCROLL);
    vyborBox->Add(variantList, 1, wxEXPAND | wxALL, FromDIP(4));
    checkListArea->SetSizer(vyborBox);
    layout->Add(checkListArea, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    typedArea = new wxPanel(background_);
    auto* keyboardBox = new wxStaticBoxSizer(wxVERTICAL, typedArea, ToWx(W("Введите ответ вручную с клавиатуры:")));
    typedAnswer = new wxTextCtrl(keyboardBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_ENTER);
    keyboardBox->Add(typedAnswer, 0, wxEXPAND | wxALL, FromDIP(4));
    typedArea->SetSizer(keyboardBox);
    typedArea->Hide();
    layout->Add(typedArea, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    orderArea = new wxPanel(background_);
    auto* poslRow = new wxBoxSizer(wxHORIZONTAL);
    auto* poslBox = new wxStaticBoxSizer(wxVERTICAL, orderArea, ToWx(W("Варианты ответов:")));
    orderList = new wxListBox(poslBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                         wxLB_SINGLE | wxLB_HSCROLL);
    poslBox->Add(orderList, 1, wxEXPAND | wxALL, FromDIP(4));
    poslRow->Add(poslBox, 1, wxEXPAND);
    arrowPanel = new wxPanel(orderArea);
    auto* arrows = new wxBoxSizer(wxVERTICAL);
    upButton = new ArrowButton(arrowPanel, wxART_GO_UP, ToWx(W("Вверх")));
    downButton = new ArrowButton(arrowPanel, wxART_GO_DOWN, ToWx(W("Вниз")));
    for (wxBitmapButton* arrow : {upButton, downButton}) arrows->Add(arrow, 0, wxBOTTOM, FromDIP(4));
    arrowPanel->SetSizer(arrows);
    poslRow->Add(arrowPanel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
    orderArea->SetSizer(poslRow);
    orderArea->Hide();
    layout->Add(orderArea, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    // Bottom strip at the right: Exit, Back (when going back is allowed:
    // Exit then stands left of it), Next.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    exitButton = new wxButton(background_, wxID_ANY, ToWx(W("Выход")));
    backButton = new wxButton(background_, wxID_ANY, ToWx(W("<-Назад")));
    nextButton = new wxButton(background_, wxID_ANY, ToWx(W("Далее->")));
    backButton->Hide();
    for (wxButton* button : {exitButton, backButton, nextButton}) buttons->Add(button, 0, wxLEFT, FromDIP(4));
    layout->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(8));

    background_->SetSizer(layout);
}

void TestingWindow::BindEvents() {
    // What the student does goes to the attempt before any handler runs.
    variantList->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
        const int index = event.GetInt();
        if (index >= 0 && index < static_cast<int>(variantList->GetCount()))
            context_.attempt.TickVariant(static_cast<std::size_t>(index),
                                         variantList->IsChecked(static_cast<unsigned int>(index)));
    });
    variantList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { context_.attempt.SelectVariant(variantList->GetSelection()); });
    typedAnswer->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { context_.attempt.TypeAnswer(FromWx(typedAnswer->GetValue())); });
    orderList->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { context_.attempt.SelectOrderEntry(orderList->GetSelection()); });
    variantList->Bind(wxEVT_KEY_DOWN, &TestingWindow::VariantListKeyDown, this);
    // GTK's list box turns Enter on a selected entry into an activation (a
    // double-click event), and the key never arrives as a key press. A
    // double-click with the mouse is told apart by the button being down.
    const auto trackButton = [this](bool buttonDown) {
        return [this, buttonDown](wxMouseEvent& event) {
            variantButtonDown_ = buttonDown;
            event.Skip();
        };
    };
    variantList->Bind(wxEVT_LEFT_DOWN, trackButton(true));
    variantList->Bind(wxEVT_LEFT_DCLICK, trackButton(true));
    variantList->Bind(wxEVT_LEFT_UP, trackButton(false));
    variantList->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
        if (variantButtonDown_) {
            event.Skip();
            return;
        }
        RunHandler(context_.windows, [&] { AnswerKeyDown(context_, EnterKey); });
    });
    typedAnswer->Bind(wxEVT_KEY_DOWN, &TestingWindow::TypedAnswerKeyDown, this);
    // A list of another width breaks its long variants anew, once the
    // layout is done.
    for (wxListBox* variants : {static_cast<wxListBox*>(variantList), orderList}) {
        variants->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            CallAfter([this] { ApplyVariantTexts(context_.attempt); });
        });
#if !defined(__WXGTK__)
        // Where a row holds one line, the list scrolls sideways and the
        // variant under the mouse shows whole in a tooltip.
        variants->Bind(wxEVT_MOTION, [variants](wxMouseEvent& event) {
            event.Skip();
            const int row = variants->HitTest(event.GetPosition());
            const wxString tip = row == wxNOT_FOUND ? wxString() : variants->GetString(static_cast<unsigned int>(row));
            if (variants->GetToolTipText() != tip) variants->SetToolTip(tip);
        });
#endif
    }

    nextButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NextClick(); });
    backButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BackClick(); });
    exitButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExitClick(); });
    upButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { UpClick(); });
    downButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DownClick(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OverallTimerTick(); }, overallTimer.GetId());
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { QuestionTimerTick(); }, questionTimer.GetId());
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive()) FormActivate();
        event.Skip();
    });
    // The close box does nothing.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto()) event.Veto();
    });
}

void TestingWindow::FormActivate() { context_.platform.HideTaskbarWindow(); }

void TestingWindow::NextClick() {
    RunHandler(context_.windows, [&] { NextPress(context_); });
}

void TestingWindow::BackClick() {
    RunHandler(context_.windows, [&] { BackPress(context_); });
}

void TestingWindow::ExitClick() {
    RunHandler(context_.windows, [&] { ExitPress(context_); });
}

void TestingWindow::UpClick() {
    RunHandler(context_.windows, [&] { MoveEntryUp(context_); });
}

void TestingWindow::DownClick() {
    RunHandler(context_.windows, [&] { MoveEntryDown(context_); });
}

// Enter, with or without Shift, Ctrl or Alt, is a Next press; every other
// key keeps its ordinary meaning.
void TestingWindow::VariantListKeyDown(wxKeyEvent& event) {
    if (!IsEnter(event)) {
        event.Skip();
        return;
    }
    RunHandler(context_.windows, [&] { AnswerKeyDown(context_, EnterKey); });
}

void TestingWindow::TypedAnswerKeyDown(wxKeyEvent& event) {
    if (!IsEnter(event)) {
        event.Skip();
        return;
    }
    RunHandler(context_.windows, [&] { AnswerKeyDown(context_, EnterKey); });
}

void TestingWindow::OverallTimerTick() {
    RunHandler(context_.windows, [&] { quizora::OverallLimitTick(context_); });
}

void TestingWindow::QuestionTimerTick() {
    RunHandler(context_.windows, [&] { quizora::QuestionLimitTick(context_); });
}

void TestingWindow::ShowModel() {
    const Attempt& attempt = context_.attempt;
    // A window never shown has nothing to show.
    if (background_ == nullptr && !attempt.Underway()) return;
    EnsureControls();
    const bool attemptChanged = shownRevision_ != attempt.Revision();
    if (attemptChanged) {
        const wxString caption = ToWx(attempt.Title());
        if (GetTitle() != caption) SetTitle(caption);
        ApplyQuestion(attempt);
        ApplyAnswerControls(attempt);
        ApplyFont(attempt.Font());
        ApplyTimers(attempt);
    }
    mediaArea->ShowModel();
    if (mediaArea->IsShown() != context_.media.imagePanelVisible) mediaArea->Show(context_.media.imagePanelVisible);
    if (backButton->IsShown() != attempt.BackAllowed()) backButton->Show(attempt.BackAllowed());
    background_->Layout();
    // The lists' texts are wrapped again when their width changes (see the size handler).
    if (attemptChanged) ApplyVariantTexts(attempt);
    if (IsShown() != attempt.Underway()) Show(attempt.Underway());
    ApplyFocus();
    shownRevision_ = attempt.Revision();
}

void TestingWindow::ApplyQuestion(const Attempt& attempt) {
    const ShownQuestion& question = attempt.Shown();
    const auto setLabel = [](wxStaticText* label, const std::string& text) {
        const wxString value = ToWx(text);
        if (label->GetLabel() != value) label->SetLabel(value);
    };
    setLabel(questionNumber, question.number);
    setLabel(questionCount, question.count);
    setLabel(timeCaption, attempt.Time().caption);
    setLabel(timeLeft, attempt.Time().text);
    if (timeCaption->IsShown() != attempt.Time().visible) {
        timeCaption->Show(attempt.Time().visible);
        timeLeft->Show(attempt.Time().visible);
    }

    std::string text;
    for (std::size_t i = 0; i < question.text.size(); ++i) {
        if (i > 0) text += '\n';
        text += question.text[i];
    }
    const wxString shownText = ToWx(text);
    if (questionText->GetValue() != shownText) questionText->ChangeValue(shownText);
}

void TestingWindow::ApplyAnswerControls(const Attempt& attempt) {
    const AnswerArea area = attempt.Shown().area;
    const bool checkList = area == AnswerArea::CheckList;
    const bool typed = area == AnswerArea::Typed;
    const bool ordering = area == AnswerArea::Ordering;
    if (checkListArea->IsShown() != checkList) checkListArea->Show(checkList);
    if (typedArea->IsShown() != typed) typedArea->Show(typed);
    if (orderArea->IsShown() != ordering) orderArea->Show(ordering);

    const wxString answer = ToWx(attempt.Answer().typed);
    if (typedAnswer->GetValue() != answer) typedAnswer->ChangeValue(answer);
}

// Long variants are shown on several lines, broken to the lists' widths as
// the layout made them.
void TestingWindow::ApplyVariantTexts(const Attempt& attempt) {
    const ShownQuestion& question = attempt.Shown();
    const int variantWidth = ListItemWidth(*variantList, true);
    wxArrayString texts;
    for (const auto& variant : question.variants) texts.Add(WrapListItem(*variantList, ToWx(variant), variantWidth));
    if (variantList->GetStrings() != texts) variantList->Set(texts);
    const std::vector<bool>& ticked = attempt.Answer().ticked;
    for (unsigned int i = 0; i < variantList->GetCount(); ++i) {
        const bool tick = i < ticked.size() && ticked[i];
        if (variantList->IsChecked(i) != tick) variantList->Check(i, tick);
    }
    if (variantList->GetSelection() != question.variantCursor) variantList->SetSelection(question.variantCursor);

    const int entryWidth = ListItemWidth(*orderList, false);
    wxArrayString entries;
    for (const auto& entry : attempt.Answer().order) entries.Add(WrapListItem(*orderList, ToWx(entry), entryWidth));
    if (orderList->GetStrings() != entries) orderList->Set(entries);
    if (orderList->GetSelection() != question.orderCursor) orderList->SetSelection(question.orderCursor);
}

void TestingWindow::ApplyTimers(const Attempt& attempt) {
    if (attempt.OverallLimitRunning() != overallTimer.IsRunning()) {
        if (attempt.OverallLimitRunning()) {
            overallTimer.Start(TimerInterval);
        } else {
            overallTimer.Stop();
        }
    }
    // A newly shown question that brings its own limit starts its count
    // afresh, even when the limit of the question before was still running.
    if (attempt.QuestionLimitRunning()) {
        if (!questionTimer.IsRunning() || countedLimitStart_ != attempt.QuestionLimitStarts()) {
            questionTimer.Start(TimerInterval);
            countedLimitStart_ = attempt.QuestionLimitStarts();
        }
    } else if (questionTimer.IsRunning()) {
        questionTimer.Stop();
    }
}

void TestingWindow::ApplyFont(const FontSettings& font) {
    if (!font.enabled || font == appliedFont_) return;
    appliedFont_ = font;
    for (wxWindow* control : std::initializer_list<wxWindow*>{questionText, variantList, orderList, typedAnswer}) {
        wxFont changed = control->GetFont();
        changed.SetFaceName(ToWx(font.name));
        if (font.size > 0) changed.SetPointSize(font.size);
        if (font.bold) changed.SetWeight(wxFONTWEIGHT_BOLD);
        if (font.italic) changed.SetStyle(wxFONTSTYLE_ITALIC);
        if (font.underline) changed.SetUnderlined(true);
        control->SetFont(changed);
        const wxColour colour = ColourOf(font.color);
        if (colour.IsOk()) control->SetForegroundColour(colour);
        control->Refresh();
    }
    background_->Layout();
}

void TestingWindow::ApplyFocus() {
    if (context_.attempt.Shown().focusRequest == AnswerFocus::None || !IsShown()) return;
    const AnswerFocus request = context_.attempt.TakeFocusRequest();
    wxWindow* target = nullptr;
    switch (request) {
        case AnswerFocus::CheckList:
            target = variantList;
            break;
        case AnswerFocus::Typed:
            target = typedAnswer;
            break;
        case AnswerFocus::OrderList:
            target = orderList;
            break;
        case AnswerFocus::None:
            break;
    }
    if (target != nullptr && target->IsShownOnScreen()) target->SetFocus();
}

}  // namespace quizora

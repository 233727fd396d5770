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

Form3::Form3(AttemptContext& program)
    : DeferredFrame("Quizora", wxDEFAULT_FRAME_STYLE),
      Timer(this),
      Timerv(this),
      program_(program),
      deferredPlayer_([this] {
          EnsureControls();
          return program_.player;  // the media area's own player
      }) {
    program_.player = &deferredPlayer_;
}

Form3::~Form3() {
    Timer.Stop();
    Timerv.Stop();
    if (program_.player == &deferredPlayer_) program_.player = nullptr;
}

void Form3::EnsureControls() {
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

void Form3::BuildControls() {
    background_ = new wxPanel(this);
    auto* layout = new wxBoxSizer(wxVERTICAL);

    // Header: "Вопрос №" n "из" N, and the time display at the right.
    const wxFont bold = GetFont().Bold();
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    Label1 = new wxStaticText(background_, wxID_ANY, ToWx(W("Вопрос №")));
    NumberNow = new wxStaticText(background_, wxID_ANY, "0");
    Label2 = new wxStaticText(background_, wxID_ANY, ToWx(W("из")));
    AllNumber = new wxStaticText(background_, wxID_ANY, "0");
    for (wxStaticText* label : {Label1, NumberNow, Label2, AllNumber}) {
        label->SetFont(bold);
        header->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(5));
    }
    header->AddStretchSpacer();
    Label3 = new wxStaticText(background_, wxID_ANY, ToWx(W("Время до окончания =")));
    ttt = new wxStaticText(background_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxST_NO_AUTORESIZE | wxALIGN_LEFT);
    ttt->SetMinSize(wxSize(GetTextExtent("000 : 00").x + FromDIP(10), -1));
    for (wxStaticText* label : {Label3, ttt}) {
        label->SetFont(bold);
        label->SetForegroundColour(*wxRED);
        label->Hide();
        header->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(5));
    }
    layout->Add(header, 0, wxEXPAND | wxALL, FromDIP(8));

    // The question text and, at its right, the media area.
    auto* questionRow = new wxBoxSizer(wxHORIZONTAL);
    auto* questionBox = new wxStaticBoxSizer(wxVERTICAL, background_, ToWx(W("Вопрос:")));
    vopros = new wxTextCtrl(questionBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP | wxVSCROLL);
    questionBox->Add(vopros, 1, wxEXPAND | wxALL, FromDIP(4));
    questionRow->Add(questionBox, 1, wxEXPAND);
    // The media area (picture, sound or video of the question), hidden
    // until a question has media.
    mediaArea = new MediaArea(background_, program_);
    mediaArea->Hide();
    questionRow->Add(mediaArea, 0, wxEXPAND | wxLEFT, FromDIP(8));
    layout->Add(questionRow, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));

    // The three answer areas; exactly one is shown.
    vybor = new wxPanel(background_);
    auto* vyborBox = new wxStaticBoxSizer(wxVERTICAL, vybor, ToWx(W("Варианты ответов:")));
    // Enter in the list is a Next press; on Windows a list box hands Enter on
    // to the window for dialog navigation unless it asks for every key.
    Varianty = new wxCheckListBox(vyborBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxWANTS_CHARS | wxLB_HSCROLL);
    vyborBox->Add(Varianty, 1, wxEXPAND | wxALL, FromDIP(4));
    vybor->SetSizer(vyborBox);
    layout->Add(vybor, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    keyboard = new wxPanel(background_);
    auto* keyboardBox = new wxStaticBoxSizer(wxVERTICAL, keyboard, ToWx(W("Введите ответ вручную с клавиатуры:")));
    otvet = new wxTextCtrl(keyboardBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_PROCESS_ENTER);
    keyboardBox->Add(otvet, 0, wxEXPAND | wxALL, FromDIP(4));
    keyboard->SetSizer(keyboardBox);
    keyboard->Hide();
    layout->Add(keyboard, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    posl = new wxPanel(background_);
    auto* poslRow = new wxBoxSizer(wxHORIZONTAL);
    auto* poslBox = new wxStaticBoxSizer(wxVERTICAL, posl, ToWx(W("Варианты ответов:")));
    list = new wxListBox(poslBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                         wxLB_SINGLE | wxLB_HSCROLL);
    poslBox->Add(list, 1, wxEXPAND | wxALL, FromDIP(4));
    poslRow->Add(poslBox, 1, wxEXPAND);
    ud = new wxPanel(posl);
    auto* arrows = new wxBoxSizer(wxVERTICAL);
    up = new ArrowButton(ud, wxART_GO_UP, ToWx(W("Вверх")));
    down = new ArrowButton(ud, wxART_GO_DOWN, ToWx(W("Вниз")));
    for (wxBitmapButton* arrow : {up, down}) arrows->Add(arrow, 0, wxBOTTOM, FromDIP(4));
    ud->SetSizer(arrows);
    poslRow->Add(ud, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(4));
    posl->SetSizer(poslRow);
    posl->Hide();
    layout->Add(posl, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(8));

    // Bottom strip at the right: Exit, Back (when going back is allowed:
    // Exit then stands left of it), Next.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    ExitButton = new wxButton(background_, wxID_ANY, ToWx(W("Выход")));
    Back = new wxButton(background_, wxID_ANY, ToWx(W("<-Назад")));
    Next = new wxButton(background_, wxID_ANY, ToWx(W("Далее->")));
    Back->Hide();
    for (wxButton* button : {ExitButton, Back, Next}) buttons->Add(button, 0, wxLEFT, FromDIP(4));
    layout->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(8));

    background_->SetSizer(layout);
}

void Form3::BindEvents() {
    // What the student does goes to the attempt before any handler runs.
    Varianty->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
        const int index = event.GetInt();
        if (index >= 0 && index < static_cast<int>(Varianty->GetCount()))
            program_.attempt.TickVariant(static_cast<std::size_t>(index),
                                         Varianty->IsChecked(static_cast<unsigned int>(index)));
    });
    Varianty->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { program_.attempt.SelectVariant(Varianty->GetSelection()); });
    otvet->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { program_.attempt.TypeAnswer(FromWx(otvet->GetValue())); });
    list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { program_.attempt.SelectOrderEntry(list->GetSelection()); });
    Varianty->Bind(wxEVT_KEY_DOWN, &Form3::VariantyKeyDown, this);
    // GTK's list box turns Enter on a selected entry into an activation (a
    // double-click event), and the key never arrives as a key press. A
    // double-click with the mouse is told apart by the button being down.
    const auto trackButton = [this](bool buttonDown) {
        return [this, buttonDown](wxMouseEvent& event) {
            variantyButtonDown_ = buttonDown;
            event.Skip();
        };
    };
    Varianty->Bind(wxEVT_LEFT_DOWN, trackButton(true));
    Varianty->Bind(wxEVT_LEFT_DCLICK, trackButton(true));
    Varianty->Bind(wxEVT_LEFT_UP, trackButton(false));
    Varianty->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent& event) {
        if (variantyButtonDown_) {
            event.Skip();
            return;
        }
        RunHandler(program_.windows, [&] { AnswerKeyDown(program_, EnterKey); });
    });
    otvet->Bind(wxEVT_KEY_DOWN, &Form3::otvetKeyDown, this);
    // A list of another width breaks its long variants anew, once the
    // layout is done.
    for (wxListBox* variants : {static_cast<wxListBox*>(Varianty), list}) {
        variants->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            event.Skip();
            CallAfter([this] { ApplyVariantTexts(program_.attempt); });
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

    Next->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Button1Click(); });
    Back->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BackClick(); });
    ExitButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ExitButtonClick(); });
    up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { upClick(); });
    down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { downClick(); });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TimerTimer(); }, Timer.GetId());
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { TimervTimer(); }, Timerv.GetId());
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
        if (event.GetActive()) FormActivate();
        event.Skip();
    });
    // The close box does nothing.
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (event.CanVeto()) event.Veto();
    });
}

void Form3::FormActivate() { program_.platform.HideTaskbarWindow(); }

void Form3::Button1Click() {
    RunHandler(program_.windows, [&] { NextPress(program_); });
}

void Form3::BackClick() {
    RunHandler(program_.windows, [&] { BackPress(program_); });
}

void Form3::ExitButtonClick() {
    RunHandler(program_.windows, [&] { ExitPress(program_); });
}

void Form3::upClick() {
    RunHandler(program_.windows, [&] { MoveEntryUp(program_); });
}

void Form3::downClick() {
    RunHandler(program_.windows, [&] { MoveEntryDown(program_); });
}

// Enter, with or without Shift, Ctrl or Alt, is a Next press; every other
// key keeps its ordinary meaning.
void Form3::VariantyKeyDown(wxKeyEvent& event) {
    if (!IsEnter(event)) {
        event.Skip();
        return;
    }
    RunHandler(program_.windows, [&] { AnswerKeyDown(program_, EnterKey); });
}

void Form3::otvetKeyDown(wxKeyEvent& event) {
    if (!IsEnter(event)) {
        event.Skip();
        return;
    }
    RunHandler(program_.windows, [&] { AnswerKeyDown(program_, EnterKey); });
}

void Form3::TimerTimer() {
    RunHandler(program_.windows, [&] { quizora::TimerTimer(program_); });
}

void Form3::TimervTimer() {
    RunHandler(program_.windows, [&] { quizora::TimervTimer(program_); });
}

void Form3::ApplyScreen() {
    const Attempt& attempt = program_.attempt;
    // A window never shown has nothing to show.
    if (background_ == nullptr && !attempt.underway) return;
    EnsureControls();
    const wxString caption = ToWx(attempt.title);
    if (GetTitle() != caption) SetTitle(caption);
    ApplyQuestion(attempt);
    ApplyAnswerControls(attempt);
    ApplyFont(attempt.font);
    ApplyTimers(attempt);
    mediaArea->ApplyScreen();
    if (mediaArea->IsShown() != program_.media.imagePanelVisible) mediaArea->Show(program_.media.imagePanelVisible);
    if (Back->IsShown() != attempt.backAllowed) Back->Show(attempt.backAllowed);
    background_->Layout();
    ApplyVariantTexts(attempt);
    if (IsShown() != attempt.underway) Show(attempt.underway);
    ApplyFocus();
}

void Form3::ApplyQuestion(const Attempt& attempt) {
    const ShownQuestion& question = attempt.question;
    const auto setLabel = [](wxStaticText* label, const std::string& text) {
        const wxString value = ToWx(text);
        if (label->GetLabel() != value) label->SetLabel(value);
    };
    setLabel(NumberNow, question.number);
    setLabel(AllNumber, question.count);
    setLabel(Label3, attempt.time.caption);
    setLabel(ttt, attempt.time.text);
    if (Label3->IsShown() != attempt.time.visible) {
        Label3->Show(attempt.time.visible);
        ttt->Show(attempt.time.visible);
    }

    std::string text;
    for (std::size_t i = 0; i < question.text.size(); ++i) {
        if (i > 0) text += '\n';
        text += question.text[i];
    }
    const wxString shownText = ToWx(text);
    if (vopros->GetValue() != shownText) vopros->ChangeValue(shownText);
}

void Form3::ApplyAnswerControls(const Attempt& attempt) {
    const AnswerArea area = attempt.question.area;
    const bool checkList = area == AnswerArea::CheckList;
    const bool typed = area == AnswerArea::Typed;
    const bool ordering = area == AnswerArea::Ordering;
    if (vybor->IsShown() != checkList) vybor->Show(checkList);
    if (keyboard->IsShown() != typed) keyboard->Show(typed);
    if (posl->IsShown() != ordering) posl->Show(ordering);

    const wxString answer = ToWx(attempt.answer.typed);
    if (otvet->GetValue() != answer) otvet->ChangeValue(answer);
}

// Long variants are shown on several lines, broken to the lists' widths as
// the layout made them.
void Form3::ApplyVariantTexts(const Attempt& attempt) {
    const ShownQuestion& question = attempt.question;
    const int variantWidth = ListItemWidth(*Varianty, true);
    wxArrayString texts;
    for (const auto& variant : question.variants) texts.Add(WrapListItem(*Varianty, ToWx(variant), variantWidth));
    if (Varianty->GetStrings() != texts) Varianty->Set(texts);
    const std::vector<bool>& ticked = attempt.answer.ticked;
    for (unsigned int i = 0; i < Varianty->GetCount(); ++i) {
        const bool tick = i < ticked.size() && ticked[i];
        if (Varianty->IsChecked(i) != tick) Varianty->Check(i, tick);
    }
    if (Varianty->GetSelection() != question.variantCursor) Varianty->SetSelection(question.variantCursor);

    const int entryWidth = ListItemWidth(*list, false);
    wxArrayString entries;
    for (const auto& entry : attempt.answer.order) entries.Add(WrapListItem(*list, ToWx(entry), entryWidth));
    if (list->GetStrings() != entries) list->Set(entries);
    if (list->GetSelection() != question.orderCursor) list->SetSelection(question.orderCursor);
}

void Form3::ApplyTimers(const Attempt& attempt) {
    if (attempt.overallLimitRunning != Timer.IsRunning()) {
        if (attempt.overallLimitRunning) {
            Timer.Start(TimerInterval);
        } else {
            Timer.Stop();
        }
    }
    // A newly shown question that brings its own limit starts its count
    // afresh, even when the limit of the question before was still running.
    if (attempt.questionLimitRunning) {
        if (!Timerv.IsRunning() || timedLimit_ != attempt.questionLimitStarts) {
            Timerv.Start(TimerInterval);
            timedLimit_ = attempt.questionLimitStarts;
        }
    } else if (Timerv.IsRunning()) {
        Timerv.Stop();
    }
}

void Form3::ApplyFont(const FontSettings& font) {
    if (!font.enabled || font == appliedFont_) return;
    appliedFont_ = font;
    for (wxWindow* control : std::initializer_list<wxWindow*>{vopros, Varianty, list, otvet}) {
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

void Form3::ApplyFocus() {
    AnswerFocus& request = program_.attempt.question.focusRequest;
    if (request == AnswerFocus::None || !IsShown()) return;
    wxWindow* target = nullptr;
    switch (request) {
        case AnswerFocus::CheckList:
            target = Varianty;
            break;
        case AnswerFocus::Typed:
            target = otvet;
            break;
        case AnswerFocus::OrderList:
            target = list;
            break;
        case AnswerFocus::None:
            break;
    }
    request = AnswerFocus::None;
    if (target != nullptr && target->IsShownOnScreen()) target->SetFocus();
}

}  // namespace quizora

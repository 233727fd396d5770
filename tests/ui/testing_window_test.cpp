#include <wx/uiaction.h>

#include "start/personal_data_window.h"
#include "support/layout_check.h"
#include "support/ui_fixture.h"
#include "testing/testing_window.h"

namespace quizora {
namespace {

class TestingWindow : public testing::UiFixture {
protected:
    // Starts the test as the student does: both fields typed, then the start button.
    Form3& StartTest(const std::string& definitionUtf8) {
        Start(definitionUtf8);
        return StartAttempt();
    }
    // A click on the check box of variant `index`, as the control reports it.
    void Tick(Form3& form3, unsigned int index) {
        form3.Varianty->Check(index);
        wxCommandEvent event(wxEVT_CHECKLISTBOX, form3.Varianty->GetId());
        event.SetInt(static_cast<int>(index));
        event.SetEventObject(form3.Varianty);
        form3.Varianty->GetEventHandler()->ProcessEvent(event);
    }
    void Select(wxListBox* list, int index) {
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetInt(index);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    bool Focus(wxWindow* control) {
        control->SetFocus();
        return WaitFor([&] { return wxWindow::FindFocus() == control; });
    }
    std::string LastProtocolLine() {
        for (auto line = program.attempt.protocol.rbegin(); line != program.attempt.protocol.rend(); ++line)
            if (line->tag != 0) return U(line->text);
        return "";
    }

    static constexpr const char* TwoQuestions =
        "[Questions]\nNazad=yes\n[1]\nTypeOtvet=0\nVopros=Столица?\nNumberOtvet=3\n1=Москва\n2=Тверь\n3=Псков\nTrueOtvet=1\nBall=2\n"
        "[2]\nTypeOtvet=1\nVopros=Город на Неве\nKeyBoard=Piter\nBall=3\n";
};

TEST_F(TestingWindow, TheStartPressShowsTheFirstQuestion) {
    Form3& form3 = StartTest(TwoQuestions);
    ASSERT_TRUE(form3.IsShown());
    EXPECT_FALSE(windows.form2->IsShown());
    EXPECT_EQ(form3.GetTitle(), Wx("Quizora - [Тест]"));
    EXPECT_GE(form3.GetSize().x, form3.FromDIP(650));
    EXPECT_GE(form3.GetSize().y, form3.FromDIP(500));
    EXPECT_EQ(form3.Label1->GetLabel(), Wx("Вопрос №"));
    EXPECT_EQ(form3.NumberNow->GetLabel(), "1");
    EXPECT_EQ(form3.AllNumber->GetLabel(), "2");
    EXPECT_EQ(form3.vopros->GetValue(), Wx("Столица?"));
    EXPECT_TRUE(form3.vybor->IsShown());
    EXPECT_FALSE(form3.keyboard->IsShown());
    EXPECT_FALSE(form3.posl->IsShown());
    ASSERT_EQ(form3.Varianty->GetCount(), 3u);
    EXPECT_EQ(form3.Varianty->GetString(1), Wx("Тверь"));
    EXPECT_EQ(form3.Varianty->GetSelection(), 0);
    EXPECT_FALSE(form3.Label3->IsShown());
    EXPECT_EQ(form3.Next->GetLabel(), Wx("Далее->"));
    ASSERT_TRUE(form3.Back->IsShown());
    EXPECT_EQ(form3.Back->GetLabel(), Wx("<-Назад"));
    EXPECT_LT(form3.ExitButton->GetPosition().x, form3.Back->GetPosition().x);
    EXPECT_LT(form3.Back->GetPosition().x, form3.Next->GetPosition().x);
}

TEST_F(TestingWindow, TickEnterTypeEnter) {
    Form3& form3 = StartTest(TwoQuestions);
    // Enter without a tick: the warning, and the question stays.
    ASSERT_TRUE(Focus(form3.Varianty));
    wxUIActionSimulator simulator;
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !platform.messages.empty(); }));
    EXPECT_EQ(U(platform.messages[0].text), "Ошибка! Вы не выбрали ни один из предложенных вариантов!");
    EXPECT_EQ(form3.NumberNow->GetLabel(), "1");

    // A double-click with the mouse on a variant is no Enter.
    const wxRect variants = form3.Varianty->GetScreenRect();
    simulator.MouseMove(variants.x + variants.width / 2, variants.y + form3.FromDIP(8));
    WaitFor([] { return false; }, 0.2);
    simulator.MouseDblClick();
    WaitFor([] { return false; }, 0.5);
    EXPECT_EQ(platform.messages.size(), 1u);

    Tick(form3, 0);
    EXPECT_TRUE(program.attempt.answer.ticked.at(0));
    ASSERT_TRUE(Focus(form3.Varianty));
    simulator.Char(WXK_RETURN, wxMOD_SHIFT);
    ASSERT_TRUE(WaitFor([&] { return form3.NumberNow->GetLabel() == "2"; }));
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 1 = верно ( 100% ) [2]");
    EXPECT_TRUE(form3.keyboard->IsShown());
    EXPECT_FALSE(form3.vybor->IsShown());
    EXPECT_EQ(form3.vopros->GetValue(), Wx("Город на Неве"));
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == form3.otvet; }));

    simulator.Text("piter ");
    ASSERT_TRUE(WaitFor([&] { return program.attempt.answer.typed == "piter "; }));
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.attempt.completed; }));
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 2 = верно ( 100% ) [3]");
    EXPECT_FALSE(form3.IsShown());
}

TEST_F(TestingWindow, BackShowsThePreviousQuestionAgain) {
    Form3& form3 = StartTest(TwoQuestions);
    Tick(form3, 2);
    form3.Button1Click();
    EXPECT_EQ(form3.NumberNow->GetLabel(), "2");
    form3.BackClick();
    EXPECT_EQ(form3.NumberNow->GetLabel(), "1");
    EXPECT_FALSE(form3.Varianty->IsChecked(2));  // shown anew
    EXPECT_TRUE(form3.vybor->IsShown());
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 1 = неверно ( 0% ) [0]");
}

TEST_F(TestingWindow, OrderingArrowsMoveTheSelectedEntry) {
    Form3& form3 = StartTest("[1]\nTypeOtvet=2\nNumberOtvet=3\n1=a\n2=b\n3=c\nStr=a#b#c#\nBall=1\n");
    ASSERT_TRUE(form3.posl->IsShown());
    EXPECT_FALSE(form3.Back->IsShown());
    EXPECT_FALSE(form3.up->CanAcceptFocus());
    EXPECT_FALSE(form3.down->CanAcceptFocus());
    EXPECT_EQ(form3.up->GetToolTipText(), Wx("Вверх"));
    EXPECT_EQ(form3.down->GetToolTipText(), Wx("Вниз"));
    ASSERT_EQ(form3.list->GetCount(), 3u);
    EXPECT_EQ(form3.list->GetSelection(), wxNOT_FOUND);

    const wxString first = form3.list->GetString(0);
    Select(form3.list, 0);
    form3.upClick();  // the first entry wraps round to the end
    EXPECT_EQ(form3.list->GetString(2), first);
    EXPECT_EQ(form3.list->GetSelection(), 2);
    form3.downClick();
    EXPECT_EQ(form3.list->GetString(0), first);
    EXPECT_EQ(form3.list->GetSelection(), 0);
}

// 300 characters in words of a few letters: a variant a teacher writes
// as a whole sentence.
std::string LongVariant(const std::string& first) {
    std::string text = first;
    while (wxString::FromUTF8(text).length() < 300) text += " планета солнечной системы";
    return text;
}

// The lines a list shows for its entry, and whether each fits its width.
void ExpectWholeAndWithinWidth(wxListBox& list, unsigned int index, const std::string& text, int room) {
    const wxString shown = list.GetString(index);
    wxString joined = shown;
    joined.Replace("\n", " ");
    EXPECT_EQ(joined, wxString::FromUTF8(text)) << "nothing of the variant is lost";
#if defined(__WXGTK__)
    int lines = 0;
    for (const wxString& line : wxSplit(shown, '\n', '\0')) {
        ++lines;
        EXPECT_LE(list.GetTextExtent(line).x, room) << line.utf8_string();
    }
    EXPECT_GT(lines, 2) << "broken onto several lines";
    EXPECT_LE(lines, list.GetTextExtent(joined).x / room + 2) << "the lines use the list's width";
    // The row grows with its lines: below its second line is still the first row.
    if (index == 0) {
        EXPECT_EQ(list.HitTest(wxPoint(list.GetClientSize().x / 2, 5 * list.GetCharHeight() / 2)), 0)
            << "the row grows with its lines";
    }
#else
    // Elsewhere the entry stays one line: the list scrolls sideways to it.
    EXPECT_TRUE(list.HasFlag(wxLB_HSCROLL)) << "the list scrolls sideways to a long entry";
    (void)room;
#endif
}

// A long variant is read whole at the window's default size, in the check
// list and in the ordering list; ticking, Next and the arrows act as before.
TEST_F(TestingWindow, ALongVariantIsReadWholeAtTheDefaultSize) {
    const std::string choice = LongVariant("Меркурий, самая близкая к Солнцу"), order = LongVariant("Венера, вторая");
    Form3& form3 = StartTest("[1]\nVopros=Какая?\nNumberOtvet=2\n1=" + choice + "\n2=Марс\nTrueOtvet=1\nBall=1\n"
                             "[2]\nTypeOtvet=2\nVopros=Порядок\nNumberOtvet=2\n1=" + order + "\n2=Земля\nStr=" + order +
                             "#Земля#\nBall=1\n");
    Flush();
    ASSERT_TRUE(WaitFor([&] { return form3.Varianty->GetString(0).Contains("\n") || form3.Varianty->GetClientSize().x > 0; }));
    Flush();
    ExpectWholeAndWithinWidth(*form3.Varianty, 0, choice, form3.Varianty->GetClientSize().x);
    EXPECT_EQ(form3.Varianty->GetString(1), Wx("Марс"));
    // A window manager frames and places the window first.
    ASSERT_TRUE(WaitFor([&] { return form3.IsShownOnScreen(); }));
    WaitFor([] { return false; }, 0.3);
    testing::SaveScreenshot(form3, "testing-long-variant-check-list");
    Tick(form3, 0);
    EXPECT_TRUE(program.attempt.answer.ticked.at(0));
    form3.Button1Click();
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 1 = верно ( 100% ) [1]");

    ASSERT_TRUE(form3.posl->IsShown());
    Flush();
    const int index = form3.list->GetString(0) == Wx("Земля") ? 1 : 0;
    ExpectWholeAndWithinWidth(*form3.list, static_cast<unsigned int>(index), order, form3.list->GetClientSize().x);
    WaitFor([] { return false; }, 0.3);
    testing::SaveScreenshot(form3, "testing-long-variant-ordering");
    Select(form3.list, index);
    form3.upClick();
    EXPECT_EQ(form3.list->GetSelection(), index == 0 ? 1 : 0) << "the arrows move the long entry";
}

TEST_F(TestingWindow, ThePerQuestionLimitAnswersForTheStudent) {
    Form3& form3 = StartTest(
        "[Questions]\nGeneralTime=net\n[1]\nTime=1\nNumberOtvet=2\nTrueOtvet=1\nBall=1\n[2]\nNumberOtvet=1\n");
    ASSERT_TRUE(form3.Label3->IsShown());
    EXPECT_EQ(form3.Label3->GetLabel(), Wx("Время на вопрос     ="));
    ASSERT_TRUE(WaitFor([&] { return form3.NumberNow->GetLabel() == "2"; }, 5.0));
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 1 = неверно ( 0% ) [0]");  // both variants ticked
    EXPECT_FALSE(form3.Label3->IsShown());  // question 2 has no limit
    EXPECT_FALSE(form3.Timerv.IsRunning());
}

TEST_F(TestingWindow, TheCloseBoxDoesNothing) {
    Form3& form3 = StartTest(TwoQuestions);
    form3.Close();
    Flush();
    EXPECT_TRUE(form3.IsShown());
    EXPECT_FALSE(platform.ended);
}

TEST_F(TestingWindow, TheTestsFontReachesTheAnswerControls) {
    Form3& form3 = StartTest("[Questions]\nFont=DejaVu Serif\nFontSize=15\nColor=255\nBold=1\n[1]\nNumberOtvet=1\n1=a\n");
    for (wxWindow* control : std::initializer_list<wxWindow*>{form3.vopros, form3.Varianty, form3.list, form3.otvet}) {
        EXPECT_EQ(control->GetFont().GetPointSize(), 15);
        EXPECT_EQ(control->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(control->GetForegroundColour(), *wxRED);
    }
    EXPECT_EQ(form3.Next->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
}

}  // namespace
}  // namespace quizora

/*
 * Runs the student's question window through whole attempts and compares what it shows with what
 * the attempt records. A test starts an attempt from a definition text, then acts either by
 * command events processed on the spot or by simulated keys and mouse, whose effects arrive later
 * and have to be waited for. It then reads the controls, the stored answer and the newest scored
 * protocol line. The start has to come first, because it hands out the window that the other steps
 * work on.
 */
#include <wx/uiaction.h>

#include "start/personal_data_window.h"
#include "support/layout_check.h"
#include "support/ui_fixture.h"
#include "testing/testing_window.h"

namespace quizora {
namespace {

class TestingWindowTest : public testing::UiFixture {
protected:
    // Starts the test as the student does: both fields typed, then the start button.
    TestingWindow& StartPress(const std::string& definitionUtf8) {
        Start(definitionUtf8);
        return StartAttempt();
    }
    // A click on the check box of variant `index`, as the control reports it.
    void Tick(TestingWindow& testingWindow, unsigned int index) {
        // Check changes the box without sending an event, so the event is built by hand below.
        // ProcessEvent returns after the handlers have run, so a test can read the stored answer
        // straight away.
        testingWindow.variantList->Check(index);
        wxCommandEvent event(wxEVT_CHECKLISTBOX, testingWindow.variantList->GetId());
        event.SetInt(static_cast<int>(index));
        event.SetEventObject(testingWindow.variantList);
        testingWindow.variantList->GetEventHandler()->ProcessEvent(event);
    }
    void Select(wxListBox* list, int index) {
        // SetSelection sends no event either; without the one below, the window would not hear of
        // the new selection.
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetInt(index);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    bool Focus(wxWindow* control) {
        control->SetFocus();
        // Focus may arrive only after events are handled. Simulated keys go to whichever control
        // holds it, so callers assert this result before typing.
        return WaitFor([&] { return wxWindow::FindFocus() == control; });
    }
    std::string LastProtocolLine() {
        // Searches from the newest line back and skips those with tag 0. With no tagged line the
        // result is an empty string.
        for (auto line = program.attempt.Protocol().rbegin(); line != program.attempt.Protocol().rend(); ++line)
            if (line->tag != 0) return U(line->text);
        return "";
    }

    // The two questions cover the check list (TypeOtvet=0) and the typed answer (TypeOtvet=1).
    // Their Ball values differ, so the number in brackets in a protocol line, [2] or [3], also
    // shows which question was scored. Nazad=yes makes the back button appear.
    static constexpr const char* TwoQuestions =
        "[Questions]\nNazad=yes\n[1]\nTypeOtvet=0\nVopros=Столица?\nNumberOtvet=3\n1=Москва\n2=Тверь\n3=Псков\nTrueOtvet=1\nBall=2\n"
        "[2]\nTypeOtvet=1\nVopros=Город на Неве\nKeyBoard=Piter\nBall=3\n";
};

TEST_F(TestingWindowTest, TheStartPressShowsTheFirstQuestion) {
    TestingWindow& testingWindow = StartPress(TwoQuestions);
    ASSERT_TRUE(testingWindow.IsShown());
    EXPECT_FALSE(windows.personalDataWindow->IsShown());
    EXPECT_EQ(testingWindow.GetTitle(), Wx("Quizora - [Тест]"));
    EXPECT_GE(testingWindow.GetSize().x, testingWindow.FromDIP(650));
    EXPECT_GE(testingWindow.GetSize().y, testingWindow.FromDIP(500));
    EXPECT_EQ(testingWindow.numberLabel->GetLabel(), Wx("Вопрос №"));
    EXPECT_EQ(testingWindow.questionNumber->GetLabel(), "1");
    EXPECT_EQ(testingWindow.questionCount->GetLabel(), "2");
    EXPECT_EQ(testingWindow.questionText->GetValue(), Wx("Столица?"));
    EXPECT_TRUE(testingWindow.checkListArea->IsShown());
    EXPECT_FALSE(testingWindow.typedArea->IsShown());
    EXPECT_FALSE(testingWindow.orderArea->IsShown());
    ASSERT_EQ(testingWindow.variantList->GetCount(), 3u);
    EXPECT_EQ(testingWindow.variantList->GetString(1), Wx("Тверь"));
    // The first entry is selected although nothing is ticked; selection alone does not count as an
    // answer.
    EXPECT_EQ(testingWindow.variantList->GetSelection(), 0);
    EXPECT_FALSE(testingWindow.timeCaption->IsShown());
    EXPECT_EQ(testingWindow.nextButton->GetLabel(), Wx("Далее->"));
    ASSERT_TRUE(testingWindow.backButton->IsShown());
    EXPECT_EQ(testingWindow.backButton->GetLabel(), Wx("<-Назад"));
    EXPECT_LT(testingWindow.exitButton->GetPosition().x, testingWindow.backButton->GetPosition().x);
    EXPECT_LT(testingWindow.backButton->GetPosition().x, testingWindow.nextButton->GetPosition().x);
}

TEST_F(TestingWindowTest, TickEnterTypeEnter) {
    TestingWindow& testingWindow = StartPress(TwoQuestions);
    // Enter without a tick: the warning, and the question stays.
    ASSERT_TRUE(Focus(testingWindow.variantList));
    wxUIActionSimulator simulator;
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return !platform.messages.empty(); }));
    EXPECT_EQ(U(platform.messages[0].text), "Ошибка! Вы не выбрали ни один из предложенных вариантов!");
    EXPECT_EQ(testingWindow.questionNumber->GetLabel(), "1");

    // A double-click with the mouse on a variant is no Enter.
    const wxRect variants = testingWindow.variantList->GetScreenRect();
    // Aims at the middle of the list's width and 8 scaled pixels below its top edge, which falls
    // on the first variant.
    simulator.MouseMove(variants.x + variants.width / 2, variants.y + testingWindow.FromDIP(8));
    // The condition never holds, so this waits out its full time and lets the pointer arrive
    // before the double-click.
    WaitFor([] { return false; }, 0.2);
    simulator.MouseDblClick();
    // That something does not happen cannot be waited for, so half a second is left for a second
    // warning to turn up; the count must still be 1.
    WaitFor([] { return false; }, 0.5);
    EXPECT_EQ(platform.messages.size(), 1u);

    Tick(testingWindow, 0);
    EXPECT_TRUE(program.attempt.Answer().ticked.at(0));
    ASSERT_TRUE(Focus(testingWindow.variantList));
    // Enter with Shift held moves on just as plain Enter does.
    simulator.Char(WXK_RETURN, wxMOD_SHIFT);
    ASSERT_TRUE(WaitFor([&] { return testingWindow.questionNumber->GetLabel() == "2"; }));
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 1 = верно ( 100% ) [2]");
    EXPECT_TRUE(testingWindow.typedArea->IsShown());
    EXPECT_FALSE(testingWindow.checkListArea->IsShown());
    EXPECT_EQ(testingWindow.questionText->GetValue(), Wx("Город на Неве"));
    // The window itself moves focus to the typed field, and the text below depends on that.
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == testingWindow.typedAnswer; }));

    // The key is "Piter"; the lower-case letter and the trailing space still count as right.
    simulator.Text("piter ");
    // Enter is sent only after the whole text has reached the attempt, so a half-typed answer
    // cannot be scored.
    ASSERT_TRUE(WaitFor([&] { return program.attempt.Answer().typed == "piter "; }));
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return program.attempt.Completed(); }));
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 2 = верно ( 100% ) [3]");
    EXPECT_FALSE(testingWindow.IsShown());
}

TEST_F(TestingWindowTest, BackShowsThePreviousQuestionAgain) {
    TestingWindow& testingWindow = StartPress(TwoQuestions);
    // Indexes start at 0 while TrueOtvet starts at 1, so index 2 is the third variant and a wrong
    // answer.
    Tick(testingWindow, 2);
    testingWindow.NextClick();
    EXPECT_EQ(testingWindow.questionNumber->GetLabel(), "2");
    testingWindow.BackClick();
    EXPECT_EQ(testingWindow.questionNumber->GetLabel(), "1");
    EXPECT_FALSE(testingWindow.variantList->IsChecked(2));  // shown anew
    EXPECT_TRUE(testingWindow.checkListArea->IsShown());
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 1 = неверно ( 0% ) [0]");
}

TEST_F(TestingWindowTest, OrderingArrowsMoveTheSelectedEntry) {
    TestingWindow& testingWindow = StartPress("[1]\nTypeOtvet=2\nNumberOtvet=3\n1=a\n2=b\n3=c\nStr=a#b#c#\nBall=1\n");
    ASSERT_TRUE(testingWindow.orderArea->IsShown());
    EXPECT_FALSE(testingWindow.backButton->IsShown());
    EXPECT_FALSE(testingWindow.upButton->CanAcceptFocus());
    EXPECT_FALSE(testingWindow.downButton->CanAcceptFocus());
    EXPECT_EQ(testingWindow.upButton->GetToolTipText(), Wx("Вверх"));
    EXPECT_EQ(testingWindow.downButton->GetToolTipText(), Wx("Вниз"));
    ASSERT_EQ(testingWindow.orderList->GetCount(), 3u);
    // Unlike the check list, the ordering list starts with no selection, so an entry has to be
    // selected before an arrow is pressed.
    EXPECT_EQ(testingWindow.orderList->GetSelection(), wxNOT_FOUND);

    // The text is read from the list, so the test does not depend on the order in which the
    // entries are shown.
    const wxString first = testingWindow.orderList->GetString(0);
    Select(testingWindow.orderList, 0);
    testingWindow.UpClick();  // the first entry wraps round to the end
    EXPECT_EQ(testingWindow.orderList->GetString(2), first);
    EXPECT_EQ(testingWindow.orderList->GetSelection(), 2);
    testingWindow.DownClick();
    EXPECT_EQ(testingWindow.orderList->GetString(0), first);
    EXPECT_EQ(testingWindow.orderList->GetSelection(), 0);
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
    // Each line break stands in place of one space, so turning breaks back into spaces must give
    // the original text.
    joined.Replace("\n", " ");
    EXPECT_EQ(joined, wxString::FromUTF8(text)) << "nothing of the variant is lost";
#if defined(__WXGTK__)
    int lines = 0;
    // The '\0' switches off wxSplit's escape character, so a backslash in a variant would stay as
    // it is.
    for (const wxString& line : wxSplit(shown, '\n', '\0')) {
        ++lines;
        EXPECT_LE(list.GetTextExtent(line).x, room) << line.utf8_string();
    }
    EXPECT_GT(lines, 2) << "broken onto several lines";
    // Breaking at words wastes some width, so one line above the minimum is allowed. For a text
    // 2500 wide in a room of 600, at least 5 lines are needed and 2500 / 600 + 2 = 6 are accepted.
    // The room must be above zero.
    EXPECT_LE(lines, list.GetTextExtent(joined).x / room + 2) << "the lines use the list's width";
    // The row grows with its lines: below its second line is still the first row.
    if (index == 0) {
        // The point lies two and a half character heights down, which is the third line of a tall
        // row but past the end of a row one line high. Only for entry 0 does the row start at the
        // top of the list.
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
TEST_F(TestingWindowTest, ALongVariantIsReadWholeAtTheDefaultSize) {
    const std::string choice = LongVariant("Меркурий, самая близкая к Солнцу"), order = LongVariant("Венера, вторая");
    TestingWindow& testingWindow = StartPress("[1]\nVopros=Какая?\nNumberOtvet=2\n1=" + choice + "\n2=Марс\nTrueOtvet=1\nBall=1\n"
                             "[2]\nTypeOtvet=2\nVopros=Порядок\nNumberOtvet=2\n1=" + order + "\n2=Земля\nStr=" + order +
                             "#Земля#\nBall=1\n");
    Flush();
    ASSERT_TRUE(WaitFor([&] { return testingWindow.variantList->GetString(0).Contains("\n") || testingWindow.variantList->GetClientSize().x > 0; }));
    Flush();
    ExpectWholeAndWithinWidth(*testingWindow.variantList, 0, choice, testingWindow.variantList->GetClientSize().x);
    EXPECT_EQ(testingWindow.variantList->GetString(1), Wx("Марс"));
    // A window manager frames and places the window first.
    ASSERT_TRUE(WaitFor([&] { return testingWindow.IsShownOnScreen(); }));
    WaitFor([] { return false; }, 0.3);
    testing::SaveScreenshot(testingWindow, "testing-long-variant-check-list");
    Tick(testingWindow, 0);
    EXPECT_TRUE(program.attempt.Answer().ticked.at(0));
    testingWindow.NextClick();
    // The answer is still scored as right, though the entry's displayed text may contain line
    // breaks.
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 1 = верно ( 100% ) [1]");

    ASSERT_TRUE(testingWindow.orderArea->IsShown());
    Flush();
    // The long entry is found by where the short one is not, since its own shown text may be
    // broken into lines and would not compare equal.
    const int index = testingWindow.orderList->GetString(0) == Wx("Земля") ? 1 : 0;
    ExpectWholeAndWithinWidth(*testingWindow.orderList, static_cast<unsigned int>(index), order, testingWindow.orderList->GetClientSize().x);
    WaitFor([] { return false; }, 0.3);
    testing::SaveScreenshot(testingWindow, "testing-long-variant-ordering");
    Select(testingWindow.orderList, index);
    testingWindow.UpClick();
    // With two entries, up from index 1 gives 0, and up from index 0 wraps to 1.
    EXPECT_EQ(testingWindow.orderList->GetSelection(), index == 0 ? 1 : 0) << "the arrows move the long entry";
}

TEST_F(TestingWindowTest, ThePerQuestionLimitAnswersForTheStudent) {
    TestingWindow& testingWindow = StartPress(
        "[Questions]\nGeneralTime=net\n[1]\nTime=1\nNumberOtvet=2\nTrueOtvet=1\nBall=1\n[2]\nNumberOtvet=1\n");
    ASSERT_TRUE(testingWindow.timeCaption->IsShown());
    EXPECT_EQ(testingWindow.timeCaption->GetLabel(), Wx("Время на вопрос     ="));
    ASSERT_TRUE(WaitFor([&] { return testingWindow.questionNumber->GetLabel() == "2"; }, 5.0));
    // TrueOtvet names only the first variant, so having both ticked scores 0.
    EXPECT_EQ(LastProtocolLine(), "Вопрос № 1 = неверно ( 0% ) [0]");  // both variants ticked
    EXPECT_FALSE(testingWindow.timeCaption->IsShown());  // question 2 has no limit
    // A timer still running here could answer question 2 as well.
    EXPECT_FALSE(testingWindow.questionTimer.IsRunning());
}

TEST_F(TestingWindowTest, TheCloseBoxDoesNothing) {
    TestingWindow& testingWindow = StartPress(TwoQuestions);
    testingWindow.Close();
    // Handles whatever the close request may have left pending before the window is checked.
    Flush();
    EXPECT_TRUE(testingWindow.IsShown());
    EXPECT_FALSE(platform.ended);
}

TEST_F(TestingWindowTest, TheTestsFontReachesTheAnswerControls) {
    // Color holds red in its lowest byte, so 255 is pure red.
    TestingWindow& testingWindow = StartPress("[Questions]\nFont=DejaVu Serif\nFontSize=15\nColor=255\nBold=1\n[1]\nNumberOtvet=1\n1=a\n");
    // The list's type is spelled out because pointers to different control classes give no common
    // type to deduce. The ordering list and the typed field are checked too, although the question
    // shown uses the check list.
    for (wxWindow* control : std::initializer_list<wxWindow*>{testingWindow.questionText, testingWindow.variantList, testingWindow.orderList, testingWindow.typedAnswer}) {
        EXPECT_EQ(control->GetFont().GetPointSize(), 15);
        EXPECT_EQ(control->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(control->GetForegroundColour(), *wxRED);
    }
    // The test's bold font stops at the question and answer controls; the button keeps its normal
    // weight.
    EXPECT_EQ(testingWindow.nextButton->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
}

}  // namespace
}  // namespace quizora

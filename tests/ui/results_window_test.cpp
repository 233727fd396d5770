/*
 * Plays a two-question attempt through the core and checks what the results window and the answer
 * viewer then show and do. Complete is the usual path: it loads a definition, enters a student,
 * answers both questions, refreshes the windows and hands back the results window. The tests then
 * call click handlers, send list events or simulate keys, and read the outcome from the controls
 * and from the state shared with the fixture: platform for messages, answers and the end of the
 * program, modalTitles and onModal for dialogs opened modally.
 */
#include <wx/uiaction.h>

#include <filesystem>
#include <string>

#include "results/answer_viewer_window.h"
#include "results/results_window.h"
#include "start/start_press.h"
#include "support/ui_fixture.h"
#include "testing/navigation.h"
#include "testing/testing_window.h"

namespace quizora {
namespace {

class ResultsWindowTest : public testing::UiFixture {
protected:
    // Question 1 has an explanation with an ampersand, which must reach the viewer as it stands.
    // Question 2 has none, which gives the disabled placeholder. The pass threshold of 50 equals
    // the result Complete reaches, so the boundary itself is tested.
    static constexpr const char* TwoQuestions =
        "[Questions]\nProtocol=da\nZachetOptions=procent\nZachet=50\n"
        "[1]\nVopros=Столица?\nNumberOtvet=3\n1=Москва\n2=Тверь\n3=Псков\nTrueOtvet=1\nBall=2\nObver=Так & есть\n"
        "[2]\nTypeOtvet=1\nVopros=Город на Неве\nKeyBoard=Piter\nBall=3\n";

    // Runs an attempt through the core: the first question answered right,
    // the second wrong; then the windows show the result.
    ResultsWindow& Complete(const std::string& definitionUtf8 = TwoQuestions) {
        Start(definitionUtf8);
        program.attempt.EnterFullName(C("Иванов"));
        program.attempt.EnterGroup(C("10А"));
        StartPress(program);
        // Variants count from 0 here but from 1 in the definition, so index 0 is the answer that
        // TrueOtvet=1 names.
        program.attempt.TickVariant(0, true);
        NextPress(program);
        program.attempt.TypeAnswer("Moskva");
        NextPress(program);
        // The presses above went straight to the core, so the windows must be brought in step with
        // the attempt before a test reads them.
        host.Refresh();
        Flush();
        return *windows.resultsWindow;
    }
    // A selection of the student's, as the list reports it.
    static void Select(wxListBox* list, int index) {
        // SetSelection sends no event in wxWidgets, so the event is built by hand. ProcessEvent
        // runs the handler before it returns, and callers can check the result without waiting.
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetInt(index);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    // The attempt takes cp1251 text while the literals here are UTF-8. Plain Latin text such as
    // "Moskva" is the same in both and needs no conversion.
    static std::string C(const std::string& utf8) { return cp1251::FromUtf8(utf8); }
};

TEST_F(ResultsWindowTest, CreatedHiddenWithItsDesign) {
    Start(TwoQuestions);
    ResultsWindow& resultsWindow = *windows.resultsWindow;
    EXPECT_FALSE(resultsWindow.IsShown());
    EXPECT_EQ(resultsWindow.GetTitle(), Wx("Quizora - Протокол тестирования"));
    // The controls are made when the window is first shown; the design is
    // checked here without showing it.
    EXPECT_EQ(resultsWindow.pages, nullptr);
    // The page and button pointers may be read only after this call; before it, pages is still
    // null.
    resultsWindow.EnsureControls();
    EXPECT_FALSE(resultsWindow.IsShown());
    EXPECT_GE(resultsWindow.GetSize().x, resultsWindow.FromDIP(484));
    EXPECT_GE(resultsWindow.GetSize().y, resultsWindow.FromDIP(430));
    ASSERT_EQ(resultsWindow.pages->GetPageCount(), 2u);
    EXPECT_EQ(resultsWindow.pages->GetPageText(0), Wx("Оценка"));
    EXPECT_EQ(resultsWindow.pages->GetPageText(1), Wx("Протокол"));
    EXPECT_EQ(resultsWindow.pages->GetSelection(), 0);
    EXPECT_EQ(resultsWindow.finishedLabel->GetLabel(), Wx("Тестирование завершено!"));
    EXPECT_EQ(resultsWindow.saveReportButton->GetLabel(), Wx("Сохранить отчет"));
    EXPECT_EQ(resultsWindow.statementButton->GetLabel(), Wx("Создать ведомость"));
    EXPECT_EQ(resultsWindow.exitButton->GetLabel(), Wx("Выход"));
    // At the right edge of the bottom strip, one above the other.
    EXPECT_LT(resultsWindow.saveReportButton->GetPosition().y, resultsWindow.statementButton->GetPosition().y);
    EXPECT_LT(resultsWindow.statementButton->GetPosition().y, resultsWindow.exitButton->GetPosition().y);
    // The last pixel row of the pages is y + height - 1, so a button that starts right at y +
    // height still passes, and one that overlaps the pages fails.
    EXPECT_GT(resultsWindow.saveReportButton->GetPosition().y, resultsWindow.pages->GetPosition().y + resultsWindow.pages->GetSize().y - 1);
    EXPECT_GT(resultsWindow.exitButton->GetPosition().x, resultsWindow.GetClientSize().x / 2);

    AnswerViewerWindow& answerViewerWindow = *windows.answerViewerWindow;
    EXPECT_FALSE(answerViewerWindow.IsShown());
    EXPECT_EQ(answerViewerWindow.GetTitle(), Wx("Просмотр верного ответа"));
    EXPECT_TRUE(answerViewerWindow.HasFlag(wxFRAME_TOOL_WINDOW));
    EXPECT_EQ(answerViewerWindow.closeButton, nullptr);  // made when first shown
    answerViewerWindow.EnsureControls();
    EXPECT_EQ(answerViewerWindow.closeButton->GetLabel(), Wx("Закрыть"));
    EXPECT_FALSE(answerViewerWindow.questionText->IsEditable());
    EXPECT_TRUE(answerViewerWindow.questionText->IsMultiLine());
}

// Covers everything a finished attempt fills in by itself: which window is visible, the mark page,
// and the protocol list with its first line selected.
TEST_F(ResultsWindowTest, CompletionShowsTheMarkAndTheProtocol) {
    ResultsWindow& resultsWindow = Complete();
    ASSERT_TRUE(resultsWindow.IsShown());
    EXPECT_FALSE(windows.testingWindow->IsShown());
    EXPECT_EQ(resultsWindow.pages->GetSelection(), 0);
    // One question is right and one wrong, which gives 50 % and a mark of 2,50, half of 5. The
    // points play no part in that figure: 2 of 5 would be 40 %. Since the threshold is 50 as well,
    // this also shows that reaching it exactly is a pass.
    EXPECT_EQ(resultsWindow.markCaption->GetLabel(), Wx("Оценка за тест = 2,50"));
    EXPECT_EQ(resultsWindow.mark->GetLabel(), Wx("2,50"));
    EXPECT_EQ(resultsWindow.mark->GetForegroundColour(), wxColour(0, 128, 0));  // passed
    // The mark is compared with an ordinary line instead of a fixed pixel height, so the check
    // does not depend on the desktop's font size.
    EXPECT_GT(resultsWindow.mark->GetSize().y, resultsWindow.fullNameLine->GetSize().y * 3);
    EXPECT_EQ(resultsWindow.fullNameLine->GetLabel(), Wx("Ф.И.О = Иванов"));
    EXPECT_EQ(resultsWindow.groupLine->GetLabel(), Wx("Группа = 10А"));
    EXPECT_EQ(resultsWindow.percentLine->GetLabel(), Wx("Баллы в процентах = 50 %"));
    EXPECT_EQ(resultsWindow.threshold->GetLabel(), Wx("ПОРОГ ДЛЯ ЗАЧЁТА = 50%"));
    EXPECT_EQ(resultsWindow.verdict->GetLabel(), Wx("РЕЗУЛЬТАТ: ЗАЧТЕНО!"));

    ASSERT_EQ(resultsWindow.protocolList->GetCount(), program.attempt.Protocol().size());
    // The question lines start at index 5, after the header lines; other tests here rely on 5 and
    // 6 being questions 1 and 2.
    EXPECT_EQ(resultsWindow.protocolList->GetString(5), Wx("Вопрос № 1 = верно ( 100% ) [2]"));
    EXPECT_EQ(resultsWindow.protocolList->GetString(6), Wx("Вопрос № 2 = неверно ( 0% ) [0]"));
    EXPECT_EQ(resultsWindow.protocolList->GetSelection(), 0);
    EXPECT_TRUE(modalTitles.empty());  // the selection made by completion opens nothing
}

TEST_F(ResultsWindowTest, AFailedAttemptShowsARedMark) {
    Start("[Questions]\nZachetOptions=procent\nZachet=90\n[1]\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=2\nBall=1\n");
    program.attempt.EnterFullName("x");
    program.attempt.EnterGroup("y");
    StartPress(program);
    // Index 0 is variant 1, while the definition wants variant 2, so the only question is wrong
    // and the result stays below the threshold of 90.
    program.attempt.TickVariant(0, true);
    NextPress(program);
    host.Refresh();
    EXPECT_EQ(windows.resultsWindow->mark->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(windows.resultsWindow->verdict->GetLabel(), Wx("РЕЗУЛЬТАТ: НЕЗАЧТЕНО!"));
}

TEST_F(ResultsWindowTest, SelectingAProtocolLineOpensItsCorrectAnswer) {
    ResultsWindow& resultsWindow = Complete();
    AnswerViewerWindow& answerViewerWindow = *windows.answerViewerWindow;
    wxString question, answer, explanation;
    bool explanationEnabled = false;
    // The texts are copied while the dialog is open, because the same viewer window is filled
    // again for the next selection.
    onModal = [&](wxDialog&) {
        question = answerViewerWindow.questionText->GetValue();
        answer = answerViewerWindow.answerText->GetValue();
        explanation = answerViewerWindow.explanationText->GetValue();
        explanationEnabled = answerViewerWindow.explanationText->IsEnabled();
    };

    Select(resultsWindow.protocolList, 5);
    ASSERT_EQ(modalTitles.size(), 1u);
    EXPECT_EQ(modalTitles[0], Wx("Просмотр верного ответа"));
    EXPECT_EQ(question, Wx("Столица?"));
    EXPECT_EQ(answer, Wx("Москва"));
    EXPECT_EQ(explanation, Wx("Так & есть"));
    EXPECT_TRUE(explanationEnabled);
    EXPECT_EQ(resultsWindow.protocolList->GetSelection(), 5);

    Select(resultsWindow.protocolList, 6);
    EXPECT_EQ(answer, "Piter");
    EXPECT_EQ(explanation, Wx("отсутствует"));
    EXPECT_FALSE(explanationEnabled);

    Select(resultsWindow.protocolList, 2);  // a header line
    Select(resultsWindow.protocolList, static_cast<int>(resultsWindow.protocolList->GetCount()) - 1);  // the verdict
    // The count is still 2 from the two question lines: the header line and the verdict have no
    // answer to show and open nothing.
    EXPECT_EQ(modalTitles.size(), 2u);
}

TEST_F(ResultsWindowTest, MovingTheSelectionWithTheKeyboardOpensTheViewer) {
    ResultsWindow& resultsWindow = Complete();
    resultsWindow.Raise();
    // The list is on the protocol page, which must be in front before the list can take the focus
    // and receive the simulated keys.
    resultsWindow.pages->SetSelection(1);
    resultsWindow.protocolList->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == resultsWindow.protocolList; }));
    wxUIActionSimulator simulator;
    for (int i = 0; i < 5; ++i) {
        simulator.Char(WXK_DOWN);
        Flush();
    }
    ASSERT_TRUE(WaitFor([&] { return !modalTitles.empty(); }));
    EXPECT_EQ(resultsWindow.protocolList->GetSelection(), 5);
    EXPECT_EQ(modalTitles.size(), 1u);
}

TEST_F(ResultsWindowTest, WithoutProtocolViewNothingOpens) {
    std::string definition = TwoQuestions;
    // The value is matched with its case: "Da" does not count as "da", so the protocol can be seen
    // but its lines open nothing. Both strings are 11 characters long, so the rest of the
    // definition is untouched.
    definition.replace(definition.find("Protocol=da"), 11, "Protocol=Da");
    ResultsWindow& resultsWindow = Complete(definition);
    Select(resultsWindow.protocolList, 5);
    EXPECT_TRUE(modalTitles.empty());
}

TEST_F(ResultsWindowTest, TheCloseBoxDoesNothingAndExitAsksFirst) {
    ResultsWindow& resultsWindow = Complete();
    resultsWindow.Close();
    Flush();
    EXPECT_TRUE(resultsWindow.IsShown());

    // No answer is queued for this first press, and the program goes on; it ends only after the
    // Yes queued below.
    resultsWindow.ExitClick();
    EXPECT_FALSE(platform.ended);
    EXPECT_TRUE(resultsWindow.IsShown());
    platform.answers = {MessageAnswer::Yes};
    resultsWindow.ExitClick();
    EXPECT_TRUE(platform.ended);
}

TEST_F(ResultsWindowTest, SavesTheReportAndTheStatement) {
    ResultsWindow& resultsWindow = Complete();
    // The paths are used in the order of the two clicks, so the report must be saved before the
    // statement is created.
    platform.savePaths = {dir.Path() / "report.txt", dir.Path() / "page.htm"};
    resultsWindow.SaveReportClick();
    resultsWindow.StatementClick();
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "report.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "page.htm"));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(U(platform.messages[0].text), "Отчет успешно сохранен!");
    EXPECT_EQ(U(platform.messages[1].text), "Ведомость успешно создана!");
}

TEST_F(ResultsWindowTest, TheViewerClosesWithItsButton) {
    Complete();
    AnswerViewerWindow& answerViewerWindow = *windows.answerViewerWindow;
    // Show opens the viewer without a modal loop, so the button has to hide the window itself.
    answerViewerWindow.Show();
    answerViewerWindow.CloseClick();
    EXPECT_FALSE(answerViewerWindow.IsShown());
}

}  // namespace
}  // namespace quizora

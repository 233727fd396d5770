#include <wx/uiaction.h>

#include <filesystem>
#include <string>

#include "results/answer_viewer_window.h"
#include "results/results_window.h"
#include "start/start_test.h"
#include "support/ui_fixture.h"
#include "testing/navigation.h"
#include "testing/testing_window.h"

namespace quizora {
namespace {

class ResultsWindow : public testing::UiFixture {
protected:
    static constexpr const char* TwoQuestions =
        "[Questions]\nProtocol=da\nZachetOptions=procent\nZachet=50\n"
        "[1]\nVopros=Столица?\nNumberOtvet=3\n1=Москва\n2=Тверь\n3=Псков\nTrueOtvet=1\nBall=2\nObver=Так & есть\n"
        "[2]\nTypeOtvet=1\nVopros=Город на Неве\nKeyBoard=Piter\nBall=3\n";

    // Runs an attempt through the core: the first question answered right,
    // the second wrong; then the windows show the result.
    Form4& Complete(const std::string& definitionUtf8 = TwoQuestions) {
        Start(definitionUtf8);
        program.attempt.student.fullName = C("Иванов");
        program.attempt.student.group = C("10А");
        StartTest(program);
        program.attempt.TickVariant(0, true);
        NextPress(program);
        program.attempt.answer.typed = "Moskva";
        NextPress(program);
        host.Refresh();
        Flush();
        return *windows.form4;
    }
    // A selection of the student's, as the list reports it.
    static void Select(wxListBox* list, int index) {
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetInt(index);
        event.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(event);
    }
    static std::string C(const std::string& utf8) { return cp1251::FromUtf8(utf8); }
};

TEST_F(ResultsWindow, CreatedHiddenWithItsDesign) {
    Start(TwoQuestions);
    Form4& form4 = *windows.form4;
    EXPECT_FALSE(form4.IsShown());
    EXPECT_EQ(form4.GetTitle(), Wx("Quizora - Протокол тестирования"));
    // The controls are made when the window is first shown; the design is
    // checked here without showing it.
    EXPECT_EQ(form4.PageControl, nullptr);
    form4.EnsureControls();
    EXPECT_FALSE(form4.IsShown());
    EXPECT_GE(form4.GetSize().x, form4.FromDIP(484));
    EXPECT_GE(form4.GetSize().y, form4.FromDIP(430));
    ASSERT_EQ(form4.PageControl->GetPageCount(), 2u);
    EXPECT_EQ(form4.PageControl->GetPageText(0), Wx("Оценка"));
    EXPECT_EQ(form4.PageControl->GetPageText(1), Wx("Протокол"));
    EXPECT_EQ(form4.PageControl->GetSelection(), 0);
    EXPECT_EQ(form4.Label1->GetLabel(), Wx("Тестирование завершено!"));
    EXPECT_EQ(form4.Button1->GetLabel(), Wx("Сохранить отчет"));
    EXPECT_EQ(form4.vedomost->GetLabel(), Wx("Создать ведомость"));
    EXPECT_EQ(form4.Button2->GetLabel(), Wx("Выход"));
    // At the right edge of the bottom strip, one above the other.
    EXPECT_LT(form4.Button1->GetPosition().y, form4.vedomost->GetPosition().y);
    EXPECT_LT(form4.vedomost->GetPosition().y, form4.Button2->GetPosition().y);
    EXPECT_GT(form4.Button1->GetPosition().y, form4.PageControl->GetPosition().y + form4.PageControl->GetSize().y - 1);
    EXPECT_GT(form4.Button2->GetPosition().x, form4.GetClientSize().x / 2);

    Form7& form7 = *windows.form7;
    EXPECT_FALSE(form7.IsShown());
    EXPECT_EQ(form7.GetTitle(), Wx("Просмотр верного ответа"));
    EXPECT_TRUE(form7.HasFlag(wxFRAME_TOOL_WINDOW));
    EXPECT_EQ(form7.cl, nullptr);  // made when first shown
    form7.EnsureControls();
    EXPECT_EQ(form7.cl->GetLabel(), Wx("Закрыть"));
    EXPECT_FALSE(form7.vopros->IsEditable());
    EXPECT_TRUE(form7.vopros->IsMultiLine());
}

TEST_F(ResultsWindow, CompletionShowsTheMarkAndTheProtocol) {
    Form4& form4 = Complete();
    ASSERT_TRUE(form4.IsShown());
    EXPECT_FALSE(windows.form3->IsShown());
    EXPECT_EQ(form4.PageControl->GetSelection(), 0);
    EXPECT_EQ(form4.Label2->GetLabel(), Wx("Оценка за тест = 2,50"));
    EXPECT_EQ(form4.ocenka->GetLabel(), Wx("2,50"));
    EXPECT_EQ(form4.ocenka->GetForegroundColour(), wxColour(0, 128, 0));  // passed
    EXPECT_GT(form4.ocenka->GetSize().y, form4.fio->GetSize().y * 3);
    EXPECT_EQ(form4.fio->GetLabel(), Wx("Ф.И.О = Иванов"));
    EXPECT_EQ(form4.group->GetLabel(), Wx("Группа = 10А"));
    EXPECT_EQ(form4.Label3->GetLabel(), Wx("Баллы в процентах = 50 %"));
    EXPECT_EQ(form4.porog->GetLabel(), Wx("ПОРОГ ДЛЯ ЗАЧЁТА = 50%"));
    EXPECT_EQ(form4.res->GetLabel(), Wx("РЕЗУЛЬТАТ: ЗАЧТЕНО!"));

    ASSERT_EQ(form4.Report->GetCount(), program.attempt.protocol.size());
    EXPECT_EQ(form4.Report->GetString(5), Wx("Вопрос № 1 = верно ( 100% ) [2]"));
    EXPECT_EQ(form4.Report->GetString(6), Wx("Вопрос № 2 = неверно ( 0% ) [0]"));
    EXPECT_EQ(form4.Report->GetSelection(), 0);
    EXPECT_TRUE(modalTitles.empty());  // the selection made by completion opens nothing
}

TEST_F(ResultsWindow, AFailedAttemptShowsARedMark) {
    Start("[Questions]\nZachetOptions=procent\nZachet=90\n[1]\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=2\nBall=1\n");
    program.attempt.student.fullName = "x";
    program.attempt.student.group = "y";
    StartTest(program);
    program.attempt.TickVariant(0, true);
    NextPress(program);
    host.Refresh();
    EXPECT_EQ(windows.form4->ocenka->GetForegroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(windows.form4->res->GetLabel(), Wx("РЕЗУЛЬТАТ: НЕЗАЧТЕНО!"));
}

TEST_F(ResultsWindow, SelectingAProtocolLineOpensItsCorrectAnswer) {
    Form4& form4 = Complete();
    Form7& form7 = *windows.form7;
    wxString question, answer, explanation;
    bool explanationEnabled = false;
    onModal = [&](wxDialog&) {
        question = form7.vopros->GetValue();
        answer = form7.otvet->GetValue();
        explanation = form7.obver->GetValue();
        explanationEnabled = form7.obver->IsEnabled();
    };

    Select(form4.Report, 5);
    ASSERT_EQ(modalTitles.size(), 1u);
    EXPECT_EQ(modalTitles[0], Wx("Просмотр верного ответа"));
    EXPECT_EQ(question, Wx("Столица?"));
    EXPECT_EQ(answer, Wx("Москва"));
    EXPECT_EQ(explanation, Wx("Так & есть"));
    EXPECT_TRUE(explanationEnabled);
    EXPECT_EQ(form4.Report->GetSelection(), 5);

    Select(form4.Report, 6);
    EXPECT_EQ(answer, "Piter");
    EXPECT_EQ(explanation, Wx("отсутствует"));
    EXPECT_FALSE(explanationEnabled);

    Select(form4.Report, 2);  // a header line
    Select(form4.Report, static_cast<int>(form4.Report->GetCount()) - 1);  // the verdict
    EXPECT_EQ(modalTitles.size(), 2u);
}

TEST_F(ResultsWindow, MovingTheSelectionWithTheKeyboardOpensTheViewer) {
    Form4& form4 = Complete();
    form4.Raise();
    form4.PageControl->SetSelection(1);
    form4.Report->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == form4.Report; }));
    wxUIActionSimulator simulator;
    for (int i = 0; i < 5; ++i) {
        simulator.Char(WXK_DOWN);
        Flush();
    }
    ASSERT_TRUE(WaitFor([&] { return !modalTitles.empty(); }));
    EXPECT_EQ(form4.Report->GetSelection(), 5);
    EXPECT_EQ(modalTitles.size(), 1u);
}

TEST_F(ResultsWindow, WithoutProtocolViewNothingOpens) {
    std::string definition = TwoQuestions;
    definition.replace(definition.find("Protocol=da"), 11, "Protocol=Da");
    Form4& form4 = Complete(definition);
    Select(form4.Report, 5);
    EXPECT_TRUE(modalTitles.empty());
}

TEST_F(ResultsWindow, TheCloseBoxDoesNothingAndExitAsksFirst) {
    Form4& form4 = Complete();
    form4.Close();
    Flush();
    EXPECT_TRUE(form4.IsShown());

    form4.Button2Click();
    EXPECT_FALSE(platform.ended);
    EXPECT_TRUE(form4.IsShown());
    platform.answers = {MessageAnswer::Yes};
    form4.Button2Click();
    EXPECT_TRUE(platform.ended);
}

TEST_F(ResultsWindow, SavesTheReportAndTheStatement) {
    Form4& form4 = Complete();
    platform.savePaths = {dir.Path() / "report.txt", dir.Path() / "page.htm"};
    form4.Button1Click();
    form4.vedomostClick();
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "report.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "page.htm"));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(U(platform.messages[0].text), "Отчет успешно сохранен!");
    EXPECT_EQ(U(platform.messages[1].text), "Ведомость успешно создана!");
}

TEST_F(ResultsWindow, TheViewerClosesWithItsButton) {
    Complete();
    Form7& form7 = *windows.form7;
    form7.Show();
    form7.clClick();
    EXPECT_FALSE(form7.IsShown());
}

}  // namespace
}  // namespace quizora

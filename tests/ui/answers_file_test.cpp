// A student plays a test that asks for its answers to be saved
// ([Questions] "Answers=da") through the real windows; the attempt file
// automatic saving leaves beside the report and the statement is read back.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "analysis/attempt_record.h"
#include "results/results_window.h"
#include "support/ui_fixture.h"
#include "testing/testing_window.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;

// Definition writes the test, PlayAttempt answers it through the windows, and SavedFiles and Saved
// read what automatic saving left in the results folder. Two fake clocks are at work: Wait moves
// the monotonic one, which the question times follow, while platform.now is set by hand.
class AnswersFile : public testing::UiFixture {
protected:
    fs::path Results() const { return dir.Path() / "results"; }

    // A choice, a typed and an ordering question; the limit of a minute
    // matters only to the expiry.
    std::string Definition(const std::string& settings) const {
        // The extra settings go in before the first question's header, so they fall under
        // [Questions]; each must be a whole line with its newline. The sections run 7, 2, 9, so a
        // record in file order cannot be mistaken for one sorted by number.
        return "[Questions]\nNazad=yes\nAnswers=da\nAutoSavePath=" + testing::Utf8(Results()) +
               "\nZachetOptions=procent\nZachet=50\n" + settings +
               "[Вопрос7]\nTypeOtvet=0\nVopros=Планеты земной группы?\nNumberOtvet=4\n1=Меркурий\n2=Юпитер\n3=Марс\n"
               "4=Сатурн\nTrueOtvet=1,3\nBall=2\n"
               "[Вопрос2]\nTypeOtvet=1\nVopros=Столица России?\nKeyBoard=Москва\nBall=1\n"
               "[Вопрос9]\nTypeOtvet=2\nVopros=По удалённости от Солнца\nNumberOtvet=3\n1=Земля\n2=Меркурий\n"
               "3=Венера\nStr=Меркурий#Венера#Земля#\nBall=3\n";
    }

    void Wait(std::int64_t milliseconds) { platform.monotonicMilliseconds += milliseconds; }
    void Tick(TestingWindow& testingWindow, unsigned int index) {
        // Check changes the box without raising an event, so the one a mouse click would raise is
        // sent by hand below. The index counts from 0, while the definition and the saved file
        // count variants from 1: ticking 0 and 1 is saved as 1 and 2.
        testingWindow.variantList->Check(index);
        wxCommandEvent event(wxEVT_CHECKLISTBOX, testingWindow.variantList->GetId());
        event.SetInt(static_cast<int>(index));
        event.SetEventObject(testingWindow.variantList);
        testingWindow.variantList->GetEventHandler()->ProcessEvent(event);
    }
    // Puts the ordering list in `order` with the arrow buttons, as a student does.
    void Arrange(TestingWindow& testingWindow, const std::vector<const char*>& order) {
        // Settles the places from the top down, so the places above `place` are already right. If
        // the list stood as Земля, Меркурий, Венера, then Меркурий goes up from 1 to 0, Венера
        // from 2 to 1, and Земля is already at 2.
        for (unsigned int place = 0; place < order.size(); ++place) {
            const int at = testingWindow.orderList->FindString(Wx(order[place]), true);
            ASSERT_GE(at, static_cast<int>(place)) << order[place];
            testingWindow.orderList->SetSelection(at);
            wxCommandEvent event(wxEVT_LISTBOX, testingWindow.orderList->GetId());
            event.SetInt(at);
            event.SetEventObject(testingWindow.orderList);
            testingWindow.orderList->GetEventHandler()->ProcessEvent(event);
            // The item is selected once and UpClick called for every step, so the selection has to
            // travel up with the item.
            for (int step = at; step > static_cast<int>(place); --step) testingWindow.UpClick();
        }
        for (unsigned int place = 0; place < order.size(); ++place) ASSERT_EQ(testingWindow.orderList->GetString(place), Wx(order[place]));
    }

    // Plays the whole test: two variants ticked (one right), Next; a wrong
    // typed answer, Next; Back from the ordering to answer it right; the
    // ordering put right. Seconds: 12, then 5 + 4 on question 2, then 3 + 6.
    void PlayAttempt() {
        // A failed ASSERT leaves only this function, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well. Each Wait comes before the press of Next or
        // Back that ends its stretch, which is how the seconds land on the right question.
        TestingWindow& testingWindow = StartAttempt();
        ASSERT_TRUE(testingWindow.checkListArea->IsShown());
        Wait(12'000);
        Tick(testingWindow, 0);
        Tick(testingWindow, 1);
        testingWindow.NextClick();
        ASSERT_TRUE(testingWindow.typedArea->IsShown());
        testingWindow.typedAnswer->SetValue(Wx("Тверь"));
        Wait(5'000);
        testingWindow.NextClick();
        ASSERT_TRUE(testingWindow.orderArea->IsShown());
        Wait(3'000);
        testingWindow.BackClick();
        ASSERT_TRUE(testingWindow.typedArea->IsShown());
        EXPECT_TRUE(testingWindow.typedAnswer->GetValue().empty()) << "shown anew";
        // Replaces the wrong answer sent earlier; it differs from the key Москва in case and still
        // has to earn the point.
        testingWindow.typedAnswer->SetValue(Wx("москва"));
        Wait(4'000);
        testingWindow.NextClick();
        ASSERT_TRUE(testingWindow.orderArea->IsShown());
        Arrange(testingWindow, {"Меркурий", "Венера", "Земля"});
        Wait(6'000);
        testingWindow.NextClick();
        ASSERT_TRUE(WaitFor([&] { return program.attempt.Completed(); }));
        Flush();
    }

    // directory_iterator gives names in no fixed order and throws when the folder is missing.
    // Comparing whole sets makes an unexpected extra file fail as well as a missing one.
    std::set<std::string> SavedFiles() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Results())) names.insert(testing::Utf8(entry.path().filename()));
        return names;
    }
    // A file that cannot be read back is reported with its reason, and an empty record is returned
    // so the caller's checks go on; ASSERT cannot be used in a function that returns a value.
    AttemptRecord Saved(const std::string& name) const {
        std::string why;
        const auto record = ReadAttemptRecord(testing::ReadBytes(Results() / testing::U8Path(name)), why);
        EXPECT_TRUE(record) << name << ": " << why;
        return record.value_or(AttemptRecord());
    }
};

TEST_F(AnswersFile, EveryModeWithBackAndARetakeNumberedLikeTheReport) {
    // Year, month, day, hour, minute, second and the offset from UTC in minutes: 180 becomes
    // +03:00 in the saved times.
    platform.now = {2026, 12, 17, 10, 2, 11, 180};
    Start(Definition(""));
    ASSERT_NO_FATAL_FAILURE(PlayAttempt());
    EXPECT_TRUE(windows.resultsWindow->IsShown());
    EXPECT_EQ(SavedFiles(), (std::set<std::string>{"Тест_Иванов.htm", "Тест_Иванов.json", "Тест_Иванов.txt"}));

    const AttemptRecord record = Saved("Тест_Иванов.json");
    EXPECT_EQ(record.test, "Тест");
    ASSERT_EQ(record.fields.size(), 2u);
    EXPECT_EQ(record.fields[0].caption, "Ф.И.О");
    EXPECT_EQ(record.fields[0].value, "Иванов");
    EXPECT_EQ(record.fields[1].caption, "Группа");
    EXPECT_EQ(record.fields[1].value, "10А");
    EXPECT_EQ(record.started, "2026-12-17T10:02:11+03:00");
    EXPECT_EQ(record.finished, "2026-12-17T10:02:11+03:00");  // the fake wall clock stands still
    EXPECT_FALSE(record.expired);
    ASSERT_EQ(record.questions.size(), 3u);

    const AnsweredQuestion& choice = record.questions[0];
    EXPECT_EQ(choice.section, "Вопрос7");
    EXPECT_EQ(choice.mode, AnswerMode::Choice);
    EXPECT_EQ(choice.ticked, (std::vector<int>{1, 2}));
    EXPECT_EQ(choice.points, 0);  // one right and one wrong tick cancel out
    EXPECT_EQ(choice.maxPoints, 2);
    EXPECT_EQ(choice.percent, 0);
    EXPECT_DOUBLE_EQ(choice.seconds, 12.0);

    const AnsweredQuestion& typed = record.questions[1];
    EXPECT_EQ(typed.section, "Вопрос2");
    EXPECT_EQ(typed.mode, AnswerMode::Typed);
    EXPECT_EQ(typed.typed, "москва") << "the answer given last, as the student typed it";
    EXPECT_EQ(typed.points, 1);
    EXPECT_EQ(typed.maxPoints, 1);
    EXPECT_EQ(typed.percent, 100);
    EXPECT_DOUBLE_EQ(typed.seconds, 5.0 + 4.0);

    const AnsweredQuestion& ordering = record.questions[2];
    EXPECT_EQ(ordering.section, "Вопрос9");
    EXPECT_EQ(ordering.mode, AnswerMode::Ordering);
    EXPECT_EQ(ordering.order, (std::vector<std::string>{"Меркурий", "Венера", "Земля"}));
    EXPECT_EQ(ordering.points, 3);
    EXPECT_EQ(ordering.percent, 100);
    EXPECT_DOUBLE_EQ(ordering.seconds, 3.0 + 6.0);

    EXPECT_EQ(record.points, 4);
    EXPECT_EQ(record.maxPoints, 6);
    EXPECT_EQ(record.percent, 66);  // (0 + 100 + 100) div 3, as the report
    EXPECT_EQ(record.mark, "3,30");
    // passed is optional, so its presence is asserted before it is dereferenced; the definition's
    // limit is 50 percent and 66 clears it.
    ASSERT_TRUE(record.passed);
    EXPECT_TRUE(*record.passed);
    // The text report is in code page 1251, while the literals here are UTF-8, so it is converted
    // before the search.
    const std::string report = cp1251::ToUtf8(testing::ReadBytes(Results() / testing::U8Path("Тест_Иванов.txt")));
    EXPECT_NE(report.find("ОЦЕНКА = 3,30"), std::string::npos) << report;

    // The same student takes the test again: every file of the retake takes number 2.
    platform.now = {2026, 12, 17, 11, 0, 0, 180};
    Restart(Definition(""));
    ASSERT_NO_FATAL_FAILURE(PlayAttempt());
    EXPECT_EQ(SavedFiles(), (std::set<std::string>{"Тест_Иванов.htm", "Тест_Иванов.json", "Тест_Иванов.txt",
                                                   "Тест_Иванов (2).htm", "Тест_Иванов (2).json",
                                                   "Тест_Иванов (2).txt"}));
    EXPECT_EQ(Saved("Тест_Иванов (2).json").started, "2026-12-17T11:00:00+03:00");
    EXPECT_EQ(Saved("Тест_Иванов.json").started, "2026-12-17T10:02:11+03:00");
}

TEST_F(AnswersFile, AnExpiryEndsTheListAtTheQuestionOnScreen) {
    Start(Definition("GeneralTime=da\nTime=1\n"));
    TestingWindow& testingWindow = StartAttempt();
    Wait(20'000);
    Tick(testingWindow, 0);
    Tick(testingWindow, 2);
    testingWindow.NextClick();
    ASSERT_TRUE(testingWindow.typedArea->IsShown());
    testingWindow.typedAnswer->SetValue(Wx("Моск"));  // typed, never sent
    // The minute runs out on the clock; the window's next tick ends the test.
    Wait(45'000);
    ASSERT_TRUE(WaitFor([&] { return program.attempt.Completed(); }, 5.0));
    Flush();

    const AttemptRecord record = Saved("Тест_Иванов.json");
    EXPECT_TRUE(record.expired);
    ASSERT_EQ(record.questions.size(), 2u) << "question 3 was never asked";
    EXPECT_EQ(record.questions[0].ticked, (std::vector<int>{1, 3}));
    EXPECT_EQ(record.questions[0].points, 2);
    // Unsent text counts as no answer: the question is listed with its mode and time but earns
    // nothing.
    EXPECT_FALSE(record.questions[1].answered);
    EXPECT_EQ(record.questions[1].section, "Вопрос2");
    EXPECT_EQ(record.questions[1].mode, AnswerMode::Typed);
    EXPECT_EQ(record.questions[1].points, 0);
    EXPECT_EQ(record.questions[1].maxPoints, 1);
    EXPECT_GE(record.questions[1].seconds, 45.0);
    EXPECT_EQ(record.points, 2);
    // The question never asked still counts: 2 + 1 + 3 possible points, and a percent of (100 + 0
    // + 0) div 3 = 33. Over the two listed questions it would be 50, which is the pass limit
    // itself.
    EXPECT_EQ(record.maxPoints, 6);
    EXPECT_EQ(record.percent, 33);
    ASSERT_TRUE(record.passed);
    EXPECT_FALSE(*record.passed);
    const std::string report = cp1251::ToUtf8(testing::ReadBytes(Results() / testing::U8Path("Тест_Иванов.txt")));
    EXPECT_NE(report.find("Время отведенное на тестирование истекло!"), std::string::npos) << report;
}

}  // namespace
}  // namespace quizora

/*
 * Drives the end of a test through CompleteTest and checks what it leaves behind: the summary
 * lines added to the protocol, the totals, the mark, the verdict and the statement row. Most cases
 * do not answer questions one by one; the fixture loads a definition, records ready-made protocol
 * lines and begins testing, and CompleteTest then works from that shared program state. The last
 * case goes the whole way instead, from StartPress through a typed answer and NextPress to the
 * saved reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "results/report_files.h"
#include "start/start_press.h"
#include "support/program_fixture.h"
#include "support/recorded_answers.h"
#include "support/temp_dir.h"
#include "results/completion.h"
#include "testing/navigation.h"
#include "testing/timers.h"

namespace quizora {
namespace {

// Holds the helpers that set up an attempt and read its protocol back as UTF-8. Inside this class
// the name Attempt means the helper below and hides the attempt type of the same name.
class Completion : public testing::ProgramFixture {
protected:
    // An attempt of `questions` questions answered as the protocol lines
    // `linesUtf8` say, after the five header lines, over a test with
    // `settingsUtf8` in [Questions].
    void Attempt(int questions, const std::vector<std::string>& linesUtf8, const std::string& settingsUtf8 = "",
                 const std::string& fullName = "Иванов И.И.", const std::string& group = "11-А") {
        // The settings must stand before the [q] header to fall into [Questions]. The definition
        // has one question section whatever the count asked for; the number of questions comes
        // from the section names set below.
        LoadTest("[Questions]\n" + settingsUtf8 + "\n[q]\nVopros=?\n", "Физика.qz");
        program.attempt.EnterFullName(C(fullName));
        program.attempt.EnterGroup(C(group));
        std::vector<std::string> sections;
        for (int i = 1; i <= questions; ++i) sections.push_back("q" + std::to_string(i));
        program.attempt.SetQuestions(std::move(sections));
        testing::AddProtocolHead(program.attempt, "Физика");
        // A line that cannot be recorded marks the test as failed but does not stop it, so every
        // bad line of a case is reported.
        for (const auto& line : linesUtf8)
            if (!testing::RecordProtocolLine(program.attempt, line)) ADD_FAILURE() << "no protocol line: " << line;
        program.attempt.BeginTesting("Quizora - [" + program.testName + "]");
        program.attempt.StartOverallLimit(0, 0);
    }

    // A fresh attempt for the next case of a table.
    void Reset() {
        // What a case sets on the platform, such as a separator or the clock, is not put back here
        // and carries over to the next case.
        program.personalData = {};
        program.attempt = {};
        program.result = {};
        program.resultSettings = {};
    }

    // Gives the protocol from line `from` on, counted from 0, and an empty list when `from` is
    // past the end. With the five header lines, Lines(5) starts at the first line after the
    // header.
    std::vector<std::string> Lines(std::size_t from = 0) const {
        std::vector<std::string> lines;
        for (std::size_t i = from; i < program.attempt.Protocol().size(); ++i) lines.push_back(U(program.attempt.Protocol()[i].text));
        return lines;
    }
    // Needs a protocol with at least one line.
    std::string Last() const { return U(program.attempt.Protocol().back().text); }

    // One line for each percentage, numbered from 1, worth one point and worded as right even at
    // 0%. The points total is thus the number of lines, whatever the percentages: {100, 50, 0}
    // gives 3 points.
    static std::vector<std::string> Right(const std::vector<int>& percents) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < percents.size(); ++i)
            lines.push_back("Вопрос № " + std::to_string(i + 1) + " = верно ( " + std::to_string(percents[i]) + "% ) [1]");
        return lines;
    }
};

TEST_F(Completion, WorkedSummary) {
    // The percentages add up to 6 * 100 + 85 = 685, and 685 / 10 gives 68. Seven right answers of
    // 2 points make 14. The three wrong ones are question 3 and the two that were not answered, as
    // wrong is 10 - 7.
    Attempt(10,
            {"Вопрос № 1 = верно ( 100% ) [2]", "Вопрос № 2 = верно ( 100% ) [2]", "Вопрос № 3 = неверно ( 0% ) [0]",
             "Вопрос № 4 = верно ( 100% ) [2]", "Вопрос № 5 = верно ( 100% ) [2]", "Вопрос № 6 = верно ( 100% ) [2]",
             "Вопрос № 7 = верно ( 100% ) [2]", "Вопрос № 8 = верно ( 85% ) [2]"},
            "ZachetOptions=procent\nZachet=60\n");
    program.attempt.SetThemes({C("Механика"), C("Оптика")});
    // Theme points are awarded separately from the protocol lines; 8 and 6 are chosen to agree
    // with the total of 14.
    testing::AwardThemePointsTo(program.attempt, 1, C("Механика"), 8);
    testing::AwardThemePointsTo(program.attempt, 2, C("Оптика"), 6);

    CompleteTest(program, false);

    // Five header lines and eight answers come first, so the summary starts at index 13. Its mark
    // is 68% of the default scale of 5, that is 3,40, and 68 reaches the threshold of 60.
    EXPECT_EQ(Lines(13), (std::vector<std::string>{"",
                                                   "Количество вопросов = 10",
                                                   "Верные ответы = 7",
                                                   "Неверные ответы = 3",
                                                   "",
                                                   "Количество баллов = 14",
                                                   "Баллы в процентах = 68 %",
                                                   "",
                                                   "Результаты тестирования по темам:",
                                                   "Механика = 8",
                                                   "Оптика = 6",
                                                   "",
                                                   "ОЦЕНКА = 3,40",
                                                   "",
                                                   "ПОРОГ ДЛЯ ЗАЧЁТА = 60%",
                                                   "РЕЗУЛЬТАТ: ЗАЧТЕНО!"}));
    const auto& attempt = program.attempt;
    EXPECT_EQ(attempt.Totals().resultPercent, 68);
    EXPECT_EQ(attempt.Totals().pointsTotal, 14);
    EXPECT_EQ(attempt.Totals().rightCount, 7);
    EXPECT_EQ(attempt.Totals().wrongCount, 3);

    EXPECT_TRUE(program.result.shown);
    EXPECT_FALSE(program.attempt.Underway());
    EXPECT_FALSE(program.attempt.OverallLimitRunning());
    EXPECT_FALSE(program.attempt.QuestionLimitRunning());
    EXPECT_EQ(program.result.protocolCursor, 0);
    // The result window words the mark differently from the protocol, which has "ОЦЕНКА = 3,40",
    // so both texts are pinned.
    EXPECT_EQ(U(program.result.markLine), "Оценка за тест = 3,40");
    EXPECT_EQ(U(program.result.mark), "3,40");
    EXPECT_TRUE(program.result.passed);
    EXPECT_EQ(U(program.result.studentLine), "Ф.И.О = Иванов И.И.");
    EXPECT_EQ(U(program.result.groupLine), "Группа = 11-А");
    EXPECT_EQ(U(program.result.percentLine), "Баллы в процентах = 68 %");
    EXPECT_EQ(U(program.result.threshold), "ПОРОГ ДЛЯ ЗАЧЁТА = 60%");
    EXPECT_EQ(U(program.result.verdict), "РЕЗУЛЬТАТ: ЗАЧТЕНО!");
    EXPECT_TRUE(attempt.Completed());
    EXPECT_FALSE(attempt.Busy());
    EXPECT_EQ(program.result.statementPage.size(), 30u);  // the statement is built
}

// The sum of the percentages is divided by the number of questions and the remainder dropped: 150
// / 3 = 50, 200 / 3 = 66, 100 / 3 = 33.
TEST_F(Completion, PercentageIsAnIntegerDivisionOverAllQuestions) {
    const struct {
        int questions;
        std::vector<int> percents;
        int result;
    } cases[] = {
        {3, {100, 50, 0}, 50},
        {3, {100, 100, 0}, 66},  // not 67
        {3, {100}, 33},          // questions never answered count too
    };
    for (const auto& c : cases) {
        Reset();
        Attempt(c.questions, Right(c.percents));
        CompleteTest(program, false);
        EXPECT_EQ(program.attempt.Totals().resultPercent, c.result);
    }
}

// The five percentages give 300 / 5 = 60% and 5 points, so each threshold is tried at the value
// reached, which passes, and at one above it, which fails. The rows without a verdict have a mode
// spelt in another case, a missing mode, or a threshold that is zero, absent, not a number or
// written under the other mode's key.
TEST_F(Completion, Verdicts) {
    const struct {
        const char* settings;
        std::vector<int> percents;  // one point per line
        const char* threshold;      // empty: no verdict
        const char* result;
    } cases[] = {
        {"ZachetOptions=procent\nZachet=60", {100, 100, 0, 40, 60}, "ПОРОГ ДЛЯ ЗАЧЁТА = 60%", "РЕЗУЛЬТАТ: ЗАЧТЕНО!"},
        {"ZachetOptions=procent\nZachet=61", {100, 100, 0, 40, 60}, "ПОРОГ ДЛЯ ЗАЧЁТА = 61%", "РЕЗУЛЬТАТ: НЕЗАЧТЕНО!"},
        {"ZachetOptions=balls\nZachetBalls=6", {100, 100, 0, 40, 60}, "ПОРОГ ДЛЯ ЗАЧЁТА = 6 (значение в баллах)",
         "РЕЗУЛЬТАТ: НЕЗАЧТЕНО!"},
        {"ZachetOptions=balls\nZachetBalls=5", {100, 100, 0, 40, 60}, "ПОРОГ ДЛЯ ЗАЧЁТА = 5 (значение в баллах)",
         "РЕЗУЛЬТАТ: ЗАЧТЕНО!"},
        // The threshold is shown as written.
        {"ZachetOptions=procent\nZachet=$3C", {100, 100, 0, 40, 60}, "ПОРОГ ДЛЯ ЗАЧЁТА = $3C%", "РЕЗУЛЬТАТ: ЗАЧТЕНО!"},
        {"ZachetOptions=Procent\nZachet=60", {100}, "", ""},
        {"ZachetOptions=procent\nZachet=0", {100}, "", ""},
        {"ZachetOptions=procent", {100}, "", ""},
        {"ZachetOptions=procent\nZachetBalls=5", {100}, "", ""},
        {"ZachetOptions=balls\nZachet=5", {100}, "", ""},
        {"Zachet=60\nZachetBalls=1", {100}, "", ""},
        {"ZachetOptions=procent\nZachet=шестьдесят", {100}, "", ""},  // no whole number: no verdict
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        Reset();
        Attempt(5, Right(c.percents), c.settings);
        CompleteTest(program, false);
        // Without a verdict the mark stays the last protocol line, and the result keeps its bare
        // captions. Searching backwards from position 0 finds the text just when the line starts
        // with it.
        if (*c.threshold == '\0') {
            EXPECT_EQ(Last().rfind("ОЦЕНКА = ", 0), 0u) << Last();
            EXPECT_EQ(U(program.result.threshold), "ПОРОГ");
            EXPECT_EQ(U(program.result.verdict), "РЕЗУЛЬТАТ:");
            EXPECT_FALSE(program.result.passed);
            continue;
        }
        const auto lines = Lines();
        // The indexes below count back from the end; on a shorter list the unsigned subtraction
        // would wrap round, so the test stops here first.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[lines.size() - 3], "");
        EXPECT_EQ(lines[lines.size() - 2], c.threshold);
        EXPECT_EQ(lines[lines.size() - 1], c.result);
        EXPECT_EQ(U(program.result.threshold), c.threshold);
        EXPECT_EQ(U(program.result.verdict), c.result);
        EXPECT_EQ(program.result.passed, std::string(c.result) == "РЕЗУЛЬТАТ: ЗАЧТЕНО!");
    }
}

// The points threshold is compared with the points won, not with the percentage: 95% would reach
// 20, but 19 points do not.
TEST_F(Completion, PointsThresholdWithNineteenOfTwenty) {
    Attempt(1, {"Вопрос № 1 = верно ( 95% ) [19]"}, "ZachetOptions=balls\nZachetBalls=20");
    CompleteTest(program, false);
    EXPECT_EQ(Lines(Lines().size() - 2),
              (std::vector<std::string>{"ПОРОГ ДЛЯ ЗАЧЁТА = 20 (значение в баллах)", "РЕЗУЛЬТАТ: НЕЗАЧТЕНО!"}));
    EXPECT_FALSE(program.result.passed);
}

// The mark is scale * percent / 100 with two decimals and the platform's decimal separator: 12 at
// 1% gives 0,12. A "$" starts a hexadecimal number, so $A at 55% gives 5,50. The sign must survive
// a zero whole part, as -1 at 1% gives -0,01.
TEST_F(Completion, MarkOnTheTestsScale) {
    const struct {
        const char* markScale;
        int percent;
        const char* separator;
        const char* mark;
    } cases[] = {
        {"", 68, ",", "3,40"},      {"10", 68, ",", "6,80"},  {"100", 100, ".", "100.00"}, {"12", 1, ",", "0,12"},
        {"5", 0, ",", "0,00"},      {"-5", 68, ",", "-3,40"}, {"-1", 1, ",", "-0,01"},     {"$A", 55, ",", "5,50"},
        {"пять", 68, ",", "3,40"},  // no whole number: the default scale
        {"7.5", 68, ",", "3,40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markScale);
        Reset();
        // The separator has to be in place before CompleteTest, which writes the mark as text.
        platform.decimalSeparator = c.separator;
        Attempt(1, Right({c.percent}), std::string("Otmetka=") + c.markScale);
        CompleteTest(program, false);
        EXPECT_EQ(Last(), std::string("ОЦЕНКА = ") + c.mark);
        EXPECT_EQ(U(program.result.mark), c.mark);
    }
}

TEST_F(Completion, ExpiryBeforeAnyAnswer) {
    Attempt(4, {}, "Discipline=Физика & астрономия\nAvtorName=Петров П.П.");
    // A question limit is started here so that the checks below can tell that completion stops it.
    program.attempt.StartQuestionLimit(10, 0);
    CompleteTest(program, true);
    // The expiry line comes straight after the header and before the blank line that opens the
    // summary. With no themes and no threshold set, those two blocks are left out and the mark
    // ends the protocol.
    EXPECT_EQ(Lines(5), (std::vector<std::string>{"Время отведенное на тестирование истекло!", "",
                                                  "Количество вопросов = 4", "Верные ответы = 0",
                                                  "Неверные ответы = 4", "", "Количество баллов = 0",
                                                  "Баллы в процентах = 0 %", "", "ОЦЕНКА = 0,00"}));
    EXPECT_EQ(program.attempt.Protocol()[5].tag, 0);
    EXPECT_FALSE(program.attempt.OverallLimitRunning());
    EXPECT_FALSE(program.attempt.QuestionLimitRunning());
    EXPECT_TRUE(program.result.shown);
    EXPECT_FALSE(program.result.passed);
}

// One of two questions is answered with 100%, so the percentage is 50 and the mark 2,50. The row
// must not depend on the `expired` flag, although the protocol does.
TEST_F(Completion, StatementRowIsTheSameWhicheverWayTheAttemptEnds) {
    const std::vector<std::string> expected{
        "15.12.2026", "09.05.07", "Физика & астрономия", "Физика", "Иванов И.И.", "11-А", "1", "1", "1", "2,50",
        "Петров П.П."};
    for (const bool expired : {false, true}) {
        Reset();
        platform.timeSeparator = ".";
        Attempt(2, Right({100}), "Discipline=Физика & астрономия\nAvtorName=Петров П.П.");
        CompleteTest(program, expired);
        std::vector<std::string> row;
        for (const auto& value : program.result.statementRow) row.push_back(U(value));
        EXPECT_EQ(row, expected) << expired;
    }

    // The time separator "." set in the loop is still in force, since Reset leaves the platform
    // alone; hence 23.00.59 below. The year 987 is padded to four digits, and a missing discipline
    // or author is filled with a fixed word.
    Reset();
    platform.now = {987, 1, 2, 23, 0, 59};
    Attempt(1, {});
    CompleteTest(program, false);
    const auto& row = program.result.statementRow;
    // Stops the test before index 10 is read from a shorter row.
    ASSERT_EQ(row.size(), 11u);
    EXPECT_EQ(row[0], "02.01.0987");
    EXPECT_EQ(row[1], "23.00.59");
    EXPECT_EQ(U(row[2]), "неизвестно");
    EXPECT_EQ(U(row[10]), "отсутствует");
}

// Counting must also tell "верно" from "неверно", which contains it. Of three questions one is
// right, so two are wrong, the unanswered one among them.
TEST_F(Completion, RightCountTakesTheProtocolLinesWithTheVerdictWord) {
    // Partial credit is "верно"; a name or group holding the word is no answer.
    Attempt(3, {"Вопрос № 1 = верно ( 33% ) [1]", "Вопрос № 2 = неверно ( 0% ) [0]"}, "", "Иван верно", "верно");
    // Makes sure the header lines really hold the word; without that the count below would prove
    // nothing.
    ASSERT_EQ(U(program.attempt.Protocol()[2].text), "Ф.И.О = Иван верно");
    ASSERT_EQ(U(program.attempt.Protocol()[3].text), "Группа = верно");
    CompleteTest(program, false);
    EXPECT_EQ(program.attempt.Totals().rightCount, 1);
    EXPECT_EQ(program.attempt.Totals().wrongCount, 2);
}

TEST_F(Completion, RunsOnceAndIgnoresPressesAndTicksWhileItRuns) {
    Attempt(3, Right({100, 100}), "GeneralTime=da\nTime=1");
    int reentries = 0;
    // The hook runs inside CompleteTest, whenever it pumps messages, and plays a timer tick, a
    // press of Next and a second completion arriving at that moment. The inner completion is
    // called as expired, so if it got through it would leave an expiry line behind.
    windows.onPump = [&] {
        ++reentries;
        OverallLimitTick(program);
        NextPress(program);
        CompleteTest(program, true);
    };
    CompleteTest(program, false);
    // One pump before each answered question is counted.
    EXPECT_EQ(windows.pumps, 2);
    const auto summary = std::count_if(program.attempt.Protocol().begin(), program.attempt.Protocol().end(),
                                       [&](const ReportLine& line) { return U(line.text) == "Количество вопросов = 3"; });
    EXPECT_EQ(summary, 1);
    // Index 7 is the first line after five header lines and two answers. A blank there means the
    // outer call, which was not an expiry, wrote the summary.
    EXPECT_EQ(Lines(7)[0], "");  // no expiry line
    EXPECT_EQ(program.attempt.SecondsLeft(), 0);

    // Clears the hook, which refers to a local of this test, and then checks that a call after the
    // attempt has ended adds no line either.
    windows.onPump = nullptr;
    const auto lines = program.attempt.Protocol().size();
    CompleteTest(program, true);
    EXPECT_EQ(program.attempt.Protocol().size(), lines);
    EXPECT_FALSE(program.attempt.Busy());
}

TEST_F(Completion, LastNextPressCompletesAndSavesAutomatically) {
    testing::TempDir dir;
    LoadTest("[Questions]\nAutoSavePath=" + dir.Path().string() +
             "\nZachetOptions=procent\nZachet=50\n[1]\nVopros=2+2?\nTypeOtvet=1\nKeyBoard=4\nBall=3\n");
    program.attempt.EnterFullName(C("Иванов"));
    program.attempt.EnterGroup(C("11"));
    StartPress(program);
    ASSERT_TRUE(program.attempt.Underway());
    // The typed text equals the KeyBoard value, so the one question earns 100% and passes the
    // threshold of 50.
    program.attempt.TypeAnswer("4");
    // There is a single question, so this first press is also the last: it records the answer,
    // completes the test and saves.
    NextPress(program);

    EXPECT_TRUE(program.attempt.Completed());
    EXPECT_FALSE(program.attempt.Busy());
    EXPECT_TRUE(program.result.shown);
    EXPECT_FALSE(program.attempt.Underway());
    EXPECT_EQ(U(program.result.verdict), "РЕЗУЛЬТАТ: ЗАЧТЕНО!");
    // The text report on disk must match byte for byte what the finished protocol gives, so the
    // save has to come after the summary is added. Its name joins the test's name and the full
    // name.
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Тест_Иванов.txt")), TextReport(program.attempt.Protocol()));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / testing::U8Path("Тест_Иванов.htm")));
}

}  // namespace
}  // namespace quizora

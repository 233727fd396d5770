#include <gtest/gtest.h>

#include "package/definition_keys.h"
#include "support/attempt_fixture.h"
#include "testing/scoring.h"
#include "testing/show_question.h"

namespace quizora {
namespace {

class Scoring : public testing::AttemptFixture {
protected:
    // Shows question `index` of `definitionUtf8` as a Next press would.
    void Show(const std::string& definitionUtf8, int index = 0) {
        LoadTest(definitionUtf8);
        program.attempt.SetQuestions(QuestionSections(*program.OpenDefinition()));
        program.attempt.GoToQuestion(index);
        ShowQuestion(program, ShowSituation::Next);
    }
    void Tick(std::initializer_list<int> variants) {
        for (int number : variants) program.attempt.TickVariant(static_cast<std::size_t>(number - 1), true);
    }
    // The protocol line of the current question, or "" when none was written.
    std::string Line() {
        for (const auto& line : program.attempt.Protocol())
            if (line.tag == program.attempt.Current() + 1) return U(line.text);
        return "";
    }
    std::string ScoreChecklist(const std::string& trueOtvet, int count, std::initializer_list<int> ticks,
                               const std::string& ball) {
        program.attempt = {};
        std::string definition = "[1]\nNumberOtvet=" + std::to_string(count) + "\nTrueOtvet=" + trueOtvet + "\n";
        if (!ball.empty()) definition += "Ball=" + ball + "\n";
        Show(definition);
        Tick(ticks);
        ScoreAnswer(program);
        return Line();
    }
    std::string ScoreTyped(const std::string& keyBoard, const std::string& answer, bool timerRunning) {
        program.attempt = {};
        Show("[1]\nTypeOtvet=1\nBall=4\nKeyBoard=" + keyBoard + "\n");
        program.attempt.TypeAnswer(C(answer));
        if (timerRunning) program.attempt.StartQuestionLimit(10, 0);
        if (!CheckAnswer(program)) return "refused";
        ScoreAnswer(program);
        return Line();
    }
};

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
    const struct {
        long long numerator, denominator, rounded;
    } cases[] = {{25, 2, 12}, {75, 2, 38},  {5, 2, 2},  {3, 2, 2},   {200, 3, 67}, {100, 3, 33},
                 {0, 7, 0},   {-5, 2, -2},  {-7, 2, -4}, {-200, 3, -67}, {9, 9, 1},   {1, 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.numerator, c.denominator), c.rounded) << c.numerator << "/" << c.denominator;
}

TEST_F(Scoring, ChecklistEarnsItsShareOfTheCorrectVariants) {
    const struct {
        const char* trueOtvet;
        int count;
        std::initializer_list<int> ticks;
        const char* ball;
        const char* line;
    } cases[] = {
        {"1,2,3", 4, {1, 2}, "3", "Вопрос № 1 = верно ( 67% ) [2]"},
        {"1;3", 4, {1, 2, 3}, "4", "Вопрос № 1 = верно ( 50% ) [2]"},
        {"2 3", 4, {1, 2, 3, 4}, "4", "Вопрос № 1 = неверно ( 0% ) [0]"},  // every variant ticked
        {"1,2", 4, {1}, "5", "Вопрос № 1 = верно ( 50% ) [2]"},             // 2.5 gives 2
        {"1,2", 4, {1}, "3", "Вопрос № 1 = верно ( 50% ) [2]"},             // 1.5 gives 2
        {"1,2,3,4,5,6,7,8", 8, {1}, "1", "Вопрос № 1 = верно ( 12% ) [0]"},  // 12.5 gives 12
        {"1,2,3,4,5,6,7,8", 8, {1, 2, 3}, "1", "Вопрос № 1 = верно ( 38% ) [0]"},
        {"1,3", 13, {1, 3}, "2", "Вопрос № 1 = верно ( 100% ) [2]"},
        {"13", 13, {1, 3}, "2", "Вопрос № 1 = неверно ( 0% ) [0]"},
        {"13", 13, {13}, "2", "Вопрос № 1 = верно ( 100% ) [2]"},
        {"01", 2, {1}, "2", "Вопрос № 1 = неверно ( 0% ) [0]"},
        {"1", 2, {1}, "-3", "Вопрос № 1 = верно ( 100% ) [-3]"},
        // Not scored: no digit in "TrueOtvet", "Ball" missing or no number.
        {"нет", 2, {1}, "2", ""},
        {"1", 2, {1}, "", ""},
        {"1", 2, {1}, "два", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreChecklist(c.trueOtvet, c.count, c.ticks, c.ball), c.line) << c.trueOtvet;
}

TEST_F(Scoring, ChecklistLetsPendingMessagesRunBeforeEachVariant) {
    Show("[1]\nNumberOtvet=3\nTrueOtvet=1\nBall=1\n");
    Tick({1});
    ScoreAnswer(program);
    EXPECT_EQ(windows.pumps, 3);
}

TEST_F(Scoring, TypedAnswerIgnoresLetterCaseAndIsTrimmedOnlyWithoutATimer) {
    const struct {
        const char* keyBoard;
        const char* answer;
        bool timer;
        const char* line;
    } cases[] = {
        {"Москва", "мОСКВА", false, "Вопрос № 1 = верно ( 100% ) [4]"},
        {"Ёлка Ђ", "ёЛКА ђ", false, "Вопрос № 1 = верно ( 100% ) [4]"},
        {"Paris", "  paris ", false, "Вопрос № 1 = верно ( 100% ) [4]"},
        {"Paris", "paris ", true, "Вопрос № 1 = неверно ( 0% ) [0]"},
        {"Paris", "paris", true, "Вопрос № 1 = верно ( 100% ) [4]"},
        {"Paris", "", true, "Вопрос № 1 = неверно ( 0% ) [0]"},
        {"Paris", "Pari s", false, "Вопрос № 1 = неверно ( 0% ) [0]"},
        {"Paris", " \t ", false, "refused"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreTyped(c.keyBoard, c.answer, c.timer), c.line) << c.answer;
}

TEST_F(Scoring, AnswerCheckWarnsAndKeepsTheAnswer) {
    Show("[1]\nNumberOtvet=2\n");
    EXPECT_FALSE(CheckAnswer(program));
    Show("[1]\nTypeOtvet=1\n");
    program.attempt.TypeAnswer("   ");
    EXPECT_FALSE(CheckAnswer(program));
    EXPECT_EQ(program.attempt.Answer().typed, "");  // trimmed back into the field
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(U(platform.messages[0].text), "Ошибка! Вы не выбрали ни один из предложенных вариантов!");
    EXPECT_EQ(U(platform.messages[1].text), "Ошибка! Вы не ввели текст ответа!");
    for (const auto& message : platform.messages) {
        EXPECT_EQ(message.icon, MessageIcon::Warning);
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
    }
    // An ordering question and an empty check list always pass.
    Show("[1]\nTypeOtvet=2\nNumberOtvet=2\n");
    EXPECT_TRUE(CheckAnswer(program));
    Show("[1]\nNumberOtvet=0\n");
    EXPECT_TRUE(CheckAnswer(program));
}

TEST_F(Scoring, OrderingMustMatchStrExactly) {
    const std::pair<const char*, const char*> cases[] = {
        {"a#b#c#", "Вопрос № 1 = верно ( 100% ) [3]"},
        {"a#b#c", "Вопрос № 1 = неверно ( 0% ) [0]"},
        {"A#b#c#", "Вопрос № 1 = неверно ( 0% ) [0]"},
    };
    for (const auto& [str, line] : cases) {
        program.attempt = {};
        Show(std::string("[1]\nTypeOtvet=2\nNumberOtvet=3\n1=c\n2=a\n3=b\nBall=3\nStr=") + str + "\n");
        program.attempt.SetOrderEntries({"a", "b", "c"});
        ScoreAnswer(program);
        EXPECT_EQ(Line(), line) << str;
        EXPECT_EQ(program.attempt.GivenOrder(), "a#b#c#");
    }
}

TEST_F(Scoring, PointsGoToTheThemeSums) {
    Show("[1]\nTheme=A\nNumberOtvet=2\nTrueOtvet=1\nBall=5\n[2]\nTheme=B\nTypeOtvet=1\nKeyBoard=x\nBall=7\n"
         "[3]\nTheme=b\nTypeOtvet=1\nKeyBoard=x\nBall=2\n[4]\nTypeOtvet=0\nNumberOtvet=1\nTrueOtvet=1\nBall=1\n");
    program.attempt.SetThemes({"A", "B"});
    Tick({1});
    ScoreAnswer(program);
    for (int question : {1, 2, 3}) {  // "b" is not among the themes: the last matched one takes it
        program.attempt.GoToQuestion(question);
        ShowQuestion(program, ShowSituation::Next);
        if (question == 3) {
            Tick({1});
        } else {
            program.attempt.TypeAnswer("X");
        }
        ScoreAnswer(program);
    }
    EXPECT_EQ(program.attempt.ThemeSums(), (std::vector<long long>{5, 10}));
    EXPECT_EQ(program.attempt.Protocol().size(), 4u);
}

TEST_F(Scoring, AnsweringAgainReplacesTheThemePoints) {
    Show("[1]\nTheme=A\nTypeOtvet=1\nKeyBoard=x\nBall=5\n[2]\nTheme=B\nTypeOtvet=1\nKeyBoard=y\nBall=3\n");
    program.attempt.SetThemes({"A", "B"});
    const auto answer = [&](int question, ShowSituation situation, const char* typed) {
        program.attempt.GoToQuestion(question);
        ShowQuestion(program, situation);
        program.attempt.TypeAnswer(typed);
        ScoreAnswer(program);
    };
    answer(0, ShowSituation::Next, "x");
    answer(1, ShowSituation::Next, "y");
    answer(0, ShowSituation::Back, "x");  // right again: still 5, not 10
    EXPECT_EQ(program.attempt.ThemeSums(), (std::vector<long long>{5, 3}));
    answer(0, ShowSituation::Back, "z");  // now wrong: the 5 are taken back
    EXPECT_EQ(program.attempt.ThemeSums(), (std::vector<long long>{0, 3}));
}

TEST_F(Scoring, AThemeSumBeyondAWholeNumberStopsScoringItsQuestions) {
    const std::string question = "Theme=A\nTypeOtvet=1\nKeyBoard=x\nBall=";
    Show("[1]\n" + question + "2147483647\n[2]\n" + question + "2147483647\n[3]\n" + question + "1\n");
    program.attempt.SetThemes({"A"});
    const auto answer = [&](int index, ShowSituation situation) {
        program.attempt.GoToQuestion(index);
        ShowQuestion(program, situation);
        program.attempt.TypeAnswer("x");
        ScoreAnswer(program);
    };
    answer(1, ShowSituation::Next);  // the sum reaches the top of the range
    ASSERT_EQ(program.attempt.ThemeSums(), (std::vector<long long>{2147483647}));
    answer(0, ShowSituation::Back);  // the sum may still grow past the range once...
    EXPECT_EQ(program.attempt.ThemeSums(), (std::vector<long long>{4294967294}));
    EXPECT_EQ(Line(), "Вопрос № 1 = верно ( 100% ) [2147483647]");
    answer(2, ShowSituation::Next);  // ...but then takes nothing more, and the question gets no line
    EXPECT_EQ(program.attempt.ThemeSums(), (std::vector<long long>{4294967294}));
    EXPECT_EQ(Line(), "");
}

TEST_F(Scoring, AnsweringAgainReplacesTheLineInPlace) {
    Show("[1]\nNumberOtvet=2\nTrueOtvet=1\nBall=1\n[2]\nNumberOtvet=2\nTrueOtvet=1\nBall=1\n");
    program.attempt.AddProtocolText("head");
    Tick({1});
    ScoreAnswer(program);
    program.attempt.GoToQuestion(1);
    ShowQuestion(program, ShowSituation::Next);
    Tick({1});
    ScoreAnswer(program);
    program.attempt.GoToQuestion(0);
    ShowQuestion(program, ShowSituation::Back);
    Tick({2});
    ScoreAnswer(program);
    ASSERT_EQ(program.attempt.Protocol().size(), 3u);
    EXPECT_EQ(program.attempt.Protocol()[1].tag, 1);
    EXPECT_EQ(U(program.attempt.Protocol()[1].text), "Вопрос № 1 = неверно ( 0% ) [0]");
    EXPECT_EQ(program.attempt.Protocol()[2].tag, 2);
}

}  // namespace
}  // namespace quizora

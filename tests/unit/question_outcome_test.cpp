// The attempt keeps each asked question's outcome as numbers: what the
// answer last given earned, in every answer mode, and the time spent on the
// question over all its visits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "testing/navigation.h"

namespace quizora {
namespace {

// The helpers play the user on the current question. Those that answer give the whole answer anew,
// so a second call replaces the first instead of adding to it.
class QuestionOutcomes : public testing::ProgramFixture {
public:  // the table's answers call them
    void Tick(std::initializer_list<int> numbers) {
        // Unticks everything first, since ticks from an earlier visit may still be set. Numbers
        // count from 1 as in the definition, indexes from 0: Tick({1, 4, 3}) sets 0, 3 and 2.
        for (std::size_t i = 0; i < program.attempt.Answer().ticked.size(); ++i) program.attempt.TickVariant(i, false);
        for (int number : numbers) program.attempt.TickVariant(static_cast<std::size_t>(number - 1), true);
    }
    void Type(const std::string& utf8) { program.attempt.TypeAnswer(C(utf8)); }
    void Order(const std::vector<std::string>& utf8) {
        std::vector<std::string> entries;
        for (const auto& text : utf8) entries.push_back(C(text));
        program.attempt.SetOrderEntries(std::move(entries));
    }
    // The test moves the clock by hand, which lets the length of a visit be compared exactly.
    void Wait(std::int64_t milliseconds) { platform.monotonicMilliseconds += milliseconds; }
    const AskedQuestion& Asked(std::size_t index) { return program.attempt.Asked().at(index); }
};

// Question "q" (the first of two) is answered, left with Next, seen again
// through Back and answered once more: the last answer is the one kept, and
// both visits count.
TEST_F(QuestionOutcomes, TheLastAnswerCountsInEveryModeAndTheVisitsAddUp) {
    // In each row one of the two answers is fully right and the other is not, so keeping the wrong
    // one would show. Ticking 4 beside the right 1 and 3 earns 1 of 2 points, and ticks are stored
    // in ascending order. Typed text is trimmed but keeps its case: "  москва " is stored as
    // "москва" and still matches "Москва". A partly right ordering earns nothing, even with
    // "Земля" in its proper place.
    const struct {
        const char* name;
        std::string question;
        std::function<void(QuestionOutcomes&)> firstAnswer, lastAnswer;
        AnswerMode mode;
        std::vector<int> ticked;
        std::string typed;
        std::vector<std::string> order;
        long long points, maxPoints;
        int percent;
    } cases[] = {
        {"choice, half right", "TypeOtvet=0\nNumberOtvet=4\n1=a\n2=b\n3=c\n4=d\nTrueOtvet=1,3\nBall=2\n",
         [](auto& t) { t.Tick({1, 3}); }, [](auto& t) { t.Tick({1, 4, 3}); }, AnswerMode::Choice, {1, 3, 4}, "", {},
         1, 2, 50},
        {"choice, wrong", "TypeOtvet=0\nNumberOtvet=3\n1=a\n2=b\n3=c\nTrueOtvet=2\nBall=5\n",
         [](auto& t) { t.Tick({2}); }, [](auto& t) { t.Tick({3}); }, AnswerMode::Choice, {3}, "", {}, 0, 5, 0},
        {"typed, right after a wrong one", "TypeOtvet=1\nKeyBoard=Москва\nBall=3\n",
         [](auto& t) { t.Type("Тверь"); }, [](auto& t) { t.Type("  москва "); }, AnswerMode::Typed, {}, "москва", {},
         3, 3, 100},
        {"typed, wrong after a right one", "TypeOtvet=1\nKeyBoard=Москва\nBall=3\n",
         [](auto& t) { t.Type("Москва"); }, [](auto& t) { t.Type("Псков"); }, AnswerMode::Typed, {}, "Псков", {}, 0, 3,
         0},
        {"ordering, right", "TypeOtvet=2\nNumberOtvet=3\n1=Земля\n2=Венера\n3=Меркурий\nStr=Меркурий#Венера#Земля#\nBall=4\n",
         [](auto& t) { t.Order({"Земля", "Венера", "Меркурий"}); },
         [](auto& t) { t.Order({"Меркурий", "Венера", "Земля"}); }, AnswerMode::Ordering, {}, "",
         {"Меркурий", "Венера", "Земля"}, 4, 4, 100},
        {"ordering, wrong", "TypeOtvet=2\nNumberOtvet=3\n1=Земля\n2=Венера\n3=Меркурий\nStr=Меркурий#Венера#Земля#\nBall=4\n",
         [](auto& t) { t.Order({"Меркурий", "Венера", "Земля"}); },
         [](auto& t) { t.Order({"Венера", "Меркурий", "Земля"}); }, AnswerMode::Ordering, {}, "",
         {"Венера", "Меркурий", "Земля"}, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One program serves all rows, so a fresh Attempt drops the questions and times of the row
        // before.
        program.attempt = Attempt();
        // The clock reads 5000, 6500 and 9000 at the three presses, which makes 4000 + 2500 for
        // "q" and 1500 for the other question. Starting above 0 exposes a clock reading mistaken
        // for a duration.
        platform.monotonicMilliseconds = 1000;
        // The section "next" gives the first press somewhere to go. It is visited and left but not
        // answered.
        StartAsThePressDoes("[Questions]\nNazad=yes\n[q]\n" + c.question +
                            "[next]\nTypeOtvet=0\nNumberOtvet=1\n1=x\nTrueOtvet=1\nBall=1\n");
        Wait(4000);
        c.firstAnswer(*this);
        NextPress(program);
        // Stops the test if the press did not move on, as the next wait would then count for the
        // wrong question.
        ASSERT_EQ(program.attempt.Current(), 1);
        Wait(1500);
        BackPress(program);
        ASSERT_EQ(program.attempt.Current(), 0);
        Wait(2500);
        c.lastAnswer(*this);
        NextPress(program);
        ASSERT_EQ(program.attempt.Current(), 1);

        ASSERT_EQ(program.attempt.Asked().size(), 2u);
        EXPECT_EQ(Asked(0).section, "q");
        EXPECT_EQ(Asked(0).mode, c.mode);
        EXPECT_EQ(Asked(0).milliseconds, 4000 + 2500);
        EXPECT_EQ(Asked(1).milliseconds, 1500) << "the visit running now is not counted yet";
        EXPECT_FALSE(Asked(1).outcome) << "seen, never answered";
        // Fatal on failure, because the next line dereferences the outcome.
        ASSERT_TRUE(Asked(0).outcome);
        const QuestionOutcome& outcome = *Asked(0).outcome;
        EXPECT_EQ(outcome.mode, c.mode);
        EXPECT_EQ(outcome.ticked, c.ticked);
        EXPECT_EQ(U(outcome.typed), c.typed);
        // The attempt holds CP1251 text and the table UTF-8, so the entries are converted before
        // they are compared.
        std::vector<std::string> order;
        for (const auto& entry : outcome.order) order.push_back(U(entry));
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(outcome.points, c.points);
        EXPECT_EQ(outcome.maxPoints, c.maxPoints);
        EXPECT_EQ(outcome.percent, c.percent);
        EXPECT_TRUE(outcome.theme.empty()) << "the test does not ask by themes";
    }
}

TEST_F(QuestionOutcomes, ThemesAndUnscoredQuestions) {
    // Asked by themes: the outcome names the question's theme. A question
    // whose "Ball" is no number gets no protocol line and no outcome.
    StartAsThePressDoes("[Questions]\nKolvoType=1\n[Themes]\nПланеты=2\n"
                        "[a]\nTheme=Планеты\nTypeOtvet=1\nKeyBoard=x\nBall=2\n"
                        "[b]\nTheme=Планеты\nTypeOtvet=1\nKeyBoard=y\nBall=много\n");
    // The count of 2 given for the theme takes in both questions.
    ASSERT_EQ(program.attempt.Questions().size(), 2u);
    Type("x");
    NextPress(program);
    Type("y");
    NextPress(program);
    // Next on the last question completes the attempt. Both questions stay in Asked, so one
    // without an outcome is still listed.
    ASSERT_TRUE(program.attempt.Completed());
    ASSERT_EQ(program.attempt.Asked().size(), 2u);
    const auto& first = program.attempt.Questions()[0] == "a" ? Asked(0) : Asked(1);
    const auto& second = program.attempt.Questions()[0] == "a" ? Asked(1) : Asked(0);
    ASSERT_TRUE(first.outcome);
    EXPECT_EQ(U(first.outcome->theme), "Планеты");
    EXPECT_EQ(first.outcome->points, 2);
    EXPECT_FALSE(second.outcome);
}

}  // namespace
}  // namespace quizora

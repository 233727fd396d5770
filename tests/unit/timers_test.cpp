/*
 * Drives the two countdowns of a test attempt, one for the whole attempt and one for a question,
 * by calling their tick functions by hand against a clock that the tests own. The fixture loads a
 * definition, fills in the student and presses Start; after that a test either calls a tick
 * directly, which leaves the clock standing, or uses TickAfter, which moves the clock first. A
 * tick on a standing clock still takes off one second, and a late tick takes off as many as the
 * clock says. The first tick shows the full limit, so zero comes one tick later than the number of
 * seconds suggests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "start/start_press.h"
#include "support/program_fixture.h"
#include "testing/navigation.h"
#include "testing/time_limit.h"
#include "testing/timers.h"

namespace quizora {
namespace {

// Shares one running attempt per test: Start has to come first, since the limits begin with the
// press of Start and the ticks act on the attempt it leaves under way.
class Timers : public testing::ProgramFixture {
protected:
    // Returns nothing because the ASSERT macros can only be used in a function returning void. The
    // name and the group are entered before the press, and the final check keeps a definition that
    // did not start from being taken for a timer failure.
    void Start(const std::string& definitionUtf8) {
        LoadTest(definitionUtf8);
        program.attempt.EnterFullName(C("Иванов"));
        program.attempt.EnterGroup("1");
        StartPress(program);
        ASSERT_TRUE(program.attempt.Underway());
    }
    // Keeps only the lines with a nonzero tag, which leaves the per-question results and drops the
    // rest of the protocol. Tests that look for the expiry line therefore read
    // program.attempt.Protocol() directly.
    std::vector<std::string> Protocol() const {
        std::vector<std::string> lines;
        for (const auto& line : program.attempt.Protocol())
            if (line.tag != 0) lines.push_back(U(line.text));
        return lines;
    }
    // One tick of `timer` that comes `milliseconds` after the one before.
    void TickAfter(void (*timer)(AttemptContext&), std::int64_t milliseconds) {
        // The clock moves before the timer runs, because the tick works out the time left from the
        // clock; the other order would show each delay one tick late.
        platform.monotonicMilliseconds += milliseconds;
        timer(program);
    }
    // Variants 1 and 3 are the right ones, so ticking all four gives a wrong answer. The text has
    // no section line, which lets a test put "[1]" and, where needed, a "Time=" of its own in
    // front.
    static constexpr const char* FourVariants = "NumberOtvet=4\n1=a\n2=b\n3=c\n4=d\nTrueOtvet=1,3\nBall=2\n";
};

// Seconds are padded to two places with a space, not a zero: 125 is 2 * 60 + 5 and gives "2 :  5".
// Minutes are not turned into hours, so 6000 gives "100 :  0".
TEST(TimeLeft, ShowsMinutesAndRightAlignedSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{60, "1 :  0"}, {125, "2 :  5"}, {600, "10 :  0"}, {59, "0 : 59"}, {0, "0 :  0"}, {6000, "100 :  0"}};
    for (const auto& c : cases) EXPECT_EQ(FormatTimeLeft(c.seconds), c.text) << c.seconds;
}

TEST_F(Timers, OverallLimitCountsDownToZeroAndExpiresOnTheTickAfter) {
    // With GeneralTime=da the Time value counts in minutes, so Time=1 is 60 seconds for both
    // questions together.
    Start(std::string("[Questions]\nGeneralTime=da\nTime=1\n[1]\n") + FourVariants + "[2]\n" + FourVariants);
    ASSERT_TRUE(program.attempt.OverallLimitRunning());
    EXPECT_EQ(program.attempt.Time().text, "");

    OverallLimitTick(program);
    EXPECT_EQ(program.attempt.Time().text, "1 :  0");
    OverallLimitTick(program);
    EXPECT_EQ(program.attempt.Time().text, "0 : 59");
    // Ticks 1 and 2 showed 60 and 59, so tick n shows 61 - n and the 60th leaves one second.
    for (int tick = 3; tick <= 60; ++tick) OverallLimitTick(program);
    EXPECT_EQ(program.attempt.Time().text, "0 :  1");
    EXPECT_FALSE(program.attempt.Completed());

    OverallLimitTick(program);  // the 61st tick shows 0 : 0 and ends the attempt
    EXPECT_EQ(program.attempt.Time().text, "0 :  0");
    EXPECT_TRUE(program.attempt.Completed());
    EXPECT_FALSE(program.attempt.OverallLimitRunning());
    EXPECT_TRUE(program.result.shown);
    EXPECT_EQ(U(program.attempt.Protocol()[5].text), "Время отведенное на тестирование истекло!");
    // Neither question was answered, and the expiry counts both as wrong.
    EXPECT_EQ(program.attempt.Totals().wrongCount, 2);

    // A timer message may still arrive after the attempt has ended; it must not write the expiry a
    // second time.
    const auto lines = program.attempt.Protocol().size();
    OverallLimitTick(program);
    EXPECT_EQ(program.attempt.Protocol().size(), lines);
}

TEST_F(Timers, OverallLimitFollowsTheClockWhenTicksComeLateOrNotAtAll) {
    Start(std::string("[Questions]\nGeneralTime=da\nTime=1\n[1]\n") + FourVariants + "[2]\n" + FourVariants);
    // The value shown is 60 - (whole seconds since the start - 1). After 1030 ms that is 60, after
    // 2070 ms 59, and after 11070 ms 50, so the small delays do not add up and the lost ticks are
    // made good.
    TickAfter(OverallLimitTick, 1030);  // late ticks show the second they stand for
    EXPECT_EQ(program.attempt.Time().text, "1 :  0");
    TickAfter(OverallLimitTick, 1040);
    EXPECT_EQ(program.attempt.Time().text, "0 : 59");
    TickAfter(OverallLimitTick, 9000);  // eight ticks lost on a busy machine
    EXPECT_EQ(program.attempt.Time().text, "0 : 50");
    // Forty-nine ticks of 1000 ms bring the clock to 60070 ms, which leaves one second; the next
    // tick reaches 61070 ms and ends the attempt.
    for (int tick = 12; tick <= 60; ++tick) TickAfter(OverallLimitTick, 1000);
    EXPECT_EQ(program.attempt.Time().text, "0 :  1");
    EXPECT_FALSE(program.attempt.Completed()) << "a one-minute limit still ends 61 seconds after the start";
    TickAfter(OverallLimitTick, 1000);
    EXPECT_EQ(program.attempt.Time().text, "0 :  0");
    EXPECT_TRUE(program.attempt.Completed());
}

TEST_F(Timers, AStoppedProgramGainsNoTime) {
    Start(std::string("[Questions]\nGeneralTime=da\nTime=1\n[1]\n") + FourVariants);
    TickAfter(OverallLimitTick, 1000);
    // The clock now stands at 71 seconds, well past the limit. The display stops at zero instead
    // of going negative, and this one tick also ends the attempt.
    TickAfter(OverallLimitTick, 70000);  // the process was stopped for 70 seconds
    EXPECT_EQ(program.attempt.Time().text, "0 :  0");
    EXPECT_TRUE(program.attempt.Completed());
    EXPECT_EQ(U(program.attempt.Protocol()[5].text), "Время отведенное на тестирование истекло!");
}

TEST_F(Timers, QuestionLimitRunsFromTheQuestionsOwnStart) {
    // With GeneralTime=net each question takes the Time of its own section, counted in seconds.
    // Question 3 has none.
    Start(std::string("[Questions]\nGeneralTime=net\n[1]\nTime=10\n") + FourVariants + "[2]\nTime=5\n" +
          FourVariants + "[3]\n" + FourVariants);
    TickAfter(QuestionLimitTick, 1000);
    EXPECT_EQ(program.attempt.Time().text, "0 : 10");
    TickAfter(QuestionLimitTick, 20000);  // stopped longer than the limit: answered for the student
    EXPECT_EQ(program.attempt.Shown().number, "2");

    platform.monotonicMilliseconds += 3000;  // question 2's five seconds start when it is shown
    // Four seconds have passed since question 2 was shown, so 5 - (4 - 1) = 2 are left. Counted
    // from the start of the attempt it would be 25 seconds and the question would be over at once.
    TickAfter(QuestionLimitTick, 1000);
    EXPECT_EQ(program.attempt.Time().text, "0 :  2");
    EXPECT_EQ(program.attempt.Shown().number, "2");
    // Six seconds after question 2 was shown its time left is 5 - (6 - 1) = 0, and the attempt
    // moves on.
    TickAfter(QuestionLimitTick, 2000);
    EXPECT_EQ(program.attempt.Shown().number, "3");
}

TEST_F(Timers, ATickWhileAPressIsHandledOrAfterTheTimerStoppedDoesNothing) {
    Start(std::string("[Questions]\nGeneralTime=da\nTime=1\n[1]\n") + FourVariants);
    {
        // While the scope lives the attempt counts as busy. The empty text shows that the tick was
        // dropped whole: not even the first display of the full minute took place.
        BusyScope busy(program.attempt);
        OverallLimitTick(program);
        EXPECT_EQ(program.attempt.SecondsLeft(), 60);
        EXPECT_EQ(program.attempt.Time().text, "");
    }

    // Stopping keeps the 60 seconds as they were. The question tick is called too, with no
    // question limit running, and must leave the overall time alone.
    program.attempt.StopOverallLimit();
    OverallLimitTick(program);
    QuestionLimitTick(program);
    EXPECT_EQ(program.attempt.SecondsLeft(), 60);
    EXPECT_EQ(program.attempt.Time().text, "");
}

TEST_F(Timers, PerQuestionExpiryTicksEveryVariantAndMovesOn) {
    Start(std::string("[Questions]\nGeneralTime=net\n[1]\nTime=10\n") + FourVariants + "[2]\n" + FourVariants +
          "[3]\n" + FourVariants);
    ASSERT_TRUE(program.attempt.QuestionLimitRunning());
    program.attempt.TickVariant(0, true);  // the student's own tick stays

    // A press of the student while the variants are being ticked must not score a half-ticked list.
    windows.onPump = [&] { NextPress(program); };
    // Ten ticks go from 10 down to 1 without leaving the question; the eleventh reaches zero and
    // answers it.
    for (int tick = 1; tick <= 10; ++tick) QuestionLimitTick(program);
    EXPECT_EQ(program.attempt.Time().text, "0 :  1");
    EXPECT_EQ(program.attempt.Shown().number, "1");

    QuestionLimitTick(program);
    EXPECT_EQ(program.attempt.Shown().number, "2");
    // All four variants were ticked while only 1 and 3 are right, hence 0%. The single line also
    // shows that the student's press did not score the question a second time.
    EXPECT_EQ(Protocol(), (std::vector<std::string>{"Вопрос № 1 = неверно ( 0% ) [0]"}));
    EXPECT_FALSE(program.attempt.QuestionLimitRunning());  // question 2 has no limit of its own
    EXPECT_FALSE(program.attempt.Busy());
}

TEST_F(Timers, EveryQuestionWithALimitStartsItAfresh) {
    Start(std::string("[Questions]\nGeneralTime=net\n[1]\nTime=10\n") + FourVariants + "[2]\nTime=5\n" + FourVariants +
          "[3]\n" + FourVariants);
    ASSERT_TRUE(program.attempt.QuestionLimitRunning());
    // Later counts are compared with this one, so the test does not depend on how many starts came
    // before.
    const int first = program.attempt.QuestionLimitStarts();
    QuestionLimitTick(program);

    program.attempt.TickVariant(0, true);
    NextPress(program);  // question 1's limit still runs: question 2's own starts in its place
    EXPECT_TRUE(program.attempt.QuestionLimitRunning());
    // One more start and a full five seconds: the limit is replaced, not carried over from
    // question 1.
    EXPECT_EQ(program.attempt.QuestionLimitStarts(), first + 1);
    EXPECT_EQ(program.attempt.QuestionSecondsLeft(), 5);

    program.attempt.TickVariant(0, true);
    NextPress(program);
    EXPECT_FALSE(program.attempt.QuestionLimitRunning());  // question 3 has none
    EXPECT_EQ(program.attempt.QuestionLimitStarts(), first + 1);

    // Going back to a question with a limit starts that limit again, which raises the count
    // although question 2 had been started before.
    BackPress(program);
    EXPECT_EQ(program.attempt.Shown().number, "2");
    EXPECT_TRUE(program.attempt.QuestionLimitRunning());
    EXPECT_EQ(program.attempt.QuestionLimitStarts(), first + 2);
}

TEST_F(Timers, PerQuestionExpiryOnTheLastQuestionCompletes) {
    // A Time in the general section serves as the limit of a question without its own when
    // GeneralTime=net. Two seconds run out on the third tick: 2, 1, 0.
    Start(std::string("[Questions]\nGeneralTime=net\nTime=2\n[1]\n") + FourVariants);
    for (int tick = 1; tick <= 3; ++tick) QuestionLimitTick(program);
    EXPECT_TRUE(program.attempt.Completed());
    EXPECT_TRUE(program.result.shown);
    EXPECT_FALSE(program.attempt.QuestionLimitRunning());
    EXPECT_EQ(Protocol(), (std::vector<std::string>{"Вопрос № 1 = неверно ( 0% ) [0]"}));
    // No expiry line: the per-question limit answers, it does not expire the attempt.
    EXPECT_EQ(U(program.attempt.Protocol()[6].text), "");
}

}  // namespace
}  // namespace quizora

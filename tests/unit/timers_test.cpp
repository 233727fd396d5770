#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "start/start_test.h"
#include "support/program_fixture.h"
#include "testing/navigation.h"
#include "testing/timers.h"

namespace quizora {
namespace {

class Timers : public testing::ProgramFixture {
protected:
    void Start(const std::string& definitionUtf8) {
        LoadTest(definitionUtf8);
        program.form2.fio = C("Иванов");
        program.form2.group = "1";
        StartTest(program);
        ASSERT_TRUE(program.form3.visible);
    }
    std::vector<std::string> Protocol() const {
        std::vector<std::string> lines;
        for (const auto& line : program.form4.Report)
            if (line.tag != 0) lines.push_back(U(line.text));
        return lines;
    }
    static constexpr const char* FourVariants = "NumberOtvet=4\n1=a\n2=b\n3=c\n4=d\nTrueOtvet=1,3\nBall=2\n";
};

TEST(TimeLeft, ShowsMinutesAndRightAlignedSeconds) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{60, "1 :  0"}, {125, "2 :  5"}, {600, "10 :  0"}, {59, "0 : 59"}, {0, "0 :  0"}, {6000, "100 :  0"}};
    for (const auto& c : cases) EXPECT_EQ(FormatTimeLeft(c.seconds), c.text) << c.seconds;
}

TEST_F(Timers, OverallLimitCountsDownToZeroAndExpiresOnTheTickAfter) {
    Start(std::string("[Questions]\nGeneralTime=da\nTime=1\n[1]\n") + FourVariants + "[2]\n" + FourVariants);
    ASSERT_TRUE(program.form3.timerRunning);
    EXPECT_EQ(program.form3.ttt, "");

    TimerTimer(program);
    EXPECT_EQ(program.form3.ttt, "1 :  0");
    TimerTimer(program);
    EXPECT_EQ(program.form3.ttt, "0 : 59");
    for (int tick = 3; tick <= 60; ++tick) TimerTimer(program);
    EXPECT_EQ(program.form3.ttt, "0 :  1");
    EXPECT_FALSE(program.attempt.completed);

    TimerTimer(program);  // the 61st tick shows 0 : 0 and ends the attempt
    EXPECT_EQ(program.form3.ttt, "0 :  0");
    EXPECT_TRUE(program.attempt.completed);
    EXPECT_FALSE(program.form3.timerRunning);
    EXPECT_TRUE(program.form4.visible);
    EXPECT_EQ(U(program.form4.Report[5].text), "Время отведенное на тестирование истекло!");
    EXPECT_EQ(program.attempt.WrongCount, 2);

    const auto lines = program.form4.Report.size();
    TimerTimer(program);
    EXPECT_EQ(program.form4.Report.size(), lines);
}

TEST_F(Timers, ATickWhileAPressIsHandledOrAfterTheTimerStoppedDoesNothing) {
    Start(std::string("[Questions]\nGeneralTime=da\nTime=1\n[1]\n") + FourVariants);
    program.attempt.busy = true;
    TimerTimer(program);
    EXPECT_EQ(program.form2.SecondsLeft, 60);
    EXPECT_EQ(program.form3.ttt, "");

    program.attempt.busy = false;
    program.form3.timerRunning = false;
    TimerTimer(program);
    TimervTimer(program);
    EXPECT_EQ(program.form2.SecondsLeft, 60);
    EXPECT_EQ(program.form3.ttt, "");
}

TEST_F(Timers, PerQuestionExpiryTicksEveryVariantAndMovesOn) {
    Start(std::string("[Questions]\nGeneralTime=net\n[1]\nTime=10\n") + FourVariants + "[2]\n" + FourVariants +
          "[3]\n" + FourVariants);
    ASSERT_TRUE(program.form3.timervRunning);
    program.form3.Varianty[0].checked = true;  // the student's own tick stays

    // A press of the student while the variants are being ticked must not score a half-ticked list.
    windows.onPump = [&] { NextPress(program); };
    for (int tick = 1; tick <= 10; ++tick) TimervTimer(program);
    EXPECT_EQ(program.form3.ttt, "0 :  1");
    EXPECT_EQ(program.form3.NumberNow, "1");

    TimervTimer(program);
    EXPECT_EQ(program.form3.NumberNow, "2");
    EXPECT_EQ(Protocol(), (std::vector<std::string>{"Вопрос № 1 = неверно ( 0% ) [0]"}));
    EXPECT_FALSE(program.form3.timervRunning);  // question 2 has no limit of its own
    EXPECT_FALSE(program.attempt.busy);
}

TEST_F(Timers, PerQuestionExpiryOnTheLastQuestionCompletes) {
    Start(std::string("[Questions]\nGeneralTime=net\nTime=2\n[1]\n") + FourVariants);
    for (int tick = 1; tick <= 3; ++tick) TimervTimer(program);
    EXPECT_TRUE(program.attempt.completed);
    EXPECT_TRUE(program.form4.visible);
    EXPECT_FALSE(program.form3.timervRunning);
    EXPECT_EQ(Protocol(), (std::vector<std::string>{"Вопрос № 1 = неверно ( 0% ) [0]"}));
    // No expiry line: the per-question limit answers, it does not expire the attempt.
    EXPECT_EQ(U(program.form4.Report[6].text), "");
}

}  // namespace
}  // namespace quizora

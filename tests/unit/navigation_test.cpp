/*
 * Drives an attempt through Next, Back and Exit presses and checks what the student sees and what
 * the protocol records. Each test starts the attempt from definition text, presses, and then reads
 * the shown question, the protocol lines or the busy and completed states. The fixture's platform
 * records message boxes and the end of the process, and its windows let a test act while pending
 * messages run.
 */
#include <gtest/gtest.h>

#include "package/definition_keys.h"
#include "start/start_press.h"
#include "support/program_fixture.h"
#include "testing/navigation.h"

namespace quizora {
namespace {

class Navigation : public testing::ProgramFixture {
protected:
    // Takes the variant number as TrueOtvet writes it, counted from 1, and ticks the index one
    // lower: Answer(2) ticks index 1.
    void Answer(int variant) {
        program.attempt.TickVariant(static_cast<std::size_t>(variant - 1), true);
        NextPress(program);
    }
    // The protocol lines (UTF-8), header left out.
    std::vector<std::pair<int, std::string>> Protocol() {
        std::vector<std::pair<int, std::string>> lines;
        for (const auto& line : program.attempt.Protocol())
            if (line.tag != 0) lines.emplace_back(line.tag, U(line.text));
        return lines;
    }

    // Variant 1 is right in all three questions, so Answer(1) earns the point and Answer(2) scores
    // 0%.
    static constexpr const char* ThreeQuestions =
        "[Questions]\nNazad=yes\n[a]\nNumberOtvet=2\nTrueOtvet=1\nBall=1\n[b]\nNumberOtvet=2\nTrueOtvet=1\nBall=1\n"
        "[c]\nNumberOtvet=2\nTrueOtvet=1\nBall=1\n";
};

TEST_F(Navigation, OneQuestionTestCompletesOnTheFirstNext) {
    StartAsThePressDoes("[1]\nNumberOtvet=2\nTrueOtvet=2\nBall=3\n");
    Answer(2);
    EXPECT_TRUE(program.attempt.Completed());
    EXPECT_FALSE(program.attempt.Busy());
    ASSERT_FALSE(Protocol().empty());
    EXPECT_EQ(Protocol()[0], (std::pair<int, std::string>{1, "Вопрос № 1 = верно ( 100% ) [3]"}));

    // After completion presses do nothing.
    const auto report = program.attempt.Protocol();
    program.attempt.GoToQuestion(0);
    NextPress(program);
    BackPress(program);
    EXPECT_EQ(program.attempt.Protocol().size(), report.size());
}

TEST_F(Navigation, NextMovesOnAndBackReturnsWithoutScoring) {
    StartAsThePressDoes(ThreeQuestions);
    BackPress(program);  // nothing on question 1
    EXPECT_EQ(program.attempt.Shown().number, "1");
    Answer(1);
    EXPECT_EQ(program.attempt.Shown().number, "2");
    // Current() counts from 0 while the shown number counts from 1.
    EXPECT_EQ(program.attempt.Current(), 1);
    EXPECT_FALSE(program.attempt.Answer().ticked.at(0));
    Answer(1);
    EXPECT_EQ(program.attempt.Shown().number, "3");
    BackPress(program);
    EXPECT_EQ(program.attempt.Shown().number, "2");
    // Going back keeps the line of question 2 although that question is on screen again.
    EXPECT_EQ(Protocol().size(), 2u);

    // Answered again: its line is replaced in place and question 3 comes again.
    Answer(2);
    EXPECT_EQ(program.attempt.Shown().number, "3");
    const std::vector<std::pair<int, std::string>> expected{{1, "Вопрос № 1 = верно ( 100% ) [1]"},
                                                            {2, "Вопрос № 2 = неверно ( 0% ) [0]"}};
    EXPECT_EQ(Protocol(), expected);
    // Seven lines in all: two for questions and five with tag 0.
    EXPECT_EQ(program.attempt.Protocol().size(), 7u);
}

TEST_F(Navigation, ARefusedAnswerStaysOnTheQuestion) {
    StartAsThePressDoes(ThreeQuestions);
    NextPress(program);
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(program.attempt.Shown().number, "1");
    EXPECT_TRUE(Protocol().empty());
}

TEST_F(Navigation, PressesArrivingWhilePendingMessagesRunDoNothing) {
    StartAsThePressDoes(ThreeQuestions);
    int pressesDuringPump = 0;
    windows.onPump = [&] {
        ++pressesDuringPump;
        // The tick gives the nested Next an answer to score, so it cannot be refused merely for
        // lacking one.
        program.attempt.TickVariant(0, true);
        NextPress(program);
        BackPress(program);
    };
    Answer(1);
    EXPECT_EQ(pressesDuringPump, 2);
    EXPECT_EQ(program.attempt.Current(), 1);
    EXPECT_EQ(Protocol().size(), 1u);
    EXPECT_FALSE(program.attempt.Busy());
}

TEST_F(Navigation, ExitAsksAndEndsOnYes) {
    StartAsThePressDoes(ThreeQuestions);
    ExitPress(program);
    EXPECT_FALSE(platform.ended);
    EXPECT_EQ(program.attempt.Shown().number, "1");
    // With no answer queued the press left the test running; a queued Yes ends the process, which
    // arrives here as ProcessEnded.
    platform.answers = {MessageAnswer::Yes};
    EXPECT_THROW(ExitPress(program), ProcessEnded);
    EXPECT_TRUE(platform.ended);
    EXPECT_TRUE(Protocol().empty());
}

}  // namespace
}  // namespace quizora

/*
 * Drives the key handlers of the answer controls against a fake platform and fake windows, and
 * reads the outcome back from the attempt. One test sends Enter through two questions, setting the
 * answer between presses, until the attempt completes. The other gives one shared attempt a new
 * list and selection for each table row before moving the entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "start/start_press.h"
#include "support/attempt_fixture.h"
#include "support/program_fixture.h"
#include "testing/answer_input.h"

namespace quizora {
namespace {

using AnswerInput = testing::ProgramFixture;

TEST_F(AnswerInput, EnterInTheAnswerControlsIsANextPress) {
    StartAsThePressDoes("[1]\nTypeOtvet=1\nKeyBoard=x\nBall=1\n[2]\nTypeOtvet=0\nNumberOtvet=1\nTrueOtvet=1\nBall=1\n");
    AnswerKeyDown(program, 'A');
    EXPECT_TRUE(platform.messages.empty());
    AnswerKeyDown(program, EnterKey);  // empty: refused by the answer check
    EXPECT_EQ(platform.messages.size(), 1u);
    program.attempt.TypeAnswer("x");
    AnswerKeyDown(program, EnterKey);
    EXPECT_EQ(program.attempt.Shown().number, "2");
    program.attempt.TickVariant(0, true);
    // The variant is already ticked, so the key alone decides: a space leaves the attempt open,
    // Enter ends it.
    AnswerKeyDown(program, ' ');
    EXPECT_FALSE(program.attempt.Completed());
    AnswerKeyDown(program, EnterKey);
    EXPECT_TRUE(program.attempt.Completed());
}

TEST(OrderingArrows, MoveTheSelectedEntryWrappingRound) {
    testing::FakePlatform platform;
    testing::FakeWindowHost windows;
    testing::AttemptUnderTest program(platform, windows);
    using List = std::vector<std::string>;
    // Past an end the list rotates instead of swapping its two ends: c moved down from index 2 of
    // a, b, c gives c, a, b with the cursor at 0. With selection -1 nothing moves.
    const struct {
        List list;
        int selection;
        bool up;
        List moved;
        int selected;
    } cases[] = {
        {{"a", "b", "c"}, 2, false, {"c", "a", "b"}, 0}, {{"c", "a", "b"}, 0, true, {"a", "b", "c"}, 2},
        {{"a", "b", "c"}, 0, true, {"b", "c", "a"}, 2},  {{"a", "b", "c"}, 1, true, {"b", "a", "c"}, 0},
        {{"a", "b", "c"}, 1, false, {"a", "c", "b"}, 2}, {{"a"}, 0, true, {"a"}, 0},
        {{"a"}, 0, false, {"a"}, 0},                     {{"a", "b"}, -1, true, {"a", "b"}, -1},
        {{}, -1, false, {}, -1},
    };
    for (const auto& c : cases) {
        program.attempt.SetOrderEntries(c.list);
        program.attempt.SelectOrderEntry(c.selection);
        c.up ? MoveEntryUp(program) : MoveEntryDown(program);
        EXPECT_EQ(program.attempt.Answer().order, c.moved);
        EXPECT_EQ(program.attempt.Shown().orderCursor, c.selected);
    }
}

}  // namespace
}  // namespace quizora

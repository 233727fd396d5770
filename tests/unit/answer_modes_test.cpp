// Every answer mode of the package's table is known to every layer: the
// definition's value and the attempt file's name lead back to it, and a
// one-question test in it plays to a full score with its outcome recorded.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "package/answer_modes.h"
#include "package/definition_key_table.h"
#include "support/program_fixture.h"
#include "testing/answer_mode_rules.h"
#include "testing/navigation.h"

namespace quizora {
namespace {

using EveryAnswerMode = testing::ProgramFixture;

TEST_F(EveryAnswerMode, TheTableLeadsBackToEachMode) {
    std::set<int> values;
    std::set<unsigned> bits;
    std::set<AnswerArea> areas;
    for (const AnswerModeInfo& info : AnswerModes) {
        SCOPED_TRACE(std::string(info.recordName));
        EXPECT_EQ(AnswerModeOf(info.typeOtvet), info.mode);
        EXPECT_EQ(AnswerModeNamed(info.recordName), info.mode);
        EXPECT_EQ(&InfoOf(info.mode), &info);
        values.insert(info.typeOtvet);
        bits.insert(info.keyTableBit);
        areas.insert(RulesOf(info.mode).Area());
    }
    EXPECT_EQ(values.size(), AnswerModes.size());
    EXPECT_EQ(bits.size(), AnswerModes.size());
    EXPECT_EQ(areas.size(), AnswerModes.size());
    EXPECT_EQ(AnswerModeOf(7), AnswerMode::Choice);  // a value that names no mode is choice
    EXPECT_FALSE(AnswerModeNamed("matching"));
}

TEST_F(EveryAnswerMode, EachModePlaysToAFullScore) {
    for (const AnswerModeInfo& info : AnswerModes) {
        SCOPED_TRACE(std::string(info.recordName));
        program.attempt = {};
        StartAsThePressDoes("[q]\nVopros=?\nTypeOtvet=" + std::to_string(info.typeOtvet) +
                            "\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nKeyBoard=a\nStr=a#b#\nBall=3\n");
        Attempt& attempt = program.attempt;
        ASSERT_EQ(attempt.Mode(), info.mode);
        ASSERT_EQ(attempt.Shown().area, RulesOf(info.mode).Area());
        switch (attempt.Shown().area) {  // the right answer, as the student gives it
            case AnswerArea::CheckList:
                attempt.TickVariant(0, true);
                break;
            case AnswerArea::Typed:
                attempt.TypeAnswer("a");
                break;
            case AnswerArea::Ordering:
                attempt.SetOrderEntries({"a", "b"});
                break;
        }
        NextPress(program);
        EXPECT_TRUE(attempt.Completed());
        EXPECT_EQ(attempt.Totals().pointsTotal, 3);
        ASSERT_EQ(attempt.Asked().size(), 1u);
        ASSERT_TRUE(attempt.Asked()[0].outcome);
        EXPECT_EQ(attempt.Asked()[0].outcome->mode, info.mode);
        EXPECT_EQ(attempt.Asked()[0].outcome->percent, 100);
    }
}

}  // namespace
}  // namespace quizora

/*
 * Checks how one question's keys are read from a definition text and how a missing key is filled
 * in. ReadQuestionKeys gives each key as a value that may be absent, so a missing key differs from
 * an empty one. CarriedKeys relies on that difference: its Take calls use a key that is present
 * and otherwise return the value kept from an earlier question.
 */
#include <gtest/gtest.h>

#include "package/ini_file.h"
#include "package/question_reader.h"

namespace quizora {
namespace {

TEST(QuestionReader, ReadsOnlyTheSectionsOwnKeysAndTheLastOfAName) {
    IniFile definition;
    definition.SetText(
        "[q]\ntypeotvet=1\nVopros=first\nVOPROS=last\nKeyBoard=\n[bad]\nTypeOtvet=x1\nTheme=t\n[q]\nBall=2\n");
    const QuestionKeys q = ReadQuestionKeys(definition, "Q");
    // The second [q] is the one read, as the player reads a repeated section.
    EXPECT_EQ(q.section, "Q");
    // The first [q] sets this key, so a value here would mean the two sections had been merged.
    EXPECT_FALSE(q.mode);
    EXPECT_EQ(q.points, "2");
    EXPECT_FALSE(q.text);

    const QuestionKeys bad = ReadQuestionKeys(definition, "bad");
    EXPECT_FALSE(bad.mode) << "a TypeOtvet that is no number counts as missing";
    EXPECT_EQ(bad.theme, "t");
    EXPECT_FALSE(bad.typedAnswer);
    // A section that does not exist gives absent keys instead of an error.
    EXPECT_FALSE(ReadQuestionKeys(definition, "none").points);
}

TEST(QuestionReader, AQuestionWithoutAKeyTakesTheValueOfTheOneBefore) {
    IniFile definition;
    definition.SetText(
        "[1]\nTypeOtvet=1\nVopros=a\nKeyBoard=k\nTheme=T\nMedia=m.png\nStr=x#\n"
        "[2]\nKeyBoard=\nMedia=\n"
        "[3]\nTypeOtvet=7\n");
    // One object holds the values between questions, so the Take calls must run in question order.
    CarriedKeys carried;
    const QuestionKeys first = ReadQuestionKeys(definition, "1");
    const QuestionKeys second = ReadQuestionKeys(definition, "2");
    const QuestionKeys third = ReadQuestionKeys(definition, "3");

    EXPECT_EQ(carried.TakeMode(first), AnswerMode::Typed);
    EXPECT_EQ(carried.TakeText(first, true), "a");
    carried.TakeTypedAnswer(first);
    carried.TakeTheme(first);
    carried.TakeMedia(first);
    carried.TakeOrder(first);

    EXPECT_EQ(carried.TakeMode(second), AnswerMode::Typed);
    EXPECT_EQ(carried.TakeText(second, false), "") << "only version 3 carries the text";
    // The call with false returned an empty text but left the carried "a" in place.
    EXPECT_EQ(carried.TakeText(second, true), "a");
    EXPECT_EQ(carried.TakeTypedAnswer(second), "") << "an empty key of its own is a value, not a gap";
    EXPECT_EQ(carried.TakeTheme(second), "T");
    EXPECT_EQ(carried.TakeMedia(second), "");
    EXPECT_EQ(carried.TakeOrder(second), "x#");

    EXPECT_EQ(carried.TakeMode(third), AnswerMode::Choice) << "a number that names no mode is choice";
}

}  // namespace
}  // namespace quizora

// A question section's keys in the one order every writer uses: the
// editor's new question and the template's examples, which no other test
// reads line by line.
#include <gtest/gtest.h>

#include <string>

#include "package/question_block.h"

namespace quizora {
namespace {

// The keys as "key=value" joined by spaces.
std::string Listed(const QuestionBlock& block, QuestionBlockOrder order) {
    std::string listed;
    for (const auto& [key, value] : QuestionBlockKeys(block, order))
        listed += (listed.empty() ? "" : " ") + key + "=" + value;
    return listed;
}

TEST(QuestionBlockKeys, WritesTheModesKeysAndOnlyTheOptionalOnesGiven) {
    constexpr QuestionBlockOrder usual;
    constexpr QuestionBlockOrder asRead{.textFirst = true, .themeAfterPoints = true};
    const struct {
        const char* what;
        QuestionBlock block;
        QuestionBlockOrder order;
        const char* keys;
    } cases[] = {
        {"choice, nothing optional",
         {.mode = AnswerMode::Choice, .text = "q", .variants = {"a", "b"}, .rightNumbers = "2", .points = "1"},
         usual,
         "TypeOtvet=0 Vopros=q NumberOtvet=2 1=a 2=b TrueOtvet=2 Ball=1"},
        // Another mode's values in the block are not its keys.
        {"typed, theme first, empty media written",
         {.mode = AnswerMode::Typed, .text = "q", .variants = {"a"}, .rightNumbers = "1", .typedAnswer = "k",
          .order = "a#", .points = "1", .theme = "T", .media = ""},
         usual,
         "Theme=T TypeOtvet=1 Vopros=q KeyBoard=k Ball=1 Media="},
        {"the editor's empty ordering question",
         {.mode = AnswerMode::Ordering, .points = "1", .media = "", .explanation = ""},
         usual,
         "TypeOtvet=2 Vopros= NumberOtvet=0 Str= Ball=1 Media= Obver="},
        {"the template's order",
         {.mode = AnswerMode::Ordering, .text = "q", .variants = {"b", "a"}, .order = "a#b#", .points = "3",
          .theme = "T", .media = "m.png", .explanation = "e"},
         asRead,
         "Vopros=q TypeOtvet=2 NumberOtvet=2 1=b 2=a Str=a#b# Ball=3 Theme=T Media=m.png Obver=e"},
    };
    for (const auto& c : cases) EXPECT_EQ(Listed(c.block, c.order), c.keys) << c.what;
}

}  // namespace
}  // namespace quizora

/*
 * Maps an answer mode to its rules, with Choice and values outside the named modes sharing
 * ChoiceRules.
 */
#include "testing/answer_mode_rules.h"

namespace quizora {

const AnswerModeRules& RulesOf(AnswerMode mode) {
    switch (mode) {
        case AnswerMode::Typed:
            return TypedRules();
        case AnswerMode::Ordering:
            return OrderingRules();
        case AnswerMode::Choice:
            break;
    }
    return ChoiceRules();
}

}  // namespace quizora

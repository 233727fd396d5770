#pragma once

#include "analysis/attempt_record.h"

namespace quizora::testing {

// A question of an attempt file with what it gave; the answer itself is
// set by the caller. Designated initializers would leave members out,
// which the build warns of.
inline AnsweredQuestion Answered(const char* section, AnswerMode mode, double points = 0, double maxPoints = 0,
                                 double percent = 0) {
    AnsweredQuestion question;
    question.section = section;
    question.mode = mode;
    question.points = points;
    question.maxPoints = maxPoints;
    question.percent = percent;
    return question;
}

}  // namespace quizora::testing

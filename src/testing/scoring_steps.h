#pragma once

#include <string>

#include "testing/attempt.h"

namespace quizora {

struct QuestionKeys;

// The steps every answer mode's scoring shares, beside the attempt's own
// (CurrentSection, TakeTheme, AwardThemePoints, OutcomeOf, RecordAnswer).

// "Ball" as text; a value that is no number throws, and the question is then not scored.
std::string ReadBall(const QuestionKeys& question);
// Typed and ordering answers are all or nothing: 100 and "Ball" as read, or
// 0 and 0. `outcome` holds the answer; the numbers are put in here.
void WriteAllOrNothing(Attempt& attempt, bool right, const std::string& pointsText, QuestionOutcome outcome);

}  // namespace quizora

#pragma once

#include <string>
#include <string_view>

#include "testing/attempt.h"

namespace quizora {

class AttemptContext;
struct QuestionKeys;

// The steps every answer mode's scoring shares.

// The current question's section name.
const std::string& CurrentSection(const AttemptContext& context);
// The theme in effect for `question`, taken only when the test asks by themes.
void ReadTheme(AttemptContext& context, const QuestionKeys& question);
// The question's points go to its theme's sum, replacing what an earlier
// answer to the same question put there.
void AwardThemePoints(AttemptContext& context, long long points);
// "Ball" as text; a value that is no number throws, and the question is then not scored.
std::string ReadBall(const QuestionKeys& question);
// An outcome in the current question's mode and theme with these numbers.
QuestionOutcome OutcomeOf(const AttemptContext& context, long long points, long long maxPoints, int percent);
// Records the outcome and writes (or replaces) the question's protocol line.
void WriteLine(AttemptContext& context, bool right, std::string_view percent, std::string_view points);
// Typed and ordering answers are all or nothing: 100 and "Ball" as read, or
// 0 and 0. `outcome` holds the answer; the numbers are put in here.
void WriteAllOrNothing(AttemptContext& context, bool right, const std::string& pointsText, QuestionOutcome outcome);

}  // namespace quizora

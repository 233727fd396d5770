#pragma once

#include <cstdint>

namespace quizora {

struct Attempt;
struct QuestionOutcome;

// The question at CurIndex is shown from `now` (monotonic milliseconds): it
// joins the asked questions when it is new, and its time counts until
// EndQuestionVisit.
void BeginQuestionVisit(Attempt& attempt, std::int64_t now);
// The question on screen is left at `now`: the time since it was shown is
// added to it, and its answer mode (the current Mode) noted. Does nothing
// when no visit runs.
void EndQuestionVisit(Attempt& attempt, std::int64_t now);

// The outcome of the answer just scored for the question on screen,
// replacing one it had.
void RecordOutcome(Attempt& attempt, QuestionOutcome outcome);

}  // namespace quizora

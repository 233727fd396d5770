/*
 * Passes checking and scoring to the rules of the attempt's current answer mode, and holds the
 * steps those rules share: reading the points, recording an all-or-nothing result and rounding.
 */
#include "testing/scoring.h"

#include <string>
#include <utility>

#include "package/numbers.h"
#include "package/question_reader.h"
#include "platform/run_guarded.h"
#include "testing/answer_mode_rules.h"
#include "testing/attempt_services.h"
#include "testing/attempt_context.h"
#include "testing/scoring_steps.h"

namespace quizora {

std::string ReadBall(const QuestionKeys& question) {
    std::string pointsText = question.points.value_or("");
    // Called only for its exception; the text itself is returned as written, so the protocol shows
    // it unchanged.
    ParseNumber(pointsText);
    return pointsText;
}

void WriteAllOrNothing(Attempt& attempt, bool right, const std::string& pointsText, QuestionOutcome outcome) {
    const long long maxPoints = ParseNumber(pointsText);
    outcome.maxPoints = maxPoints;
    outcome.points = right ? maxPoints : 0;
    outcome.percent = right ? 100 : 0;
    if (right) {
        attempt.AwardThemePoints(maxPoints);
        attempt.RecordAnswer(std::move(outcome), true, "100", pointsText);
    } else {
        attempt.AwardThemePoints(0);
        attempt.RecordAnswer(std::move(outcome), false, "0", "0");
    }
}

// A tie goes up only from an odd quotient: 7/2 gives 3 with a tie and becomes 4, while 5/2 stays
// 2. Negative values are rounded by magnitude, so -5/2 gives -2.
long long RoundHalfEven(long long numerator, long long denominator) {
    if (numerator < 0) return -RoundHalfEven(-numerator, denominator);
    const long long quotient = numerator / denominator;
    const long long twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) return quotient + 1;
    return quotient;
}

bool CheckAnswer(AttemptContext& context) {
    AttemptServices services(context);
    return RulesOf(context.attempt.Mode()).Check(context.attempt, services);
}

void ScoreAnswer(AttemptContext& context) {
    AttemptServices services(context);
    // Guarded here as well as in the caller, so a question that cannot be scored does not stop
    // Next from moving on.
    RunGuarded([&] { RulesOf(context.attempt.Mode()).Score(context.attempt, services); });
}

}  // namespace quizora

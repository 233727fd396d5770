#include "testing/scoring.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "package/definition_rules.h"
#include "package/question_reader.h"
#include "package/numbers.h"
#include "package/quizora_error.h"
#include "platform/run_guarded.h"
#include "testing/answer_mode_rules.h"
#include "testing/asked_questions.h"
#include "testing/attempt_context.h"
#include "testing/protocol_line.h"
#include "testing/scoring_steps.h"

namespace quizora {

const std::string& CurrentSection(const AttemptContext& context) {
    return context.attempt.questions.at(static_cast<std::size_t>(context.attempt.current));
}

void ReadTheme(AttemptContext& context, const QuestionKeys& question) {
    Attempt& attempt = context.attempt;
    if (attempt.themes.empty()) return;
    FindThemeIndex(attempt.themes, attempt.carried.TakeTheme(question), attempt.themeIndex);
}

void AwardThemePoints(AttemptContext& context, long long points) {
    Attempt& attempt = context.attempt;
    if (attempt.themes.empty()) return;
    // A sum that has left the range of a whole number takes nothing more:
    // the question is then not scored.
    const auto add = [&](int theme, long long value) {
        long long& sum = attempt.themeSums.at(static_cast<std::size_t>(theme));
        if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
            throw ConversionError("сумма баллов темы вне диапазона");
        sum += value;
    };
    if (const auto earlier = attempt.themeAwards.find(attempt.current); earlier != attempt.themeAwards.end()) {
        add(earlier->second.themeIndex, -earlier->second.points);
        attempt.themeAwards.erase(earlier);
    }
    add(attempt.themeIndex, points);
    attempt.themeAwards[attempt.current] = {attempt.themeIndex, points};
}

void WriteLine(AttemptContext& context, bool right, std::string_view percent, std::string_view points) {
    const int number = context.attempt.current + 1;
    WriteProtocolLine(context.attempt.protocol, number, ProtocolLine(number, right, percent, points));
}

QuestionOutcome OutcomeOf(const AttemptContext& context, long long points, long long maxPoints, int percent) {
    const Attempt& attempt = context.attempt;
    QuestionOutcome outcome;
    outcome.mode = attempt.carried.mode;
    if (!attempt.themes.empty()) outcome.theme = attempt.carried.theme;
    outcome.points = points;
    outcome.maxPoints = maxPoints;
    outcome.percent = percent;
    return outcome;
}

std::string ReadBall(const QuestionKeys& question) {
    std::string pointsText = question.points.value_or("");
    ParseNumber(pointsText);
    return pointsText;
}

void WriteAllOrNothing(AttemptContext& context, bool right, const std::string& pointsText, QuestionOutcome outcome) {
    const long long maxPoints = ParseNumber(pointsText);
    outcome.maxPoints = maxPoints;
    outcome.points = right ? maxPoints : 0;
    outcome.percent = right ? 100 : 0;
    if (right) {
        AwardThemePoints(context, maxPoints);
        RecordOutcome(context.attempt, std::move(outcome));
        WriteLine(context, true, "100", pointsText);
    } else {
        AwardThemePoints(context, 0);
        RecordOutcome(context.attempt, std::move(outcome));
        WriteLine(context, false, "0", "0");
    }
}

long long RoundHalfEven(long long numerator, long long denominator) {
    if (numerator < 0) return -RoundHalfEven(-numerator, denominator);
    const long long quotient = numerator / denominator;
    const long long twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) return quotient + 1;
    return quotient;
}

bool CheckAnswer(AttemptContext& context) { return RulesOf(context.attempt.carried.mode).Check(context); }

void ScoreAnswer(AttemptContext& context) {
    RunGuarded([&] { RulesOf(context.attempt.carried.mode).Score(context); });
}

}  // namespace quizora

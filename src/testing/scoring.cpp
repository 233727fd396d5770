#include "testing/scoring.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/mem_ini_file.h"
#include "package/numbers.h"
#include "package/quizora_error.h"
#include "platform/run_guarded.h"
#include "testing/asked_questions.h"
#include "testing/attempt_context.h"
#include "testing/protocol_line.h"

namespace quizora {
namespace {

const std::string& CurrentQuestion(const AttemptContext& program) {
    return program.attempt.questions.at(static_cast<std::size_t>(program.attempt.current));
}

// "Theme" is read only when the test asks by themes.
void ReadTheme(AttemptContext& program, const TMemIniFile& definition) {
    Attempt& attempt = program.attempt;
    if (attempt.themes.empty()) return;
    attempt.themeName = definition.ReadString(CurrentQuestion(program), keys::Theme, attempt.themeName);
    FindThemeIndex(attempt.themes, attempt.themeName, attempt.themeIndex);
}

// The question's points go to its theme's sum, replacing what an earlier
// answer to the same question put there.
void AwardThemePoints(AttemptContext& program, long long points) {
    Attempt& attempt = program.attempt;
    if (attempt.themes.empty()) return;
    // A sum that has left the range of a whole number takes nothing more:
    // the question is then not scored.
    const auto add = [&](int theme, long long value) {
        long long& sum = attempt.themeSums.at(static_cast<std::size_t>(theme));
        if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
            throw EConvertError("сумма баллов темы вне диапазона");
        sum += value;
    };
    if (const auto earlier = attempt.themeAwards.find(attempt.current); earlier != attempt.themeAwards.end()) {
        add(earlier->second.themeIndex, -earlier->second.points);
        attempt.themeAwards.erase(earlier);
    }
    add(attempt.themeIndex, points);
    attempt.themeAwards[attempt.current] = {attempt.themeIndex, points};
}

void WriteLine(AttemptContext& program, bool right, std::string_view percent, std::string_view points) {
    const int number = program.attempt.current + 1;
    WriteProtocolLine(program.attempt.protocol, number, ProtocolLine(number, right, percent, points));
}

// The outcome of the current question's answer in its answer mode, its
// theme as scoring read it.
QuestionOutcome OutcomeOf(const AttemptContext& program, long long points, long long maxPoints, int percent) {
    const Attempt& attempt = program.attempt;
    QuestionOutcome outcome;
    outcome.mode = attempt.mode;
    if (!attempt.themes.empty()) outcome.theme = attempt.themeName;
    outcome.points = points;
    outcome.maxPoints = maxPoints;
    outcome.percent = percent;
    return outcome;
}

// "Ball": a question whose points are no number is not scored.
std::string ReadBall(const AttemptContext& program, const TMemIniFile& definition) {
    std::string ball = definition.ReadString(CurrentQuestion(program), keys::Ball, "");
    ParseNumber(ball);
    return ball;
}

void ScoreCheckList(AttemptContext& program) {
    Attempt& attempt = program.attempt;
    const std::vector<bool>& ticked = attempt.answer.ticked;
    attempt.rightTicked = 0;
    attempt.wrongTicked = 0;
    for (std::size_t i = 0; i < ticked.size(); ++i) {
        program.windows.Pump();
        if (i >= ticked.size() || !ticked[i]) continue;
        const std::string number = std::to_string(i + 1);
        if (std::find(attempt.rightVariants.begin(), attempt.rightVariants.end(), number) != attempt.rightVariants.end()) {
            ++attempt.rightTicked;
        } else {
            ++attempt.wrongTicked;
        }
    }
    const auto correct = static_cast<long long>(attempt.rightVariants.size());
    if (correct == 0) return;
    // r = kept / correct; both results are rounded from exact fractions.
    const long long kept = std::max(0, attempt.rightTicked - attempt.wrongTicked);
    attempt.answerPercent = static_cast<int>(RoundHalfEven(100 * kept, correct));

    const auto definition = program.OpenDefinition();
    const std::string ball = definition->ReadString(CurrentQuestion(program), keys::Ball, "");
    ReadTheme(program, *definition);
    const long long maxPoints = ParseNumber(ball);
    attempt.answerPoints = static_cast<int>(RoundHalfEven(maxPoints * kept, correct));
    AwardThemePoints(program, attempt.answerPoints);
    // The check list shows the variants in the definition's order: entry i is variant i + 1.
    QuestionOutcome outcome = OutcomeOf(program, attempt.answerPoints, maxPoints, attempt.answerPercent);
    for (std::size_t i = 0; i < ticked.size(); ++i)
        if (ticked[i]) outcome.ticked.push_back(static_cast<int>(i) + 1);
    RecordOutcome(attempt, std::move(outcome));
    WriteLine(program, attempt.answerPercent != 0, std::to_string(attempt.answerPercent),
              std::to_string(attempt.answerPoints));
}

// Typed and ordering answers are all or nothing: 100 and "Ball" as read, or
// 0 and 0. `outcome` holds the answer; the numbers are put in here.
void WriteAllOrNothing(AttemptContext& program, bool right, const std::string& ball, QuestionOutcome outcome) {
    const long long maxPoints = ParseNumber(ball);
    outcome.maxPoints = maxPoints;
    outcome.points = right ? maxPoints : 0;
    outcome.percent = right ? 100 : 0;
    if (right) {
        AwardThemePoints(program, maxPoints);
        RecordOutcome(program.attempt, std::move(outcome));
        WriteLine(program, true, "100", ball);
    } else {
        AwardThemePoints(program, 0);
        RecordOutcome(program.attempt, std::move(outcome));
        WriteLine(program, false, "0", "0");
    }
}

void ScoreTyped(AttemptContext& program) {
    Attempt& attempt = program.attempt;
    const auto definition = program.OpenDefinition();
    const std::string ball = ReadBall(program, *definition);
    ReadTheme(program, *definition);
    attempt.expectedTyped = cp1251::UpperCase(definition->ReadString(CurrentQuestion(program), keys::KeyBoard, attempt.expectedTyped));
    // The outcome keeps the answer as the student typed it; it is judged upper-cased.
    QuestionOutcome outcome = OutcomeOf(program, 0, 0, 0);
    outcome.typed = attempt.answer.typed;
    attempt.answer.typed = cp1251::UpperCase(attempt.answer.typed);
    WriteAllOrNothing(program, attempt.answer.typed == attempt.expectedTyped, ball, std::move(outcome));
}

void ScoreOrdering(AttemptContext& program) {
    Attempt& attempt = program.attempt;
    const auto definition = program.OpenDefinition();
    const std::string ball = ReadBall(program, *definition);
    ReadTheme(program, *definition);
    attempt.rightOrder = definition->ReadString(CurrentQuestion(program), keys::Str, attempt.rightOrder);
    attempt.givenOrder.clear();
    for (const std::string& entry : attempt.answer.order) {
        attempt.givenOrder += entry;
        attempt.givenOrder += '#';
    }
    QuestionOutcome outcome = OutcomeOf(program, 0, 0, 0);
    outcome.order = attempt.answer.order;
    WriteAllOrNothing(program, attempt.givenOrder == attempt.rightOrder, ball, std::move(outcome));
}

}  // namespace

long long RoundHalfEven(long long numerator, long long denominator) {
    if (numerator < 0) return -RoundHalfEven(-numerator, denominator);
    const long long quotient = numerator / denominator;
    const long long twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0)) return quotient + 1;
    return quotient;
}

bool CheckAnswer(AttemptContext& program) {
    GivenAnswer& answer = program.attempt.answer;
    const AnswerMode mode = program.attempt.mode;
    if (mode != AnswerMode::Typed && !answer.ticked.empty() &&
        std::none_of(answer.ticked.begin(), answer.ticked.end(), [](bool ticked) { return ticked; })) {
        program.platform.ShowMessage(W("Ошибка! Вы не выбрали ни один из предложенных вариантов!"), MessageIcon::Warning,
                                     MessageButtons::Ok);
        return false;
    }
    // While a per-question limit runs, whatever stands in the field is judged.
    if (mode == AnswerMode::Typed && !program.attempt.questionLimitRunning) {
        answer.typed = cp1251::Trim(answer.typed);
        if (answer.typed.empty()) {
            program.platform.ShowMessage(W("Ошибка! Вы не ввели текст ответа!"), MessageIcon::Warning, MessageButtons::Ok);
            return false;
        }
    }
    return true;
}

void ScoreAnswer(AttemptContext& program) {
    RunGuarded([&] {
        switch (program.attempt.mode) {
            case AnswerMode::Typed:
                ScoreTyped(program);
                break;
            case AnswerMode::Ordering:
                ScoreOrdering(program);
                break;
            case AnswerMode::Choice:
                ScoreCheckList(program);
                break;
        }
    });
}

}  // namespace quizora

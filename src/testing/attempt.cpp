#include "testing/attempt.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "package/definition_rules.h"
#include "package/quizora_error.h"
#include "testing/asked_questions.h"
#include "testing/protocol_line.h"

namespace quizora {

void Attempt::TakeTheme(const QuestionKeys& own) {
    if (themes.empty()) return;
    FindThemeIndex(themes, carried.TakeTheme(own), themeIndex);
}

void Attempt::AwardThemePoints(long long points) {
    if (themes.empty()) return;
    const auto add = [&](int theme, long long value) {
        long long& sum = themeSums.at(static_cast<std::size_t>(theme));
        if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
            throw ConversionError("сумма баллов темы вне диапазона");
        sum += value;
    };
    if (const auto earlier = themeAwards.find(current); earlier != themeAwards.end()) {
        add(earlier->second.themeIndex, -earlier->second.points);
        themeAwards.erase(earlier);
    }
    add(themeIndex, points);
    themeAwards[current] = {themeIndex, points};
}

QuestionOutcome Attempt::OutcomeOf(long long points, long long maxPoints, int percent) const {
    QuestionOutcome outcome;
    outcome.mode = carried.mode;
    if (!themes.empty()) outcome.theme = carried.theme;
    outcome.points = points;
    outcome.maxPoints = maxPoints;
    outcome.percent = percent;
    return outcome;
}

void Attempt::RecordAnswer(QuestionOutcome outcome, bool right, std::string_view percent, std::string_view points) {
    RecordOutcome(*this, std::move(outcome));
    const int number = current + 1;
    WriteProtocolLine(protocol, number, ProtocolLine(number, right, percent, points));
}

}  // namespace quizora

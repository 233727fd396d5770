#include "testing/grading.h"

#include <cstdint>

#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/numbers.h"

namespace quizora {
namespace {

constexpr std::int32_t DefaultMarkScale = 5;

// A threshold that grades: a whole number other than 0. An empty text, 0,
// or a text that is no number gives no verdict.
std::optional<std::int32_t> Threshold(std::string_view text) {
    const auto value = TryParseNumber(text);
    if (!value || *value == 0) return std::nullopt;
    return value;
}

// The mark with the pattern "0.00". It is a whole number of hundredths, so
// it needs no rounding.
std::string FormatMark(long long hundredths, std::string_view decimalSeparator) {
    const bool negative = hundredths < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(hundredths) : static_cast<unsigned long long>(hundredths);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += decimalSeparator;
    const unsigned long long fraction = magnitude % 100;
    if (fraction < 10) text += '0';
    text += std::to_string(fraction);
    return text;
}

}  // namespace

Grade GradeAttempt(int resultPercent, int pointsTotal, const GradingSettings& settings,
                   std::string_view decimalSeparator) {
    Grade grade;
    // A scale that is no whole number grades on the default scale, so the
    // attempt still ends with its results shown and saved.
    const std::int32_t scale = TryParseNumber(settings.markScale).value_or(DefaultMarkScale);
    grade.mark = FormatMark(static_cast<long long>(scale) * resultPercent, decimalSeparator);
    if (settings.passBy == values::Procent) {
        if (const auto threshold = Threshold(settings.passPercent)) {
            grade.thresholdText = std::string(W("ПОРОГ ДЛЯ ЗАЧЁТА = ")) + settings.passPercent + "%";
            grade.passed = resultPercent >= *threshold;
        }
    } else if (settings.passBy == values::Balls) {
        if (const auto threshold = Threshold(settings.passPoints)) {
            grade.thresholdText =
                std::string(W("ПОРОГ ДЛЯ ЗАЧЁТА = ")) + settings.passPoints + W(" (значение в баллах)").str();
            grade.passed = pointsTotal >= *threshold;
        }
    }
    return grade;
}

}  // namespace quizora

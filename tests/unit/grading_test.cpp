/*
 * Pins down how GradeAttempt turns a percentage, points and four text settings into a mark, an
 * optional verdict and a threshold text. The first test leaves the pass settings empty to see the
 * mark alone; the second keeps the scale at 5 and varies the thresholds. Cyrillic crosses between
 * UTF-8 here and Windows-1251 there through cp1251.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "package/cp1251.h"
#include "testing/grading.h"

namespace quizora {
namespace {

TEST(Grading, MarkOnTheTestsScaleWithTheRegionalSeparator) {
    // The mark is scale * percent / 100 with two decimals: 12 * 7 / 100 = 0,84. An empty or
    // non-numeric scale counts as 5. In the last case the product no longer fits 32 bits.
    const struct {
        const char* markScale;
        int percent;
        const char* separator;
        const char* mark;
    } cases[] = {
        {"", 68, ",", "3,40"},     {"5", 68, ".", "3.40"},    {"10", 100, ",", "10,00"}, {"x", 100, ",", "5,00"},
        {"12", 7, ",", "0,84"},    {"5", 1, ",", "0,05"},     {"5", 0, ",", "0,00"},     {"-5", 50, ",", "-2,50"},
        {"5", 100, " ", "5 00"},   {"2147483647", 100, ",", "2147483647,00"},
    };
    for (const auto& c : cases) {
        const Grade grade = GradeAttempt(c.percent, 0, {c.markScale, "", "", ""}, c.separator);
        EXPECT_EQ(grade.mark, c.mark) << c.markScale << " " << c.percent;
        EXPECT_EQ(grade.passed, std::nullopt) << c.markScale;
    }
}

TEST(Grading, VerdictOnlyForAThresholdThatIsANumberOtherThanZero) {
    // "procent" compares only the percentage and "balls" only the points, so 59% fails despite 100
    // points. Reaching the threshold passes. No verdict (nullopt) differs from false and comes
    // with an empty text.
    const struct {
        const char* options;
        const char* passPercent;
        const char* passPoints;
        int percent;
        int points;
        std::optional<bool> passed;
        const char* threshold;
    } cases[] = {
        {"procent", "60", "", 60, 0, true, "ПОРОГ ДЛЯ ЗАЧЁТА = 60%"},
        {"procent", "60", "", 59, 100, false, "ПОРОГ ДЛЯ ЗАЧЁТА = 60%"},
        {"procent", "0", "", 100, 0, std::nullopt, ""},
        {"procent", "", "10", 100, 100, std::nullopt, ""},
        {"procent", "шесть", "", 100, 0, std::nullopt, ""},
        {"balls", "", "19", 0, 19, true, "ПОРОГ ДЛЯ ЗАЧЁТА = 19 (значение в баллах)"},
        {"balls", "50", "19", 100, 18, false, "ПОРОГ ДЛЯ ЗАЧЁТА = 19 (значение в баллах)"},
        {"balls", "", "-3", 0, -3, true, "ПОРОГ ДЛЯ ЗАЧЁТА = -3 (значение в баллах)"},
        {"Procent", "60", "", 100, 0, std::nullopt, ""},
        {"", "60", "19", 100, 100, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const Grade grade =
            GradeAttempt(c.percent, c.points, {"5", c.options, cp1251::FromUtf8(c.passPercent), c.passPoints}, ",");
        EXPECT_EQ(grade.passed, c.passed) << c.options << " " << c.passPercent << " " << c.passPoints;
        EXPECT_EQ(cp1251::ToUtf8(grade.thresholdText), c.threshold) << c.options;
    }
}

}  // namespace
}  // namespace quizora

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quizora {

// The test's grading settings, as [Questions] holds them.
struct GradingSettings {
    std::string markScale;        // "Otmetka": the mark for 100 %
    std::string passBy;  // "ZachetOptions": "Procent", "Balls" or anything else (no verdict)
    std::string passPercent;         // "Zachet": the pass threshold in percent
    std::string passPoints;    // "ZachetBalls": the pass threshold in points
};

// The grade of an attempt: the mark with the pattern "0.00", and the
// verdict with the threshold line when the settings give one.
struct Grade {
    std::string mark;
    std::optional<bool> passed;
    std::string thresholdText;  // "ПОРОГ ДЛЯ ЗАЧЁТА = ..." when `passed` is set
};

// Grades a result of `resultPercent` % and `pointsTotal` points. A scale
// that is no whole number grades on the scale of 5; a threshold that is
// empty, 0 or no number gives no verdict.
Grade GradeAttempt(int resultPercent, int pointsTotal, const GradingSettings& settings,
                   std::string_view decimalSeparator);

}  // namespace quizora

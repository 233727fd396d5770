#pragma once

#include <optional>
#include <vector>

// The descriptive figures of a sample that the item statistics are made
// of. None where the sample does not determine the figure (too few values,
// no spread).
namespace quizora::sample {

std::optional<double> Mean(const std::vector<double>& values);
std::optional<double> Median(std::vector<double> values);
// The sample variance, with n − 1.
std::optional<double> Variance(const std::vector<double>& values);
std::optional<double> StandardDeviation(const std::vector<double>& values);
// The adjusted sample skewness: n / ((n − 1)(n − 2)) · Σ ((x − mean) / sd)³,
// sd the sample one; needs three values.
std::optional<double> Skewness(const std::vector<double>& values);
// Pearson's correlation of two samples of one length.
std::optional<double> Correlation(const std::vector<double>& x, const std::vector<double>& y);
// The correlation over the largest the two samples' values allow: that of
// the same values paired in the same order (both sorted).
std::optional<double> CorrelationEfficiency(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace quizora::sample

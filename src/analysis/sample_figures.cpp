/*
 * Computes the figures of a sample, most of them from sums of products of deviations from the
 * mean. Given one sample twice, CrossDeviations yields its sum of squares, the base of the
 * variance; given two, it yields the numerator of the correlation. Callers check sizes before
 * calling it, and Spread keeps near-zero sums out of the divisors.
 */
#include "analysis/sample_figures.h"

#include <algorithm>
#include <cmath>

namespace quizora::sample {
namespace {

// Σ (x − mean x)(y − mean y) over pairs.
double CrossDeviations(const std::vector<double>& x, const std::vector<double>& y) {
    // Both samples must be non-empty and of one length: the means are dereferenced unchecked and y
    // is indexed by the length of x.
    const double meanX = *Mean(x), meanY = *Mean(y);
    double sum = 0;
    for (std::size_t i = 0; i < x.size(); ++i) sum += (x[i] - meanX) * (y[i] - meanY);
    return sum;
}

// Differences this small are rounding, not spread.
bool Spread(double sumOfSquares, std::size_t count) { return sumOfSquares > 1e-12 * static_cast<double>(count); }

}  // namespace

std::optional<double> Mean(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    double sum = 0;
    for (double value : values) sum += value;
    return sum / static_cast<double>(values.size());
}

std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    const std::size_t middle = values.size() / 2;
    // Afterwards nothing before the middle is larger than it, so for an even count the lower
    // middle value is the largest of the front part. From 4, 1, 3, 2 come 3 and 2, hence 2.5.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) return upper;
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

std::optional<double> Variance(const std::vector<double>& values) {
    if (values.size() < 2) return std::nullopt;
    return CrossDeviations(values, values) / static_cast<double>(values.size() - 1);
}

std::optional<double> StandardDeviation(const std::vector<double>& values) {
    const auto variance = Variance(values);
    if (!variance) return std::nullopt;
    return std::sqrt(*variance);
}

std::optional<double> Skewness(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    if (values.size() < 3) return std::nullopt;
    const double mean = *Mean(values);
    double squares = 0, cubes = 0;
    for (double value : values) {
        const double deviation = value - mean;
        squares += deviation * deviation;
        cubes += deviation * deviation * deviation;
    }
    if (!Spread(squares, values.size())) return std::nullopt;
    const double sd = std::sqrt(squares / (n - 1));
    return n / ((n - 1) * (n - 2)) * cubes / (sd * sd * sd);
}

std::optional<double> Correlation(const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size() || x.size() < 2) return std::nullopt;
    const double xx = CrossDeviations(x, x), yy = CrossDeviations(y, y);
    if (!Spread(xx, x.size()) || !Spread(yy, y.size())) return std::nullopt;
    // Rounding can push the quotient slightly past 1, hence the clamp.
    return std::clamp(CrossDeviations(x, y) / std::sqrt(xx * yy), -1.0, 1.0);
}

std::optional<double> CorrelationEfficiency(const std::vector<double>& x, const std::vector<double>& y) {
    // Called for its checks on size and spread.
    if (!Correlation(x, y)) return std::nullopt;
    std::vector<double> sortedX = x, sortedY = y;
    std::sort(sortedX.begin(), sortedX.end());
    std::sort(sortedY.begin(), sortedY.end());
    const double largest = CrossDeviations(sortedX, sortedY);
    if (!Spread(largest, x.size())) return std::nullopt;
    // The divisor of both correlations is the same and cancels out. For x = 1, 2, 3 and y = 1, 3,
    // 2 the sums are 1 and 2, giving 0.5.
    return CrossDeviations(x, y) / largest;
}

}  // namespace quizora::sample

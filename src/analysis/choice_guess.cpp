/*
 * Works out the key of a choice question from the answers given to it, and the score that blind
 * ticking would bring. LearnedRightVariants takes a full-marks answer if there is one, else tries
 * possible keys as bit masks and lets Explains test each against the recorded percents.
 * RandomTickingScore needs no attempts, only the two counts.
 */
#include "analysis/choice_guess.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace quizora {
namespace {

// right must be at least 1, as it is the divisor. With 8 right, one right tick gives 12.5 and so
// 12, three give 37.5 and so 38.
int PercentFor(int rightTicked, int wrongTicked, int right) {
    const double share = std::max(0, rightTicked - wrongTicked) / static_cast<double>(right);
    return static_cast<int>(std::nearbyint(share * 100));  // the default rounding: halves to even
}

// Variant n is bit n - 1, so the key {1, 3} is mask 5.
bool Explains(std::uint32_t rightMask, const Tickings& tickings) {
    const int right = std::popcount(rightMask);
    for (const auto& [answer, count] : tickings) {
        const auto& [ticked, percent] = answer;
        int rightTicked = 0;
        for (int number : ticked) rightTicked += (rightMask >> (number - 1)) & 1u;
        if (PercentFor(rightTicked, static_cast<int>(ticked.size()) - rightTicked, right) != percent) return false;
    }
    return true;
}

// The binomial distribution of heads in `trials` fair tosses.
std::vector<double> FairBinomial(int trials) {
    // Logarithms keep the factorials from overflowing; two trials give 0.25, 0.5, 0.25.
    std::vector<double> p(static_cast<std::size_t>(trials) + 1);
    for (int k = 0; k <= trials; ++k)
        p[k] = std::exp(std::lgamma(trials + 1.0) - std::lgamma(k + 1.0) - std::lgamma(trials - k + 1.0) - trials * std::log(2.0));
    return p;
}

}  // namespace

std::optional<std::vector<int>> LearnedRightVariants(const Tickings& tickings, int variants) {
    const Tickings::value_type* best = nullptr;
    // The most frequent full-marks answer wins; on a tie the first in the map's order stays.
    for (const auto& entry : tickings)
        if (entry.first.second == 100 && !entry.first.first.empty() && (!best || entry.second > best->second)) best = &entry;
    if (best) return best->first.first;
    if (variants < 1 || variants > SearchedVariants) return std::nullopt;
    std::optional<std::uint32_t> found;
    // Starts at 1 because an empty key would make PercentFor divide by zero. With two variants and
    // {1} marked 50, masks 1 and 2 give 100 and 0, and only mask 3 fits, so the key is {1, 2}.
    for (std::uint32_t mask = 1; mask < (1u << variants); ++mask) {
        if (!Explains(mask, tickings)) continue;
        if (found) return std::nullopt;  // more than one key fits
        found = mask;
    }
    if (!found) return std::nullopt;
    std::vector<int> right;
    for (int number = 1; number <= variants; ++number)
        if ((*found >> (number - 1)) & 1u) right.push_back(number);
    return right;
}

std::optional<double> RandomTickingScore(int variants, int right) {
    if (right < 1 || variants < right) return std::nullopt;
    // Every set, the empty one too, has probability 2^-n under fair tosses;
    // leaving the empty one out (it scores 0) scales by 2^n / (2^n − 1).
    const std::vector<double> rightTicked = FairBinomial(right), wrongTicked = FairBinomial(variants - right);
    // Sets with b >= a score 0 and are left out. With 3 variants and 1 right the sum is 0.5 * 0.25
    // = 0.125, and dividing by 7/8 gives 1/7.
    double expected = 0;
    for (int a = 1; a <= right; ++a)
        for (int b = 0; b < a && b <= variants - right; ++b) expected += rightTicked[a] * wrongTicked[b] * (a - b);
    const double nonEmpty = variants >= 60 ? 1.0 : 1.0 - std::ldexp(1.0, -variants);
    return expected / right / nonEmpty;
}

}  // namespace quizora

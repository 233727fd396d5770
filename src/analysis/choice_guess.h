#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/item_statistics.h"

// What the attempts of a choice question tell of its key, and what ticking
// at random would score on it, under the player's rule for a check list:
// r = max(0, right ticked − wrong ticked) / right variants, the percent
// r · 100 rounded to the nearest whole number, halves to the even one.
namespace quizora {

// The attempts of a question: (ticked variants, sorted; percent) → how many.
using Tickings = std::map<std::pair<std::vector<int>, int>, int>;

// The right variants the attempts show: those of a full-marks answer, else
// the one set of up to `SearchedVariants` variants that explains every
// answer's percent. None when no set or several do.
inline constexpr int SearchedVariants = 12;
std::optional<std::vector<int>> LearnedRightVariants(const Tickings& tickings, int variants);

// The expected score (a fraction of the question's maximum) of ticking a
// set of variants drawn at random, every non-empty set of the `variants`
// equally likely (the player refuses an answer with no tick), when `right`
// of them are right.
std::optional<double> RandomTickingScore(int variants, int right);

}  // namespace quizora

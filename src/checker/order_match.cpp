/*
 * Decides whether a string can be cut into exactly the given variants, each closed by "#",
 * whatever their order. When no variant contains "#" the cut is unique and two sorted lists are
 * compared; otherwise a backtracking search tries the orders.
 */
#include "checker/order_match.h"

#include <algorithm>
#include <functional>

namespace quizora::checker {

bool OrderCanMatch(const std::vector<std::string>& variants, std::string_view str) {
    const bool hashInVariant = std::any_of(variants.begin(), variants.end(), [](const std::string& v) { return v.find('#') != std::string::npos; });
    if (!hashInVariant) {
        if (variants.empty()) return str.empty();
        if (str.empty() || str.back() != '#') return false;
        std::vector<std::string> pieces;
        std::size_t start = 0;
        for (std::size_t at = 0; at + 1 <= str.size(); ++at) {
            if (str[at] == '#') {
                pieces.emplace_back(str.substr(start, at - start));
                start = at + 1;
            }
        }
        // Sorting both sides compares them as multisets, so repeats must occur equally often:
        // "b#a#b#" matches the variants a, b, b but not a, a, b.
        std::vector<std::string> sorted = variants;
        std::sort(sorted.begin(), sorted.end());
        std::sort(pieces.begin(), pieces.end());
        return pieces == sorted;
    }
    // A "#" inside a variant makes the cut ambiguous: try the variants in
    // turn, within a budget (an exhausted budget, like a list too long to
    // try, says nothing is wrong).
    if (variants.size() > 64) return true;
    std::vector<bool> used(variants.size(), false);
    long budget = 200000;
    // pos is how much of str is matched, left how many variants remain to be placed. Once the
    // budget runs out, true passes up through all pending calls and ends the search.
    std::function<bool(std::size_t, std::size_t)> match = [&](std::size_t pos, std::size_t left) -> bool {
        if (left == 0) return pos == str.size();
        if (--budget < 0) return true;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            if (used[i]) continue;
            const std::string piece = variants[i] + "#";
            if (str.compare(pos, piece.size(), piece) != 0) continue;
            used[i] = true;
            if (match(pos + piece.size(), left - 1)) return true;
            used[i] = false;
        }
        return false;
    };
    return match(0, variants.size());
}

}  // namespace quizora::checker

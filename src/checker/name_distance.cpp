/*
 * Computes the edit distance row by row, keeping three rows because a transposition looks two rows
 * back.
 */
#include "checker/name_distance.h"

#include <algorithm>
#include <array>

namespace quizora::checker {

std::size_t NameDistance(std::string_view a, std::string_view b) {
    constexpr std::size_t Far = 3;
    if (a.size() > GuessableNameLength || b.size() > GuessableNameLength) return Far;
    // Each insertion or deletion changes the length by one, so a gap of 3 already means a distance
    // of 3 or more.
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) >= Far) return Far;
    std::array<std::array<std::size_t, GuessableNameLength + 1>, 3> rows{};  // rows i-2, i-1, i
    // Row i lives in rows[(i + 1) % 3], so row 0 is rows[1].
    for (std::size_t j = 0; j <= b.size(); ++j) rows[1][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        auto& row = rows[(i + 1) % 3];
        const auto& up = rows[i % 3];
        const auto& upUp = rows[(i + 2) % 3];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({up[j] + 1, row[j - 1] + 1, up[j - 1] + cost});
            // Swapped neighbours cost 1: "ab" and "ba" are 1 apart, not 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], upUp[j - 2] + 1);
        }
    }
    return std::min(rows[(a.size() + 1) % 3][b.size()], Far);
}

}  // namespace quizora::checker

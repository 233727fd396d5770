#pragma once

#include <cstddef>
#include <string_view>

namespace quizora::checker {

// Names longer than this are never taken for a misspelt key or section:
// nobody means "Vopros" with a thousand letters, and the comparison grows
// with the square of the length.
inline constexpr std::size_t GuessableNameLength = 64;

// Edit distance with adjacent transpositions, of names no longer than
// GuessableNameLength, stopping at 3 (all that a guess needs); longer
// names are 3 apart.
std::size_t NameDistance(std::string_view a, std::string_view b);

}  // namespace quizora::checker

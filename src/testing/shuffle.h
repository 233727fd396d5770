#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quizora {

// Swaps the texts of two entries, each drawn uniformly over the list, as
// many times as the list has entries (a draw of the same index twice swaps
// nothing). A list without entries is left alone.
void ShuffleList(std::vector<std::string>& list, std::uint32_t seed);

}  // namespace quizora

/*
 * Shuffles a list in place by random pair swaps; the same seed and list size repeat the same
 * swaps.
 */
#include "testing/shuffle.h"

#include <random>
#include <utility>

namespace quizora {

void ShuffleList(std::vector<std::string>& list, std::uint32_t seed) {
    // With no entries, size() - 1 would wrap round to a huge upper bound.
    if (list.empty()) return;
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> position(0, list.size() - 1);
    for (std::size_t step = 0; step < list.size(); ++step) {
        const std::size_t first = position(generator);
        const std::size_t second = position(generator);
        std::swap(list[first], list[second]);
    }
}

}  // namespace quizora

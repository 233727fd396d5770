#include "testing/shuffle.h"

#include <random>
#include <utility>

#include "testing/attempt_context.h"

namespace quizora {

void ShuffleList(std::vector<std::string>& list, std::uint32_t seed) {
    if (list.empty()) return;
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> position(0, list.size() - 1);
    for (std::size_t step = 0; step < list.size(); ++step) {
        const std::size_t first = position(generator);
        const std::size_t second = position(generator);
        std::swap(list[first], list[second]);
    }
}

void ShuffleOrderList(AttemptContext& context) {
    std::vector<std::string> entries = context.attempt.Answer().order;
    ShuffleList(entries, context.platform.RandomSeed());
    const int selected = context.attempt.Shown().orderCursor;
    context.attempt.SetOrderEntries(std::move(entries));
    context.attempt.SelectOrderEntry(selected);
}

}  // namespace quizora

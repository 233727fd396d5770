#pragma once

#include <cstdint>
#include <string>

namespace quizora {

class AttemptContext;

// The time left as the testing window shows it: "%d : %2d" of minutes and
// seconds.
std::string FormatTimeLeft(int seconds);

// The moment a limit of `seconds` that starts now runs out on the platform's
// monotonic clock. The first tick comes a second after the start and shows
// the whole limit; the tick that shows zero ends it, a second later.
std::int64_t LimitDeadline(AttemptContext& context, int seconds);

}  // namespace quizora

#include "testing/time_limit.h"

#include <cstdio>

#include "testing/attempt_context.h"

namespace quizora {

std::string FormatTimeLeft(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d : %2d", seconds / 60, seconds % 60);
    return text;
}

std::int64_t LimitDeadline(AttemptContext& context, int seconds) {
    return context.platform.MonotonicMilliseconds() + (static_cast<std::int64_t>(seconds) + 1) * 1000;
}

}  // namespace quizora

/*
 * Splits seconds into minutes and space-padded seconds: 65 gives "1 :  5", 3600 gives "60 :  0".
 */
#include "testing/time_limit.h"

#include <cstdio>

namespace quizora {

std::string FormatTimeLeft(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d : %2d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace quizora

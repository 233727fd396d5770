#pragma once

#include <string>

namespace quizora {

// The time left as the testing window shows it: "%d : %2d" of minutes and
// seconds.
std::string FormatTimeLeft(int seconds);

}  // namespace quizora

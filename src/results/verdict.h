#pragma once

#include "package/cp1251_literal.h"

namespace quizora {

// The verdict line of a test with a pass threshold, as the results window
// shows it and the text report holds it.
inline constexpr auto PassedVerdict = W("РЕЗУЛЬТАТ: ЗАЧТЕНО!");
inline constexpr auto FailedVerdict = W("РЕЗУЛЬТАТ: НЕЗАЧТЕНО!");

}  // namespace quizora

#pragma once

#include <string>

namespace quizora {

// The start-password window Form9 and the exit-password window Form6.
struct PasswordScreen {
    bool visible = false;
    std::string pass;  // what the student typed, kept current by the window
};

}  // namespace quizora

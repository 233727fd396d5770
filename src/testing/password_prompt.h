#pragma once

#include <string>

namespace quizora {

// A password the program asks for at a door (the start or the exit): whether
// it is being asked, and what the student typed so far.
struct PasswordPrompt {
    bool shown = false;
    std::string typed;
};

}  // namespace quizora

#pragma once

#include <exception>

namespace quizora {

// Runs the steps of a handler under one guard: a failing step ends the
// handler silently and what was done before it stays done. ProcessEnded is
// not caught here; it stops the whole handler.
template <typename Steps>
bool RunGuarded(Steps&& steps) {
    try {
        steps();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace quizora

#pragma once

#include "platform/platform.h"
#include "platform/run_guarded.h"
#include "platform/window_host.h"

namespace quizora {

// The edge of every window event handler: runs the core handler under one
// guard, stops quietly when the process was asked to end (tests only; the
// program has ended by then), then has the windows show the models.
template <typename Steps>
void RunHandler(WindowHost& windows, Steps&& steps) {
    try {
        RunGuarded(steps);
    } catch (const ProcessEnded&) {
        return;
    }
    windows.Refresh();
}

}  // namespace quizora

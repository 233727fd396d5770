#pragma once

#include "platform/platform.h"
#include "platform/window_host.h"
#include "start/start_context.h"

namespace quizora {

// Everything the running program holds: every layer's part, from the
// services and the test at the bottom to the start windows at the top.
// Only the program itself, its windows' host and the tests see it whole;
// the layers below take the part they own.
class Program final : public StartContext {
public:
    Program(Platform& platformServices, WindowHost& windowHost) : StartContext(platformServices, windowHost) {}
};

}  // namespace quizora

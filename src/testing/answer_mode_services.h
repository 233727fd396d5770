#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "package/scrambled_definition.h"

namespace quizora {

// What an answer mode's rules reach besides the attempt, and nothing more.
class AnswerModeServices {
public:
    virtual ~AnswerModeServices() = default;
    // A fresh copy of the test definition.
    virtual std::unique_ptr<ScrambledDefinition> OpenDefinition() = 0;
    // A warning the student confirms with "OK".
    virtual void Warn(const std::string& text) = 0;
    // Lets pending window messages run, so a long loop keeps the program answering.
    virtual void Pump() = 0;
    // A seed for a shuffle.
    virtual std::uint32_t RandomSeed() = 0;
};

}  // namespace quizora

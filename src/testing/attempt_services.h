/*
 * Passes an answer mode's requests on to the attempt's context and the platform and windows it
 * holds, so that a mode can open the definition, warn or pump messages without seeing the context
 * itself.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "testing/answer_mode_services.h"
#include "testing/attempt_context.h"

namespace quizora {

// The services as the running attempt's context gives them.
class AttemptServices final : public AnswerModeServices {
public:
    explicit AttemptServices(AttemptContext& context) : context_(context) {}

    std::unique_ptr<ScrambledDefinition> OpenDefinition() override { return context_.OpenDefinition(); }
    void Warn(const std::string& text) override {
        context_.platform.ShowMessage(text, MessageIcon::Warning, MessageButtons::Ok);
    }
    void Pump() override { context_.windows.Pump(); }
    std::uint32_t RandomSeed() override { return context_.platform.RandomSeed(); }

private:
    // Held by reference, so the context must outlive this object.
    AttemptContext& context_;
};

}  // namespace quizora

#pragma once

namespace quizora {

class AttemptContext;

// Tick of the overall limit (every second).
void OverallLimitTick(AttemptContext& context);
// Tick of the per-question limit (every second).
void QuestionLimitTick(AttemptContext& context);

}  // namespace quizora

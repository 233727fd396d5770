#pragma once

namespace quizora {

class AttemptContext;

// Tick of the overall limit (every second).
void OverallLimitTick(AttemptContext& program);
// Tick of the per-question limit (every second).
void QuestionLimitTick(AttemptContext& program);

}  // namespace quizora

#pragma once

namespace quizora {

class AttemptContext;

// Tick of the overall limit (Timer, every second).
void TimerTimer(AttemptContext& program);
// Tick of the per-question limit (Timerv, every second).
void TimervTimer(AttemptContext& program);

}  // namespace quizora

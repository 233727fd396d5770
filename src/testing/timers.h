#pragma once

#include <string>

namespace quizora {

class Program;

// The time left as the testing window shows it: "%d : %2d" of minutes and
// seconds.
std::string FormatTimeLeft(int seconds);

// Tick of the overall limit (Timer, every second).
void TimerTimer(Program& program);
// Tick of the per-question limit (Timerv, every second).
void TimervTimer(Program& program);

}  // namespace quizora

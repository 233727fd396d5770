#include "testing/timers.h"

#include <cstdio>

#include "start/program.h"
#include "testing/completion.h"
#include "testing/navigation.h"

namespace quizora {

std::string FormatTimeLeft(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d : %2d", seconds / 60, seconds % 60);
    return text;
}

void TimerTimer(Program& program) {
    // A tick that falls due while a press or completion is handled waits
    // for the next second; after completion none acts.
    if (!TestingWindowIdle(program) || !program.form3.timerRunning) return;
    int& secondsLeft = program.form2.SecondsLeft;
    program.form3.ttt = FormatTimeLeft(secondsLeft);
    --secondsLeft;
    if (secondsLeft < 0) CompleteTest(program, true);
}

void TimervTimer(Program& program) {
    if (!TestingWindowIdle(program) || !program.form3.timervRunning) return;
    int& questionSeconds = program.attempt.QuestionSeconds;
    program.form3.ttt = FormatTimeLeft(questionSeconds);
    --questionSeconds;
    if (questionSeconds >= 0) return;
    {
        // Answering for the student: while the variants are ticked, a press
        // of the student's own must not score a half-ticked list.
        BusyScope busy(program);
        auto& variants = program.form3.Varianty;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            program.windows.Pump();
            if (i < variants.size()) variants[i].checked = true;
        }
    }
    // Pressed while Timerv still runs, so a typed answer is judged as it stands.
    NextPress(program);
}

}  // namespace quizora

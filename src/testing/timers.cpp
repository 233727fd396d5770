#include "testing/timers.h"

#include "testing/attempt_context.h"
#include "testing/navigation.h"

namespace quizora {

void OverallLimitTick(AttemptContext& context) {
    // A tick that falls due while a press or completion is handled waits
    // for the next second; after completion none acts.
    if (!context.attempt.Idle() || !context.attempt.OverallLimitRunning()) return;
    if (context.attempt.CountOverallSecond(context.platform.MonotonicMilliseconds())) context.CompleteAttempt(true);
}

void QuestionLimitTick(AttemptContext& context) {
    if (!context.attempt.Idle() || !context.attempt.QuestionLimitRunning()) return;
    if (!context.attempt.CountQuestionSecond(context.platform.MonotonicMilliseconds())) return;
    {
        // Answering for the student: while the variants are ticked, a press
        // of the student's own must not score a half-ticked list.
        BusyScope busy(context.attempt);
        for (std::size_t i = 0; i < context.attempt.Answer().ticked.size(); ++i) {
            context.windows.Pump();
            context.attempt.TickVariant(i, true);
        }
    }
    // Pressed while the question's limit still runs, so a typed answer is judged as it stands.
    NextPress(context);
}

}  // namespace quizora

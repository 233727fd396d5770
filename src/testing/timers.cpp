#include "testing/timers.h"

#include "testing/attempt_context.h"
#include "testing/navigation.h"
#include "testing/time_limit.h"

namespace quizora {

namespace {

// Counting ticks alone would give time to a student who stops the program,
// and to every tick a busy machine drops: the clock bounds what the count
// says. Rounded to the nearest second, so a tick a little late or early
// shows the second it stands for.
void FollowTheClock(AttemptContext& context, int& secondsLeft, std::int64_t deadline) {
    const std::int64_t remaining = deadline - context.platform.MonotonicMilliseconds();
    const std::int64_t byClock = remaining <= 0 ? 0 : (remaining + 500) / 1000;
    if (byClock < secondsLeft) secondsLeft = static_cast<int>(byClock);
}

}  // namespace

void OverallLimitTick(AttemptContext& context) {
    // A tick that falls due while a press or completion is handled waits
    // for the next second; after completion none acts.
    if (!TestingWindowIdle(context.attempt) || !context.attempt.overallLimitRunning) return;
    int& secondsLeft = context.attempt.secondsLeft;
    FollowTheClock(context, secondsLeft, context.attempt.overallDeadline);
    context.attempt.time.text = FormatTimeLeft(secondsLeft);
    --secondsLeft;
    if (secondsLeft < 0) context.CompleteAttempt(true);
}

void QuestionLimitTick(AttemptContext& context) {
    if (!TestingWindowIdle(context.attempt) || !context.attempt.questionLimitRunning) return;
    int& questionSeconds = context.attempt.questionSecondsLeft;
    FollowTheClock(context, questionSeconds, context.attempt.questionDeadline);
    context.attempt.time.text = FormatTimeLeft(questionSeconds);
    --questionSeconds;
    if (questionSeconds >= 0) return;
    {
        // Answering for the student: while the variants are ticked, a press
        // of the student's own must not score a half-ticked list.
        BusyScope busy(context.attempt);
        for (std::size_t i = 0; i < context.attempt.answer.ticked.size(); ++i) {
            context.windows.Pump();
            context.attempt.TickVariant(i, true);
        }
    }
    // Pressed while the question's limit still runs, so a typed answer is judged as it stands.
    NextPress(context);
}

}  // namespace quizora

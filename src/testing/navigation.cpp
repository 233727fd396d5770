/*
 * Turns the Next, Back and Exit presses into steps on the attempt. Next and Back do nothing unless
 * the attempt is idle, and hold it busy while they change the question. Each move ends the visit
 * of the question being left, changes the index, begins the new visit and then shows the question,
 * in that order. Exit is refused only once the attempt is completed.
 */
#include "testing/navigation.h"

#include "media/media_presenter.h"
#include "platform/run_guarded.h"
#include "testing/attempt_context.h"
#include "testing/exit_flow.h"
#include "testing/scoring.h"
#include "testing/show_question.h"

namespace quizora {

void NextPress(AttemptContext& context) {
    if (!context.attempt.Idle()) return;
    Attempt& attempt = context.attempt;
    RunGuarded([&] {
        // The check's warnings are modal; the time limits go on counting
        // while one is open, so the guard is set only after the check.
        if (!CheckAnswer(context)) return;
        BusyScope busy(context.attempt);
        // Indices start at 0: with 10 questions, index 9 is the last and completes the attempt.
        const bool last = attempt.Current() == static_cast<int>(attempt.Questions().size()) - 1;
        ScoreAnswer(context);
        attempt.EndQuestionVisit(context.platform.MonotonicMilliseconds());
        if (last) {
            context.CompleteAttempt(false);
            return;
        }
        MediaCleanup(context);
        attempt.GoToQuestion(attempt.Current() + 1);
        attempt.BeginQuestionVisit(context.platform.MonotonicMilliseconds());
        ShowQuestion(context, ShowSituation::Next);
    });
}

void BackPress(AttemptContext& context) {
    if (!context.attempt.Idle()) return;
    BusyScope busy(context.attempt);
    RunGuarded([&] {
        Attempt& attempt = context.attempt;
        // The first question has no predecessor, so its visit simply goes on.
        if (attempt.Current() < 1) return;
        attempt.EndQuestionVisit(context.platform.MonotonicMilliseconds());
        attempt.GoToQuestion(attempt.Current() - 1);
        attempt.BeginQuestionVisit(context.platform.MonotonicMilliseconds());
        ShowQuestion(context, ShowSituation::Back);
    });
}

void ExitPress(AttemptContext& context) {
    if (context.attempt.Completed()) return;
    RunGuarded([&] { ConfirmExit(context); });
}

}  // namespace quizora

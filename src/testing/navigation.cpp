#include "testing/navigation.h"

#include "media/media_presenter.h"
#include "platform/run_guarded.h"
#include "testing/asked_questions.h"
#include "testing/attempt_context.h"
#include "testing/exit_flow.h"
#include "testing/scoring.h"
#include "testing/show_question.h"

namespace quizora {

void NextPress(AttemptContext& program) {
    if (!TestingWindowIdle(program.attempt)) return;
    Attempt& attempt = program.attempt;
    RunGuarded([&] {
        // The check's warnings are modal; the time limits go on counting
        // while one is open, so the guard is set only after the check.
        if (!CheckAnswer(program)) return;
        BusyScope busy(program.attempt);
        const bool last = attempt.current == static_cast<int>(attempt.questions.size()) - 1;
        ScoreAnswer(program);
        EndQuestionVisit(attempt, program.platform.MonotonicMilliseconds());
        if (last) {
            program.CompleteAttempt(false);
            return;
        }
        MediaCleanup(program);
        ++attempt.current;
        BeginQuestionVisit(attempt, program.platform.MonotonicMilliseconds());
        ShowQuestion(program, ShowSituation::Next);
    });
}

void BackPress(AttemptContext& program) {
    if (!TestingWindowIdle(program.attempt)) return;
    BusyScope busy(program.attempt);
    RunGuarded([&] {
        Attempt& attempt = program.attempt;
        if (attempt.current < 1) return;
        EndQuestionVisit(attempt, program.platform.MonotonicMilliseconds());
        --attempt.current;
        BeginQuestionVisit(attempt, program.platform.MonotonicMilliseconds());
        ShowQuestion(program, ShowSituation::Back);
    });
}

void ExitPress(AttemptContext& program) {
    if (program.attempt.completed) return;
    RunGuarded([&] { ConfirmExit(program); });
}

}  // namespace quizora

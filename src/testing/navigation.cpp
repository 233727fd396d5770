#include "testing/navigation.h"

#include "media/media_presenter.h"
#include "package/numbers.h"
#include "platform/run_guarded.h"
#include "testing/exit_flow.h"
#include "testing/attempt_context.h"
#include "testing/scoring.h"
#include "testing/show_question.h"

namespace quizora {

bool TestingWindowIdle(const AttemptContext& program) { return !program.attempt.busy && !program.attempt.completed; }

BusyScope::BusyScope(AttemptContext& program) : program_(program) { program_.attempt.busy = true; }

BusyScope::~BusyScope() { program_.attempt.busy = false; }

void NextPress(AttemptContext& program) {
    if (!TestingWindowIdle(program)) return;
    Attempt& attempt = program.attempt;
    RunGuarded([&] {
        // The check's warnings are modal; the time limits go on counting
        // while one is open, so the guard is set only after the check.
        if (!CheckAnswer(program)) return;
        BusyScope busy(program);
        const bool last = attempt.CurIndex == static_cast<int>(attempt.voprosy.size()) - 1;
        ScoreAnswer(program);
        if (last) {
            // Completion runs once, whether or not it gets to its end.
            struct MarkCompleted {
                Attempt& state;
                ~MarkCompleted() { state.completed = true; }
            } mark{attempt};
            program.CompleteAttempt(false);
            return;
        }
        MediaCleanup(program);
        ++attempt.CurIndex;
        ShowQuestion(program, ShowSituation::Next);
    });
}

void BackPress(AttemptContext& program) {
    if (!TestingWindowIdle(program)) return;
    BusyScope busy(program);
    RunGuarded([&] {
        if (ParseNumber(program.form3.NumberNow) <= 1) return;
        --program.attempt.CurIndex;
        ShowQuestion(program, ShowSituation::Back);
    });
}

void ExitPress(AttemptContext& program) {
    if (program.attempt.completed) return;
    RunGuarded([&] { ConfirmExit(program); });
}

void FindThemeIndex(AttemptContext& program) {
    Attempt& attempt = program.attempt;
    for (std::size_t i = 0; i < attempt.themelist.size(); ++i) {
        if (attempt.themelist[i] == attempt.ThemeName) {
            attempt.ThemeIndex = static_cast<int>(i);
            return;
        }
    }
}

}  // namespace quizora

#include "testing/navigation.h"

#include "media/media_presenter.h"
#include "package/numbers.h"
#include "platform/run_guarded.h"
#include "start/exit_flow.h"
#include "start/program.h"
#include "testing/completion.h"
#include "testing/scoring.h"
#include "testing/show_question.h"

namespace quizora {

bool TestingWindowIdle(const Program& program) { return !program.attempt.busy && !program.attempt.completed; }

BusyScope::BusyScope(Program& program) : program_(program) { program_.attempt.busy = true; }

BusyScope::~BusyScope() { program_.attempt.busy = false; }

void NextPress(Program& program) {
    if (!TestingWindowIdle(program)) return;
    AttemptState& attempt = program.attempt;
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
                AttemptState& state;
                ~MarkCompleted() { state.completed = true; }
            } mark{attempt};
            CompleteTest(program, false);
            return;
        }
        MediaCleanup(program);
        ++attempt.CurIndex;
        ShowQuestion(program, ShowSituation::Next);
    });
}

void BackPress(Program& program) {
    if (!TestingWindowIdle(program)) return;
    BusyScope busy(program);
    RunGuarded([&] {
        if (ParseNumber(program.form3.NumberNow) <= 1) return;
        --program.attempt.CurIndex;
        ShowQuestion(program, ShowSituation::Back);
    });
}

void ExitPress(Program& program) {
    if (program.attempt.completed) return;
    RunGuarded([&] { ConfirmExit(program); });
}

void FindThemeIndex(Program& program) {
    AttemptState& attempt = program.attempt;
    for (std::size_t i = 0; i < attempt.themelist.size(); ++i) {
        if (attempt.themelist[i] == attempt.ThemeName) {
            attempt.ThemeIndex = static_cast<int>(i);
            return;
        }
    }
}

}  // namespace quizora

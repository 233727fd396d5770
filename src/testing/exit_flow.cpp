#include "testing/exit_flow.h"

#include "package/cp1251_literal.h"
#include "testing/attempt_context.h"

namespace quizora {

void ConfirmExit(AttemptContext& program) {
    const MessageAnswer answer = program.platform.ShowMessage(W("Вы действительно хотите выйти из программы ?"),
                                                              MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return;
    if (program.attempt.requiredExitPassword.empty()) program.platform.EndProcess();
    program.exitPassword.typed.clear();
    program.exitPassword.shown = true;
    program.windows.ShowModal(ModalWindow::ExitPassword);
    program.exitPassword.shown = false;
}

}  // namespace quizora

/*
 * Asks for confirmation and then either ends the process or opens the modal password window,
 * depending on whether the attempt holds an exit password.
 */
#include "testing/exit_flow.h"

#include "package/cp1251_literal.h"
#include "testing/attempt_context.h"

namespace quizora {

void ConfirmExit(AttemptContext& context) {
    const MessageAnswer answer = context.platform.ShowMessage(W("Вы действительно хотите выйти из программы ?"),
                                                              MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return;
    if (context.attempt.ExitPassword().empty()) context.platform.EndProcess();
    // Cleared before the window opens, so text typed at an earlier exit does not reappear.
    context.exitPassword.typed.clear();
    context.exitPassword.shown = true;
    context.windows.ShowModal(ModalWindow::ExitPassword);
    context.exitPassword.shown = false;
}

}  // namespace quizora

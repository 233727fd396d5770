/*
 * Turns the attempt's statement row into page lines kept in the result, then hands those same
 * lines, joined into one text, to the save button and to automatic saving, so BuildStatement has
 * to run before either of them saves.
 */
#include "results/statement.h"

#include <exception>

#include "package/cp1251_literal.h"
#include "platform/file_names.h"
#include "results/results_context.h"
#include "results/statement_page.h"

namespace quizora {

void BuildStatement(ResultsContext& context) {
    context.result.statementPage =
        StatementPageLines({context.attempt.Student().fullNameCaption, context.attempt.Student().groupCaption}, context.result.statementRow);
}

std::string StatementText(const AttemptResult& result) { return StatementPageText(result.statementPage); }

void SaveStatementClick(ResultsContext& context) {
    const auto file = context.platform.AskSaveFile("(Htm Files *.htm)|*.htm", "htm");
    // No file chosen, or an empty name, ends the click with nothing written.
    if (!file || file->empty()) return;
    try {
        WriteFileReplacing(*file, StatementText(context.result));
    } catch (const std::exception& error) {
        context.platform.ShowFileError(*file, error.what());
        return;
    }
    context.platform.ShowMessage(W("Ведомость успешно создана!"), MessageIcon::Information, MessageButtons::Ok);
}

}  // namespace quizora

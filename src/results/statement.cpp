#include "results/statement.h"

#include <exception>

#include "package/cp1251_literal.h"
#include "platform/file_names.h"
#include "results/results_context.h"
#include "results/statement_page.h"

namespace quizora {

void BuildStatement(ResultsContext& program) {
    program.result.statementPage =
        StatementPageLines({program.attempt.student.fullNameCaption, program.attempt.student.groupCaption}, program.result.statementRow);
}

std::string StatementText(const AttemptResult& result) { return StatementPageText(result.statementPage); }

void SaveStatementClick(ResultsContext& program) {
    const auto file = program.platform.AskSaveFile("(Htm Files *.htm)|*.htm", "htm");
    if (!file || file->empty()) return;
    try {
        WriteFileReplacing(*file, StatementText(program.result));
    } catch (const std::exception& error) {
        program.platform.ShowFileError(*file, error.what());
        return;
    }
    program.platform.ShowMessage(W("Ведомость успешно создана!"), MessageIcon::Information, MessageButtons::Ok);
}

}  // namespace quizora

#pragma once

#include <string>
#include <string_view>

namespace quizora {

class ResultsContext;
struct AttemptResult;

// Replaces the result's `statementPage` with the statement page of the
// attempt: a one-row table of its `statementRow`, under the headings of
// the statement, 30 lines when the row has its eleven values.
void BuildStatement(ResultsContext& context);

// The statement page as saved: the lines of `statementPage`, each
// followed by CR LF.
std::string StatementText(const AttemptResult& result);

// The results window's "Создать ведомость": asks for a file and saves the statement.
void SaveStatementClick(ResultsContext& context);

}  // namespace quizora

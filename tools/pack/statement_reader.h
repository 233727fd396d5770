#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "results/statement_page.h"

// Reading back what the player saves at the end of an attempt: the
// statement page (.htm) and the text report beside it.
namespace quizora::pack {

namespace column = statement_column;
using Statement = StatementRow;

// The statement held in `bytes`, or nothing when the bytes are not a
// statement page written by the player (or are damaged); `why` then says
// what is wrong, in Russian UTF-8. Line ends may be CR LF or LF.
inline std::optional<Statement> ReadStatement(std::string_view bytes, std::string& why) {
    return ReadStatementPage(bytes, why);
}

// What the text report of an attempt says about its pass verdict.
enum class ReportVerdict {
    OtherAttempt,  // the report does not belong to the statement's attempt
    None,          // the test gives no verdict
    Passed,
    Failed,
};

// Reads the verdict from the text report (Windows-1251, as the player
// writes it) saved with `statement`.
ReportVerdict ReadReportVerdict(std::string_view report, const Statement& statement);

}  // namespace quizora::pack

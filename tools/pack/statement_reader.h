#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What a text report (Windows-1251, as the player writes it) says of its
// attempt: its head and its summary, texts as written.
struct ReportSummary {
    std::string testName;
    std::array<std::string, 2> fieldLines;  // "caption = entry" of the two personal-data fields
    std::string rightCount, wrongCount, points, mark;
    ReportVerdict verdict = ReportVerdict::None;  // None, Passed or Failed
};

// The report held in `report`, or nothing when it is no report of the
// player's (or is cut short before its mark).
std::optional<ReportSummary> ReadReport(std::string_view report);

// The statement's columns (headings, UTF-8) whose values the report gives
// otherwise; none when both tell of the same attempt.
std::vector<std::string> Disagreements(const ReportSummary& report, const Statement& statement);

// The row of an attempt whose statement is missing, from its report: the
// date, time, discipline and teacher stay empty; a caption is what stands
// before the first " = " of its line.
Statement StatementFromReport(const ReportSummary& report);

// Reads the verdict from the text report saved with `statement`;
// OtherAttempt when the report disagrees with the statement.
ReportVerdict ReadReportVerdict(std::string_view report, const Statement& statement);

}  // namespace quizora::pack

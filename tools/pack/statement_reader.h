#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Reading back what the player saves at the end of an attempt: the
// statement page (.htm) and the text report beside it.
namespace quizora::pack {

// The columns of a statement row, in the order the page holds them.
namespace column {
enum : std::size_t { Date, Time, Discipline, TestName, Field1, Field2, RightCount, WrongCount, Points, Mark, Teacher, Count };
}

// One saved statement. Texts are Windows-1251, with the mark-up's character
// references already turned back into the characters they stand for.
struct Statement {
    std::array<std::string, 2> captions;  // the two personal-data captions
    std::array<std::string, column::Count> cells;
};

// The statement held in `bytes`, or nothing when the bytes are not a
// statement page written by the player (or are damaged); `why` then says
// what is wrong, in Russian UTF-8. Line ends may be CR LF or LF.
std::optional<Statement> ReadStatement(std::string_view bytes, std::string& why);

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

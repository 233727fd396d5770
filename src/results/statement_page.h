#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The statement page the player saves beside the report of an attempt: a
// one-row HTML table under the statement's headings, one line per tag,
// Windows-1251. Written and read back only through the pair below, so the
// player, quizora-pack and the tests share one layout.
namespace quizora {

// The columns of the statement row, in the order the page holds them.
namespace statement_column {
enum : std::size_t { Date, Time, Discipline, TestName, Field1, Field2, RightCount, WrongCount, Points, Mark, Teacher, Count };
}

// One statement as read back. Texts are Windows-1251, the mark-up's
// character references turned back into the characters they stand for.
struct StatementRow {
    std::array<std::string, 2> captions;  // the two personal-data captions heading Field1 and Field2
    std::array<std::string, statement_column::Count> cells;
};

// The lines of the page (without line ends) for the personal-data
// `captions` and the row `cells`, both escaped on the way. A row of its
// eleven values gives 30 lines.
std::vector<std::string> StatementPageLines(const std::array<std::string, 2>& captions,
                                            std::span<const std::string> cells);

// The page as saved: each line followed by CR LF.
std::string StatementPageText(std::span<const std::string> lines);

// The lines of a saved page or report; a line end is LF or CR LF (a copy
// tool may have changed them), and a final line end starts no other line.
std::vector<std::string_view> SavedLines(std::string_view text);

// The statement held in `bytes`, or nothing when the bytes are not a
// statement page written by the player (or are damaged); `why` then says
// what is wrong, in Russian UTF-8. Line ends may be CR LF or LF.
std::optional<StatementRow> ReadStatementPage(std::string_view bytes, std::string& why);

}  // namespace quizora

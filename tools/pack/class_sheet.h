#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "statement_reader.h"

// The class sheet of `quizora-pack gather`: every attempt of a folder of
// saved statements in one table, as CSV or as a page with a chart.
namespace quizora::pack {

// The pass verdict of an attempt, as far as the folder tells it: a
// statement holds none, the text report saved beside it may.
enum class RowVerdict { Unknown, Passed, Failed };

struct SheetRow {
    Statement statement;
    RowVerdict verdict = RowVerdict::Unknown;
    std::string file;  // the statement's file name (the report's when it has none), UTF-8
    std::string note;  // UTF-8: what is wrong with the attempt's files (incomplete, or disagreeing); empty when nothing
};

// A file that was not taken into the sheet, and why (both UTF-8).
struct SkippedFile {
    std::string file;
    std::string reason;
};

// Groups the rows by test (name, then discipline) and sorts each group by
// the first personal-data field, the second, then date and time; names
// compare in Russian alphabetical order, letter case ignored.
void SortSheet(std::vector<SheetRow>& rows);

// The sheet as CSV for spreadsheet programs set to Russian: UTF-8 with a
// byte-order mark, ";" between fields, CR LF line ends, a heading row, a
// "Зачёт" column when any row carries a verdict and a "Замечание" column
// when any row carries a note. Expects sorted rows.
std::string SheetCsv(const std::vector<SheetRow>& rows);

// The sheet as one self-contained HTML page (UTF-8): per test a table, a
// bar chart of the marks in inline SVG, where rows carry verdicts the pass
// count, and where rows carry notes a column of them; then `analysis` (the
// item statistics, when there are any) and the files skipped. Expects
// sorted rows.
struct PageSection {
    std::string style;  // rules added to the page's style sheet
    std::string html;
};
std::string SheetHtml(const std::vector<SheetRow>& rows, std::string_view folderName,
                      const std::vector<SkippedFile>& skipped, const PageSection& analysis = {});

}  // namespace quizora::pack

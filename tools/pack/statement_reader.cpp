/*
 * Parses the text report of an attempt and compares it with the statement saved for it. ReadReport
 * splits the report into lines, takes the head by position and the summary by line prefix;
 * Disagreements, StatementFromReport and ReadReportVerdict build on its result. Values stay
 * strings in Windows-1251 and are compared as written, never as numbers; only the headings
 * returned for display are UTF-8.
 */
#include "statement_reader.h"

#include <algorithm>
#include <vector>

#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "results/verdict.h"

namespace quizora::pack {
namespace {

// Matches a whole line, so a verdict's words inside a longer line do not count.
bool HasLine(const std::vector<std::string_view>& lines, std::string_view wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// The summary lines follow the protocol; theme sums (a theme may have any
// name) come after the counts and before the mark.
constexpr std::size_t HeadLines = 5;

// Searches forward from after the head. The counts stand before the theme sums, so a theme whose
// line begins with the same words cannot replace them.
std::optional<std::string> FirstValue(const std::vector<std::string_view>& lines, std::string_view key) {
    for (std::size_t i = HeadLines; i < lines.size(); ++i)
        if (lines[i].starts_with(key)) return std::string(lines[i].substr(key.size()));
    return std::nullopt;
}

// Searches backward, because the mark stands after the theme sums and the last match is the real
// one. The index is one past the line examined, so the unsigned counter stops at HeadLines without
// wrapping.
std::optional<std::string> LastValue(const std::vector<std::string_view>& lines, std::string_view key) {
    for (std::size_t i = lines.size(); i > HeadLines; --i)
        if (lines[i - 1].starts_with(key)) return std::string(lines[i - 1].substr(key.size()));
    return std::nullopt;
}

}  // namespace

std::optional<ReportSummary> ReadReport(std::string_view report) {
    const std::vector<std::string_view> lines = SavedLines(report);
    const std::string head = W("Результаты тестирования по тесту: ").str();
    // The size test comes first and makes lines[0] to lines[4] valid. The head is the title, an
    // empty line, two field lines and another empty line.
    if (lines.size() < HeadLines || !lines[0].starts_with(head) || !lines[1].empty() || !lines[4].empty()) return std::nullopt;
    ReportSummary summary;
    summary.testName = std::string(lines[0].substr(head.size()));
    summary.fieldLines = {std::string(lines[2]), std::string(lines[3])};
    const auto right = FirstValue(lines, W("Верные ответы = ").view());
    const auto wrong = FirstValue(lines, W("Неверные ответы = ").view());
    const auto points = FirstValue(lines, W("Количество баллов = ").view());
    const auto mark = LastValue(lines, W("ОЦЕНКА = ").view());
    // All four values are required; a report that ends before its mark is rejected here.
    if (!right || !wrong || !points || !mark) return std::nullopt;
    summary.rightCount = *right;
    summary.wrongCount = *wrong;
    summary.points = *points;
    summary.mark = *mark;
    // Without either line the verdict stays None. If both were present, Failed would win, being
    // tested last.
    if (HasLine(lines, PassedVerdict)) summary.verdict = ReportVerdict::Passed;
    if (HasLine(lines, FailedVerdict)) summary.verdict = ReportVerdict::Failed;
    return summary;
}

// Each column pairs a comparison with the heading to report when it fails, in the order of the
// table. The field lines are rebuilt as caption, " = " and cell, so a differing caption counts as
// a disagreement just as a differing entry does.
std::vector<std::string> Disagreements(const ReportSummary& report, const Statement& statement) {
    const auto& cells = statement.cells;
    const struct {
        bool same;
        std::string heading;
    } columns[] = {
        {report.testName == cells[column::TestName], "Тема"},
        {report.fieldLines[0] == statement.captions[0] + " = " + cells[column::Field1], cp1251::ToUtf8(statement.captions[0])},
        {report.fieldLines[1] == statement.captions[1] + " = " + cells[column::Field2], cp1251::ToUtf8(statement.captions[1])},
        {report.rightCount == cells[column::RightCount], "Верные ответы"},
        {report.wrongCount == cells[column::WrongCount], "Неверные ответы"},
        {report.points == cells[column::Points], "Баллы"},
        {report.mark == cells[column::Mark], "Оценка"},
    };
    std::vector<std::string> differing;
    for (const auto& c : columns)
        if (!c.same) differing.push_back(c.heading);
    return differing;
}

Statement StatementFromReport(const ReportSummary& report) {
    Statement statement;
    const std::string separator = " = ";
    for (std::size_t i = 0; i < 2; ++i) {
        const std::string& line = report.fieldLines[i];
        // Splits at the first separator: "A = B = C" gives the caption "A" and the cell "B = C". A
        // line without a separator leaves the caption empty and goes into the cell whole.
        const std::size_t at = line.find(separator);
        statement.captions[i] = at == std::string::npos ? std::string() : line.substr(0, at);
        statement.cells[i == 0 ? column::Field1 : column::Field2] =
            at == std::string::npos ? line : line.substr(at + separator.size());
    }
    statement.cells[column::TestName] = report.testName;
    statement.cells[column::RightCount] = report.rightCount;
    statement.cells[column::WrongCount] = report.wrongCount;
    statement.cells[column::Points] = report.points;
    statement.cells[column::Mark] = report.mark;
    return statement;
}

// A report that cannot be parsed also gives OtherAttempt, so None is returned only for a readable
// report that agrees with the statement.
ReportVerdict ReadReportVerdict(std::string_view report, const Statement& statement) {
    const auto summary = ReadReport(report);
    if (!summary || !Disagreements(*summary, statement).empty()) return ReportVerdict::OtherAttempt;
    return summary->verdict;
}

}  // namespace quizora::pack

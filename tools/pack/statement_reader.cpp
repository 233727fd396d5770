#include "statement_reader.h"

#include <algorithm>
#include <vector>

#include "package/cp1251_literal.h"
#include "results/verdict.h"

namespace quizora::pack {
namespace {

bool HasLine(const std::vector<std::string_view>& lines, std::string_view wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

}  // namespace

ReportVerdict ReadReportVerdict(std::string_view report, const Statement& statement) {
    const std::vector<std::string_view> lines = SavedLines(report);
    const auto& cells = statement.cells;
    const std::string head = W("Результаты тестирования по тесту: ").str() + cells[column::TestName];
    if (lines.size() < 5 || lines[0] != head || lines[2] != statement.captions[0] + " = " + cells[column::Field1] ||
        lines[3] != statement.captions[1] + " = " + cells[column::Field2] ||
        !HasLine(lines, W("ОЦЕНКА = ").str() + cells[column::Mark]) ||
        !HasLine(lines, W("Верные ответы = ").str() + cells[column::RightCount]))
        return ReportVerdict::OtherAttempt;
    if (HasLine(lines, PassedVerdict)) return ReportVerdict::Passed;
    if (HasLine(lines, FailedVerdict)) return ReportVerdict::Failed;
    return ReportVerdict::None;
}

}  // namespace quizora::pack

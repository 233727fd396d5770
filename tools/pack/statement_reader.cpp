#include "statement_reader.h"

#include <algorithm>
#include <vector>

#include "package/cp1251_literal.h"
#include "package/numbers.h"

namespace quizora::pack {
namespace {

constexpr std::size_t StatementLines = 30;

// The lines of a text; a line end is LF or CR LF, and a final line end
// does not start another line.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The text between `open` and `close`, with the three character references
// the player writes turned back; nothing when the line is not of that form
// or holds mark-up.
std::optional<std::string> Inner(std::string_view line, std::string_view open, std::string_view close) {
    if (!line.starts_with(open) || !line.ends_with(close) || line.size() < open.size() + close.size())
        return std::nullopt;
    const std::string_view inner = line.substr(open.size(), line.size() - open.size() - close.size());
    std::string text;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '<' || inner[i] == '>') return std::nullopt;
        if (inner[i] == '&') {
            const std::string_view rest = inner.substr(i);
            if (rest.starts_with("&amp;")) {
                text += '&';
                i += 4;
                continue;
            }
            if (rest.starts_with("&lt;")) {
                text += '<';
                i += 3;
                continue;
            }
            if (rest.starts_with("&gt;")) {
                text += '>';
                i += 3;
                continue;
            }
        }
        text += inner[i];
    }
    return text;
}

bool IsDate(std::string_view text) {
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

bool IsCount(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool HasLine(const std::vector<std::string_view>& lines, std::string_view wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

}  // namespace

std::optional<Statement> ReadStatement(std::string_view bytes, std::string& why) {
    const std::vector<std::string_view> lines = Lines(bytes);
    static constexpr auto Title = W("<title>Ведомость</title>");
    if (lines.size() < 3 || lines[0] != Title.view() || lines[1] != Title.view() || lines[2] != "<table border=\"1\">") {
        why = "не ведомость Quizora (нет заголовка \"Ведомость\")";
        return std::nullopt;
    }
    if (lines.size() != StatementLines) {
        why = "ведомость повреждена: строк " + std::to_string(lines.size()) + " вместо 30";
        return std::nullopt;
    }
    static const std::array<std::string, 17> Head = {
        "", "", "", "<TR>", W("<TH>Дата</TH>"), W("<TH>Время</TH>"), W("<TH>Дисциплина</TH>"), W("<TH>Тема</TH>"),
        "", "", W("<TH>Верные ответы</TH>"), W("<TH>Неверные ответы</TH>"), W("<TH>Баллы</TH>"), W("<TH>Оценка</TH>"),
        W("<TH>Преподаватель</TH>"), "</TR>", "<TR ALIGN=center>"};
    Statement statement;
    for (std::size_t i = 3; i < Head.size(); ++i) {
        if (i == 8 || i == 9) {
            const auto caption = Inner(lines[i], "<TH>", "</TH>");
            if (!caption) {
                why = "ведомость повреждена: строка " + std::to_string(i + 1);
                return std::nullopt;
            }
            statement.captions[i - 8] = *caption;
        } else if (lines[i] != Head[i]) {
            why = "ведомость повреждена: строка " + std::to_string(i + 1);
            return std::nullopt;
        }
    }
    for (std::size_t c = 0; c < column::Count; ++c) {
        const auto cell = Inner(lines[17 + c], "<TD>", "</TD>");
        if (!cell) {
            why = "ведомость повреждена: строка " + std::to_string(18 + c);
            return std::nullopt;
        }
        statement.cells[c] = *cell;
    }
    if (lines[28] != "</TR>" || lines[29] != "</TABLE>") {
        why = "ведомость повреждена: нет конца таблицы";
        return std::nullopt;
    }
    const auto& cells = statement.cells;
    if (!IsDate(cells[column::Date]) || !IsCount(cells[column::RightCount]) || !IsCount(cells[column::WrongCount]) ||
        !TryParseNumber(cells[column::Points]) || cells[column::Mark].empty()) {
        why = "ведомость повреждена: дата, число ответов, баллы или оценка не в том виде, в каком их пишет плеер";
        return std::nullopt;
    }
    return statement;
}

ReportVerdict ReadReportVerdict(std::string_view report, const Statement& statement) {
    const std::vector<std::string_view> lines = Lines(report);
    const auto& cells = statement.cells;
    const std::string head = W("Результаты тестирования по тесту: ").str() + cells[column::TestName];
    if (lines.size() < 5 || lines[0] != head || lines[2] != statement.captions[0] + " = " + cells[column::Field1] ||
        lines[3] != statement.captions[1] + " = " + cells[column::Field2] ||
        !HasLine(lines, W("ОЦЕНКА = ").str() + cells[column::Mark]) ||
        !HasLine(lines, W("Верные ответы = ").str() + cells[column::RightCount]))
        return ReportVerdict::OtherAttempt;
    if (HasLine(lines, W("РЕЗУЛЬТАТ: ЗАЧТЕНО!"))) return ReportVerdict::Passed;
    if (HasLine(lines, W("РЕЗУЛЬТАТ: НЕЗАЧТЕНО!"))) return ReportVerdict::Failed;
    return ReportVerdict::None;
}

}  // namespace quizora::pack

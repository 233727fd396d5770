/*
 * Writes a statement as an HTML table, one heading or cell per line, and reads such a page back
 * into its captions and cells. Both directions walk the line list that Layout makes, so a change
 * there alters what is written and what is accepted together. Writing escapes captions and cells
 * and wraps them in their tags. Reading splits the bytes into lines, matches them one to one with
 * the layout, undoes the escaping and then checks the form of some cells; a page that fails gives
 * no row and a reason in `why`.
 */
#include "results/statement_page.h"

#include <algorithm>

#include "package/cp1251_literal.h"
#include "package/numbers.h"

namespace quizora {
namespace {

constexpr std::string_view HeadingOpen = "<TH>", HeadingClose = "</TH>";
constexpr std::string_view CellOpen = "<TD>", CellClose = "</TD>";

// One line of the page: a fixed text, or the place of a caption or a cell.
struct PageLine {
    enum class Kind { Fixed, Caption, Cell } kind;
    std::string text;    // a fixed line
    std::size_t at = 0;  // the caption or cell it holds
};

std::string Heading(std::string_view text) { return std::string(HeadingOpen) + std::string(text) + std::string(HeadingClose); }

// The page for a row of `cellCount` values, line by line.
std::vector<PageLine> Layout(std::size_t cellCount) {
    // Eleven cells give 30 lines: 4 up to the first row's opening, 11 headings, 2 between the
    // rows, 11 cells and 2 at the end.
    std::vector<PageLine> page;
    const auto fixed = [&](std::string text) { page.push_back({PageLine::Kind::Fixed, std::move(text)}); };
    fixed(W("<title>Ведомость</title>"));
    // The title stands twice and HeadLines counts both, so with one of them dropped, pages already
    // saved would no longer be read.
    fixed(W("<title>Ведомость</title>"));
    fixed("<table border=\"1\">");
    fixed("<TR>");
    fixed(Heading(W("Дата")));
    fixed(Heading(W("Время")));
    fixed(Heading(W("Дисциплина")));
    fixed(Heading(W("Тема")));
    // Caption 0 is the heading for the full name and 1 the one for the group, in the order
    // BuildStatement passes them.
    page.push_back({PageLine::Kind::Caption, {}, 0});
    page.push_back({PageLine::Kind::Caption, {}, 1});
    fixed(Heading(W("Верные ответы")));
    fixed(Heading(W("Неверные ответы")));
    fixed(Heading(W("Баллы")));
    fixed(Heading(W("Оценка")));
    fixed(Heading(W("Преподаватель")));
    fixed("</TR>");
    fixed("<TR ALIGN=center>");
    for (std::size_t c = 0; c < cellCount; ++c) page.push_back({PageLine::Kind::Cell, {}, c});
    fixed("</TR>");
    fixed("</TABLE>");
    return page;
}

// The lines that tell a statement page from any other page.
constexpr std::size_t HeadLines = 3;
// The lines after the cells.
constexpr std::size_t EndLines = 2;

// `text` with "&", "<" and ">" written as the page's named character
// references, so it shows as typed.
std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // A single pass over the input, so the "&" of a reference just written is not escaped again.
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// The text between `open` and `close` with the character references that
// EscapeMarkup writes turned back; nothing when the line is not of that
// form or holds mark-up.
std::optional<std::string> Inner(std::string_view line, std::string_view open, std::string_view close) {
    // The size test keeps the subtraction below from wrapping round if the two markers could
    // overlap. An empty cell is exactly as long as both markers and gives an empty text, not a
    // failure.
    if (!line.starts_with(open) || !line.ends_with(close) || line.size() < open.size() + close.size())
        return std::nullopt;
    const std::string_view inner = line.substr(open.size(), line.size() - open.size() - close.size());
    static constexpr std::pair<std::string_view, char> References[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string text;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // EscapeMarkup never leaves a bare angle bracket, so one here means the line was not
        // written by it.
        if (inner[i] == '<' || inner[i] == '>') return std::nullopt;
        if (inner[i] == '&') {
            const auto reference = std::find_if(std::begin(References), std::end(References),
                                                [&](const auto& r) { return inner.substr(i).starts_with(r.first); });
            if (reference != std::end(References)) {
                text += reference->second;
                // The loop's own step adds the last character. Decoded text is not looked at
                // again, so an escaped "&amp;" comes back as those five characters.
                i += reference->first.size() - 1;
                continue;
            }
        }
        // An "&" that starts none of the three references is kept as it stands.
        text += inner[i];
    }
    return text;
}

bool IsDate(std::string_view text) {
    // The size is tested first, so the fixed positions below are in range. Only the shape counts,
    // not the calendar: "99.99.2024" passes.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.') return false;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

bool IsCount(std::string_view text) {
    // all_of is true for an empty text, hence the separate test. A sign or a space fails too.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// The lines are views into `text`, which must outlive them. Both CR LF and a lone LF end a line,
// and an ending after the last line adds no empty one: "a\r\n\r\nb\r\n" gives "a", "" and "b".
std::vector<std::string_view> SavedLines(std::string_view text) {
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

std::vector<std::string> StatementPageLines(const std::array<std::string, 2>& captions,
                                            std::span<const std::string> cells) {
    std::vector<std::string> lines;
    for (const PageLine& line : Layout(cells.size())) {
        switch (line.kind) {
            case PageLine::Kind::Fixed: lines.push_back(line.text); break;
            case PageLine::Kind::Caption: lines.push_back(Heading(EscapeMarkup(captions[line.at]))); break;
            case PageLine::Kind::Cell:
                lines.push_back(std::string(CellOpen) + EscapeMarkup(cells[line.at]) + std::string(CellClose));
                break;
        }
    }
    return lines;
}

std::string StatementPageText(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::optional<StatementRow> ReadStatementPage(std::string_view bytes, std::string& why) {
    const std::vector<std::string_view> lines = SavedLines(bytes);
    const std::vector<PageLine> layout = Layout(statement_column::Count);
    // The head is compared before the line count, so an empty file or some other page is called no
    // statement, not a damaged one.
    for (std::size_t i = 0; i < HeadLines; ++i) {
        if (i >= lines.size() || lines[i] != layout[i].text) {
            why = "не ведомость Quizora (нет заголовка \"Ведомость\")";
            return std::nullopt;
        }
    }
    // Equal counts also let the loop below index `lines` by the layout's positions.
    if (lines.size() != layout.size()) {
        why = "ведомость повреждена: строк " + std::to_string(lines.size()) + " вместо " + std::to_string(layout.size());
        return std::nullopt;
    }
    StatementRow statement;
    for (std::size_t i = HeadLines; i < layout.size(); ++i) {
        const PageLine& line = layout[i];
        bool read = line.kind == PageLine::Kind::Fixed && lines[i] == line.text;
        if (line.kind != PageLine::Kind::Fixed) {
            const bool caption = line.kind == PageLine::Kind::Caption;
            const auto text = caption ? Inner(lines[i], HeadingOpen, HeadingClose) : Inner(lines[i], CellOpen, CellClose);
            if (text) (caption ? statement.captions[line.at] : statement.cells[line.at]) = *text;
            read = text.has_value();
        }
        if (read) continue;
        why = i + EndLines >= layout.size() ? "ведомость повреждена: нет конца таблицы"
                                            : "ведомость повреждена: строка " + std::to_string(i + 1);
        return std::nullopt;
    }
    const auto& cells = statement.cells;
    using namespace statement_column;
    // Only these five cells are checked; the others may hold any text, even none.
    if (!IsDate(cells[Date]) || !IsCount(cells[RightCount]) || !IsCount(cells[WrongCount]) ||
        !TryParseNumber(cells[Points]) || cells[Mark].empty()) {
        why = "ведомость повреждена: дата, число ответов, баллы или оценка не в том виде, в каком их пишет плеер";
        return std::nullopt;
    }
    return statement;
}

}  // namespace quizora

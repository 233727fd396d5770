/*
 * Turns rows of test results into a summary sheet, either as CSV or as an HTML page with a table,
 * a chart and an average for each test. SortSheet is meant to run before SheetHtml, because Groups
 * joins just neighbouring rows of the same test; SheetCsv writes rows in the order given. Cells
 * are Windows-1251 and are converted to UTF-8 and then escaped on their way out. Marks are shown
 * as the text they came as and are parsed separately for the chart and the average.
 */
#include "class_sheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <tuple>

#include "exchange/html_text.h"
#include "package/cp1251.h"
#include "sheet_text.h"

namespace quizora::pack {
namespace {

// Applied before escaping, as in Html(U(cell)), because the escaping works on UTF-8. Notes,
// verdict texts and the results of Caption are UTF-8 already and must not pass through here.
std::string U(std::string_view cp1251Text) { return cp1251::ToUtf8(cp1251Text); }

// A sort key for Russian names: letter case ignored, "Ё" between "Е" and "Ж".
std::vector<int> Collation(std::string_view text) {
    std::vector<int> key;
    key.reserve(text.size());
    for (char c : text) {
        const unsigned char upper = cp1251::UpperByte(static_cast<unsigned char>(c));
        // Doubling the codes leaves a free odd number between neighbours. "Е" is 0xC5 and gives
        // 394, "Ж" is 0xC6 and gives 396, and "Ё", which lies far away at 0xA8, is placed at 395.
        key.push_back(upper == 0xA8 ? 0xC5 * 2 + 1 : upper * 2);
    }
    return key;
}

// Date and time as one comparable text: yyyymmdd followed by the digits of
// the time.
std::string Moment(const Statement& statement) {
    // A date of 05.09.2024 with the time 10:07:30 becomes 20240905100730, so comparing texts
    // compares moments. The length test also keeps substr from throwing on a short date, which is
    // used as it stands.
    const std::string& date = statement.cells[column::Date];
    // A row taken from a report alone has no date.
    std::string moment = date.size() < 10 ? date : date.substr(6, 4) + date.substr(3, 2) + date.substr(0, 2);
    for (char c : statement.cells[column::Time]) {
        if (c >= '0' && c <= '9') moment += c;
    }
    return moment;
}

// Compares exact bytes, unlike the sort keys, so two names that differ in letter case are two
// tests.
bool SameTest(const SheetRow& a, const SheetRow& b) {
    return a.statement.cells[column::TestName] == b.statement.cells[column::TestName] &&
           a.statement.cells[column::Discipline] == b.statement.cells[column::Discipline];
}

// The rows of each test, in order.
std::vector<std::vector<const SheetRow*>> Groups(const std::vector<SheetRow>& rows) {
    std::vector<std::vector<const SheetRow*>> groups;
    for (const auto& row : rows) {
        // A row is compared with the first row of the last group alone. Tests in the order A, A,
        // B, A therefore make three groups, which is why the rows should be sorted. The groups
        // hold pointers into rows, so that vector must outlive them unchanged.
        if (groups.empty() || !SameTest(*groups.back().front(), row)) groups.emplace_back();
        groups.back().push_back(&row);
    }
    return groups;
}

// The caption of a personal-data column over several rows: each different
// caption once, joined by " / ".
std::string Caption(const std::vector<const SheetRow*>& rows, std::size_t which) {
    std::vector<std::string> captions;
    for (const auto* row : rows) {
        const std::string& caption = row->statement.captions[which];
        // A linear search keeps the captions in the order they were first met: "Класс", "Группа",
        // "Класс" becomes "Класс / Группа".
        if (std::find(captions.begin(), captions.end(), caption) == captions.end()) captions.push_back(caption);
    }
    // With no rows there is no caption to take, and the column still needs a heading. These
    // literals are UTF-8, like the joined result.
    if (captions.empty()) return which == 0 ? "Ф.И.О" : "Группа";
    std::string joined;
    for (const auto& caption : captions) joined += (joined.empty() ? "" : " / ") + U(caption);
    return joined;
}

// Gives the number in a mark, or nothing when the text is not wholly a number. from_chars accepts
// just a point, hence the replacement: "4,5" gives 4.5, while "5 б" stops early and is rejected,
// as is an empty cell. It also reads "inf" and "nan", which isfinite turns away before they can
// spoil the scale or the average.
std::optional<double> MarkValue(std::string_view mark) {
    std::string text(mark);
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Two decimals with the separator the marks themselves use: 4.333 and a comma give "4,33".
std::string FormatMark(double value, char separator) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

// Used for SVG coordinates, which need a point, so no separator is replaced here.
std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// The top of the chart's scale: the usual mark scales, else the best mark
// rounded up.
double ScaleTop(double best) {
    // A best mark of 4.5 gives 5, 11 gives 12 and 150.2 gives 151. The result is at least 5 even
    // when no mark is above zero, so Chart can divide by it.
    for (double top : {5.0, 10.0, 12.0, 20.0, 100.0}) {
        if (best <= top) return top;
    }
    return std::ceil(best);
}

// A label of the chart's scale: whole values without a fraction, and an
// absurd scale in exponent form rather than overflowing an integer.
std::string TickLabel(double value, char separator) {
    // Tested first, because "%.0f" of a very large value would need more than the 32 bytes of the
    // buffer.
    if (std::fabs(value) >= 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value);
        return buffer;
    }
    // On a scale up to 151 the first step is 30.2, shown as "30,20"; a step of 4 is shown as "4".
    if (std::floor(value) != value) return FormatMark(value, separator);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// Text as the player wrote it: an optional minus, digits, and at most one
// decimal separator followed by digits.
bool IsPlainNumber(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    // Splits at the first separator; a second one ends up in the tail and fails the digit test.
    // "-3,5" passes, while "5,", "1.2.3", "+5" and the empty text do not.
    const std::size_t separator = text.find_first_of(".,");
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return separator == std::string_view::npos ? digits(text)
                                               : digits(text.substr(0, separator)) && digits(text.substr(separator + 1));
}

// The separator passed here must be the one SheetCsv puts between fields, or a value containing it
// would split in two.
std::string CsvField(const std::string& cp1251Text) { return CsvText(U(cp1251Text), ';'); }

// A column that holds a number: written as the number it is, so the
// spreadsheet can count with it; anything else in it is protected as text.
std::string CsvNumberField(const std::string& cp1251Text) {
    // A plain number can skip conversion and quoting: its characters are ASCII, the same in both
    // encodings, and none is a semicolon.
    return IsPlainNumber(cp1251Text) ? cp1251Text : CsvField(cp1251Text);
}

// Other columns stay text even when they hold digits, such as a group named 101.
bool IsNumberColumn(std::size_t c) {
    return c == column::RightCount || c == column::WrongCount || c == column::Points || c == column::Mark;
}

std::string Html(std::string_view utf8) { return exchange::EscapeHtml(utf8); }

bool AnyNote(const std::vector<const SheetRow*>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const SheetRow* row) { return !row->note.empty(); });
}

// Decides whether the verdict column appears at all. Heading and rows must use the same answer, or
// the columns would shift.
bool AnyVerdict(const std::vector<const SheetRow*>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const SheetRow* row) { return row->verdict != RowVerdict::Unknown; });
}

std::string VerdictText(RowVerdict verdict) {
    switch (verdict) {
        case RowVerdict::Passed: return "зачтено";
        case RowVerdict::Failed: return "не зачтено";
        // The empty text suits a CSV cell; the page shows "?" for this case instead.
        case RowVerdict::Unknown: break;
    }
    return "";
}

// Draws a horizontal bar for each row as inline SVG. One pass over the rows finds the best mark
// and the decimal separator, since the scale must be known before a bar can be measured; the later
// passes draw the grid and the rows.
std::string Chart(const std::vector<const SheetRow*>& rows) {
    constexpr int LabelWidth = 230, BarsWidth = 400, ValueWidth = 70, Top = 26, Step = 24, BarHeight = 16;
    double best = 0;
    char separator = ',';
    bool anyMark = false;
    for (const auto* row : rows) {
        if (const auto mark = MarkValue(row->statement.cells[column::Mark])) {
            best = std::max(best, *mark);
            // The first numeric mark decides the separator for the whole scale; later marks cannot
            // change it.
            if (!anyMark && row->statement.cells[column::Mark].find('.') != std::string::npos) separator = '.';
            anyMark = true;
        }
    }
    // Without a numeric mark there is no scale, and the caller appends an empty text.
    if (!anyMark) return {};
    const double top = ScaleTop(best);
    const int width = LabelWidth + BarsWidth + ValueWidth;
    // Three rows give 26 + 3 * 24 + 8 = 106 pixels.
    const int height = Top + static_cast<int>(rows.size()) * Step + 8;
    std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                      "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
                      std::to_string(height) + "\" role=\"img\" aria-label=\"Оценки по ученикам\">\n";
    // Scales up to 12 are whole numbers and get a line for each unit; larger ones are cut into
    // five, so 20 is marked at 0, 4, 8, 12, 16 and 20.
    const int ticks = top <= 12 ? static_cast<int>(top) : 5;
    for (int t = 0; t <= ticks; ++t) {
        const double value = top * t / ticks;
        // On a scale up to 5, the line for 4 stands at 230 + 400 * 4 / 5 = 550.0.
        const std::string x = FormatNumber(LabelWidth + BarsWidth * value / top);
        svg += "<line x1=\"" + x + "\" y1=\"" + std::to_string(Top - 6) + "\" x2=\"" + x + "\" y2=\"" +
               std::to_string(height - 6) + "\" class=\"grid\"/>";
        svg += "<text x=\"" + x + "\" y=\"" + std::to_string(Top - 10) + "\" class=\"tick\">" +
               TickLabel(value, separator) +
               "</text>\n";
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Statement& statement = rows[i]->statement;
        const int y = Top + static_cast<int>(i) * Step;
        std::string name = statement.cells[column::Field1];
        // Cut while still in Windows-1251, where one byte is one character; cutting the UTF-8 text
        // could split a letter. A name of 35 letters keeps 29 and gains the ellipsis.
        if (name.size() > 30) name = name.substr(0, 29) + "\x85";  // "…" in Windows-1251
        svg += "<text x=\"" + std::to_string(LabelWidth - 8) + "\" y=\"" + std::to_string(y + BarHeight - 3) +
               "\" class=\"name\">" + Html(U(name)) + "</text>";
        const auto mark = MarkValue(statement.cells[column::Mark]);
        const std::string shown = Html(U(statement.cells[column::Mark]));
        if (mark) {
            // The clamp keeps a negative mark from giving a negative width. A mark of 3 on a scale
            // up to 5 gives 240 pixels.
            const double length = BarsWidth * std::clamp(*mark, 0.0, top) / top;
            const char* kind = rows[i]->verdict == RowVerdict::Passed   ? "pass"
                               : rows[i]->verdict == RowVerdict::Failed ? "fail"
                                                                        : "mark";
            // The width is at least one pixel so that a mark of zero remains visible. The title
            // carries the full name, which the label beside the bar may have shortened.
            svg += "<rect x=\"" + std::to_string(LabelWidth) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                   FormatNumber(std::max(length, 1.0)) + "\" height=\"" + std::to_string(BarHeight) + "\" class=\"" +
                   kind + "\"><title>" + Html(U(statement.cells[column::Field1])) + ": " + shown + "</title></rect>";
            svg += "<text x=\"" + FormatNumber(LabelWidth + length + 6) + "\" y=\"" + std::to_string(y + BarHeight - 3) +
                   "\" class=\"value\">" + shown + "</text>\n";
        } else {
            // A row without a numeric mark keeps its place and shows its text, so the chart has as
            // many lines as the table.
            svg += "<text x=\"" + std::to_string(LabelWidth + 6) + "\" y=\"" + std::to_string(y + BarHeight - 3) +
                   "\" class=\"value\">" + shown + " (не число)</text>\n";
        }
    }
    return svg + "</svg>\n";
}

// The class names here must match those written by Chart and SheetHtml. The words pass, fail and
// mark are shared by bars and legend swatches, and pass and fail by table cells as well, so
// renaming one means changing it in each of those places.
constexpr const char* PageStyle = R"(body{font-family:"DejaVu Sans",Arial,sans-serif;margin:24px;color:#212121;background:#fff}
h1{font-size:22px;margin:0 0 4px}h2{font-size:18px;margin:28px 0 4px}
p.meta{color:#555;margin:2px 0 10px}
table{border-collapse:collapse;font-size:13px;margin:8px 0 14px}
th,td{border:1px solid #b0b7c3;padding:4px 8px;text-align:center}
th{background:#e8edf5}tbody tr:nth-child(even){background:#f6f8fb}
td.name{text-align:left}td.note{text-align:left;color:#8a4b00}td.pass{color:#2e7d32;font-weight:bold}td.fail{color:#c62828;font-weight:bold}
.chart .grid{stroke:#dde3ea;stroke-width:1}.chart text{font-size:12px;fill:#333}
.chart .tick{text-anchor:middle;fill:#777}.chart .name{text-anchor:end}
.chart .mark{fill:#1e6bb8}.chart .pass{fill:#2e7d32}.chart .fail{fill:#c62828}
p.passes{font-size:15px;font-weight:bold}p.note{color:#555;font-size:12px}
p.legend{font-size:12px;color:#555;margin:0 0 6px}.sw{display:inline-block;width:10px;height:10px;margin:0 4px 0 12px}
.sw.mark{background:#1e6bb8}.sw.pass{background:#2e7d32}.sw.fail{background:#c62828}
ul.skipped{color:#8a4b00})";

}  // namespace

void SortSheet(std::vector<SheetRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const SheetRow& a, const SheetRow& b) {
        const auto& x = a.statement.cells;
        const auto& y = b.statement.cells;
        // Exact names follow the collated ones so that tests differing just in letter case do not
        // mix. "Тест" and "тест" have equal collation keys; without the exact names their rows
        // would be ordered by student and Groups would split them into many small groups. Within a
        // test the order is both personal fields, then time, then file.
        return std::make_tuple(Collation(x[column::TestName]), Collation(x[column::Discipline]), x[column::TestName],
                               x[column::Discipline], Collation(x[column::Field1]), Collation(x[column::Field2]),
                               Moment(a.statement), a.file) <
               std::make_tuple(Collation(y[column::TestName]), Collation(y[column::Discipline]), y[column::TestName],
                               y[column::Discipline], Collation(y[column::Field1]), Collation(y[column::Field2]),
                               Moment(b.statement), b.file);
    });
}

std::string SheetCsv(const std::vector<SheetRow>& rows) {
    std::vector<const SheetRow*> all;
    for (const auto& row : rows) all.push_back(&row);
    const bool verdicts = AnyVerdict(all);
    const bool notes = AnyNote(all);
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
    std::string csv = "\xEF\xBB\xBF";
    // Caption returns UTF-8 while CsvField takes Windows-1251, hence the conversion back. The
    // fixed headings must stay in the order of the column indexes, since the loop below writes
    // cells by index.
    csv += "Дата;Время;Дисциплина;Тема;" + CsvField(cp1251::FromUtf8(Caption(all, 0))) + ";" +
           CsvField(cp1251::FromUtf8(Caption(all, 1))) + ";Верные ответы;Неверные ответы;Баллы;Оценка;Преподаватель";
    csv += std::string(verdicts ? ";Зачёт" : "") + (notes ? ";Замечание" : "") + "\r\n";
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < column::Count; ++c) {
            const std::string& cell = row.statement.cells[c];
            csv += (c == 0 ? "" : ";") + (IsNumberColumn(c) ? CsvNumberField(cell) : CsvField(cell));
        }
        // The verdict is one of two fixed words or empty, so it needs no quoting, unlike the note
        // after it.
        if (verdicts) csv += ";" + VerdictText(row.verdict);
        if (notes) csv += ";" + CsvField(cp1251::FromUtf8(row.note));
        csv += "\r\n";
    }
    return csv;
}

std::string SheetHtml(const std::vector<SheetRow>& rows, std::string_view folderName,
                      const std::vector<SkippedFile>& skipped, const PageSection& analysis) {
    // The groups point into rows, which this function leaves unchanged. With no rows there are no
    // groups, and the page still carries the analysis and the skipped files.
    const auto groups = Groups(rows);
    // The style and html of the analysis are inserted as they are, so the caller must supply
    // finished CSS and markup; the folder name is escaped here.
    std::string page = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>Сводная ведомость: " +
                       Html(folderName) + "</title>\n<style>\n" + PageStyle + analysis.style + "\n</style>\n</head>\n<body>\n";
    page += "<h1>Сводная ведомость</h1>\n<p class=\"meta\">Папка " + Html(folderName) + ": попыток " +
            std::to_string(rows.size()) + ", тестов " + std::to_string(groups.size()) + ".</p>\n";
    if (rows.empty()) page += "<p>В папке нет ни одной ведомости Quizora.</p>\n";
    bool anyVerdict = false;
    for (const auto& group : groups) {
        // The first row speaks for the group, whose rows share test name and discipline. Groups
        // makes no empty group, so front() is valid.
        const Statement& first = group.front()->statement;
        // Decided for each group, so one test can have a verdict column while the next has none.
        const bool verdicts = AnyVerdict(group);
        const bool notes = AnyNote(group);
        anyVerdict = anyVerdict || verdicts;
        page += "<section>\n<h2>" + Html(U(first.cells[column::TestName])) + "</h2>\n<p class=\"meta\">Дисциплина: " +
                Html(U(first.cells[column::Discipline])) + "; попыток: " + std::to_string(group.size()) + "</p>\n";
        page += "<table>\n<thead><tr><th>Дата</th><th>Время</th><th>Дисциплина</th><th>Тема</th><th>" +
                Html(Caption(group, 0)) + "</th><th>" + Html(Caption(group, 1)) +
                "</th><th>Верные ответы</th><th>Неверные ответы</th><th>Баллы</th><th>Оценка</th><th>Преподаватель</th>" +
                (verdicts ? "<th>Зачёт</th>" : "") + (notes ? "<th>Замечание</th>" : "") + "</tr></thead>\n<tbody>\n";
        for (const auto* row : group) {
            page += "<tr>";
            for (std::size_t c = 0; c < column::Count; ++c) {
                page += c == column::Field1 ? "<td class=\"name\">" : "<td>";
                page += Html(U(row->statement.cells[c])) + "</td>";
            }
            if (verdicts) {
                const char* kind = row->verdict == RowVerdict::Passed ? " class=\"pass\""
                                   : row->verdict == RowVerdict::Failed ? " class=\"fail\"" : "";
                page += std::string("<td") + kind + ">" + (row->verdict == RowVerdict::Unknown ? "?" : VerdictText(row->verdict)) + "</td>";
            }
            if (notes) page += "<td class=\"note\">" + Html(row->note) + "</td>";
            page += "</tr>\n";
        }
        page += "</tbody>\n</table>\n";
        double sum = 0;
        int marks = 0;
        char separator = ',';
        for (const auto* row : group) {
            if (const auto mark = MarkValue(row->statement.cells[column::Mark])) {
                // The same rule as in Chart, so the average below uses the separator seen on the
                // scale.
                if (marks == 0 && row->statement.cells[column::Mark].find('.') != std::string::npos) separator = '.';
                sum += *mark;
                ++marks;
            }
        }
        page += Chart(group);
        if (verdicts) {
            page += "<p class=\"legend\">";
            // The legend lists just the verdicts that occur in this group, in this fixed order.
            for (const auto& [verdict, kind] : {std::pair{RowVerdict::Passed, "pass"}, std::pair{RowVerdict::Failed, "fail"},
                                                std::pair{RowVerdict::Unknown, "mark"}}) {
                const RowVerdict wanted = verdict;  // clang before 16 cannot capture a structured binding
                if (std::any_of(group.begin(), group.end(), [&](const SheetRow* row) { return row->verdict == wanted; }))
                    page += std::string("<span class=\"sw ") + kind + "\"></span>" +
                            (verdict == RowVerdict::Unknown ? "результат неизвестен" : VerdictText(verdict));
            }
            page += "</p>\n";
        }
        // Marks that are not numbers are left out of both sum and count: 5, 4 and "н/я" average to
        // 4,50. The test also prevents a division by zero.
        if (marks > 0) page += "<p class=\"meta\">Средняя оценка: " + FormatMark(sum / marks, separator) + "</p>\n";
        if (verdicts) {
            // Passes are counted against the rows with a known verdict, not against all of them.
            // Ten attempts with eight known and six passed read "6 из 8", and the note below
            // accounts for the other two.
            const auto passed = std::count_if(group.begin(), group.end(), [](const SheetRow* row) { return row->verdict == RowVerdict::Passed; });
            const auto known = std::count_if(group.begin(), group.end(), [](const SheetRow* row) { return row->verdict != RowVerdict::Unknown; });
            page += "<p class=\"passes\">Зачтено: " + std::to_string(passed) + " из " + std::to_string(known) + "</p>\n";
            if (known < static_cast<long>(group.size()))
                page += "<p class=\"note\">Для " + std::to_string(group.size() - static_cast<std::size_t>(known)) +
                        " попыток результат зачёта неизвестен (\"?\").</p>\n";
        }
        page += "</section>\n";
    }
    if (!rows.empty())
        page += std::string("<p class=\"note\">Ведомость не хранит результат зачёта; он ") +
                (anyVerdict ? "взят" : "берётся") +
                " из текстового отчёта (.txt) или журнала (.qzl), который плеер сохраняет рядом с ведомостью под тем же "
                "именем, если отчёт относится к той же попытке.</p>\n";
    page += analysis.html;
    if (!skipped.empty()) {
        page += "<h2>Пропущенные файлы</h2>\n<ul class=\"skipped\">\n";
        // Names and reasons are escaped without conversion, as they are handled as UTF-8 here,
        // unlike the cells.
        for (const auto& file : skipped) page += "<li>" + Html(file.file) + ": " + Html(file.reason) + "</li>\n";
        page += "</ul>\n";
    }
    return page + "</body>\n</html>\n";
}

}  // namespace quizora::pack

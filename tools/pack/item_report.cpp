/*
 * Renders finished ItemStatistics as two CSV tables and as one HTML section with inline SVG
 * charts; the statistics themselves are taken as given. The numbers pass through Fixed, and its
 * wrappers decide the form: a point for CSV and SVG coordinates, a comma for text on the page. A
 * figure that could not be determined is an empty optional, which becomes an empty CSV cell or a
 * dash. ItemStatisticsSection joins the tables and charts in page order and returns them with the
 * style rules they need.
 */
#include "item_report.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "exchange/html_text.h"
#include "sheet_text.h"

namespace quizora::pack {
namespace {

// The class names are tied by plain text to the strings built below, so renaming one means
// changing both places. Some classes used below, such as "grid", "tick" and "mark", have no rule
// here.
constexpr const char* SectionStyle = R"(
h3{font-size:16px;margin:20px 0 4px}h4{font-size:14px;margin:14px 0 2px}
tr.flagged td{background:#fdecea}section.items td.note{text-align:left;min-width:180px}
p.answers{font-size:13px;color:#555;margin:2px 0}ul.answers{font-size:13px;margin:2px 0 10px}
.chart .count{text-anchor:end;fill:#777}.chart .point{font-size:11px}
.chart .limit{stroke:#e0a040;stroke-width:1;stroke-dasharray:4 3}.chart .axis{stroke:#888;stroke-width:1}
.chart .good{fill:#1e6bb8}.chart .flagged{fill:#c62828}
.chart .right{fill:#2e7d32}.chart .wrong{fill:#c62828}.chart .unknown{fill:#888})";

// A figure with `decimals` places and a point, the same in every locale;
// never "-0.00".
std::string Fixed(double value, int decimals) {
    // Ample for percentages. A number whose fixed form needs more than 64 characters makes
    // to_chars report an error, and the result is then an empty string, not a cut-off figure.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text = error == std::errc() ? std::string(buffer, end) : "";
    // -0.004 with two decimals comes out as "-0.00"; it has no character other than '-', '0' and
    // '.', so the sign is dropped. "-0.01" contains a 1 and keeps its sign.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// An empty cell means undetermined, which stays distinct from a real zero, written "0.00".
std::string CsvFigure(const std::optional<double>& value) { return value ? Fixed(*value, 2) : ""; }

// The codes follow the order of AllItemFlags, so equal sets of flags give equal text. Blanks
// between them keep the list in one CSV cell without quoting.
std::string FlagCodes(ItemFlags flags) {
    std::string codes;
    for (ItemFlag flag : AllItemFlags)
        if (Has(flags, flag)) codes += (codes.empty() ? "" : " ") + std::string(ItemFlagCode(flag));
    return codes;
}

// A figure for the page: a decimal comma, as Russian text writes it.
std::string Shown(const std::optional<double>& value, const char* unit = " %") {
    // The dash stands alone, without the unit. Plain doubles, such as the percent of a variant,
    // convert to the optional and take the other path.
    if (!value) return "—";
    std::string text = Fixed(*value, 2);
    std::replace(text.begin(), text.end(), '.', ',');
    return text + unit;
}

// For SVG coordinates, where a tenth of a pixel is enough. They need a decimal point, since SVG
// reads a comma as a separator; Shown must not be used for them.
std::string Number(double value) { return Fixed(value, 1); }

// Opens the element and leaves it open: each chart appends its own closing tag. The viewBox equals
// the size in pixels, so the charts can count in pixels. The label is what screen readers
// announce.
std::string Svg(int width, int height, const std::string& label) {
    return "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "\" role=\"img\" aria-label=\"" + exchange::EscapeHtml(label) + "\">\n";
}

// The text is escaped here, so callers pass it raw; escaping it beforehand would show entities on
// the page. The class goes in as it is and must be a plain name. y is the baseline, not the top of
// the letters.
std::string Text(double x, double y, const std::string& cssClass, const std::string& text) {
    return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" class=\"" + cssClass + "\">" + exchange::EscapeHtml(text) + "</text>";
}

std::string Line(double x1, double y1, double x2, double y2, const char* cssClass) {
    return "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) + "\" y2=\"" + Number(y2) +
           "\" class=\"" + cssClass + "\"/>";
}

// How many attempts got each mark: one bar per mark, or per tenth of the
// result where the marks are too many to show apart.
std::string MarksHistogram(const ItemStatistics& statistics) {
    std::vector<std::pair<std::string, int>> bars;
    // Up to 15 different marks get a bar each. With 16 or more, the ten ready-made resultBins are
    // drawn instead, labelled "0–10" to "90–100".
    const bool byMark = statistics.marks.size() <= 15;
    if (byMark) {
        for (const auto& mark : statistics.marks) bars.emplace_back(mark.mark, mark.count);
    } else {
        for (int bin = 0; bin < 10; ++bin)
            bars.emplace_back(std::to_string(bin * 10) + "–" + std::to_string(bin * 10 + 10),
                              statistics.resultBins[static_cast<std::size_t>(bin)]);
    }
    // Without marks there is no chart at all, not an empty frame.
    if (bars.empty()) return {};
    // Starting from 1 keeps the divisions by `most` below valid even if each count is zero.
    int most = 1;
    for (const auto& bar : bars) most = std::max(most, bar.second);
    // The scale: at most five steps, its top a whole number of them.
    const int step = std::max(1, (most + 4) / 5);
    // The step is a fifth of the highest count, rounded up, and the top is rounded up to a
    // multiple of it. A highest count of 7 gives step 2 and top 8, so lines at 0, 2, 4, 6 and 8; a
    // count of 12 gives step 3 and top 12.
    most = (most + step - 1) / step * step;
    constexpr int Left = 40, Top = 16, PlotHeight = 160, Bottom = 40;
    const int barWidth = byMark ? 56 : 44;
    // The minimum leaves room for the caption when there are few bars: three marks need 40 + 3 *
    // 56 + 16 = 224 pixels and get 340, while ten bins take 496.
    const int width = std::max(Left + static_cast<int>(bars.size()) * barWidth + 16, 340);
    const int height = Top + PlotHeight + Bottom;
    std::string svg = Svg(width, height, byMark ? "Распределение оценок" : "Распределение результатов");
    for (int count = 0; count <= most; count += step) {
        // SVG's y grows downwards, so heights are subtracted from the base line at 176. Zero lies
        // at 176 and the top count at 16. The cast makes the division a floating-point one.
        const double y = Top + PlotHeight - PlotHeight * count / static_cast<double>(most);
        svg += Line(Left, y, width - 8, y, "grid") + Text(Left - 6, y + 4, "count", std::to_string(count)) + "\n";
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double length = PlotHeight * bars[i].second / static_cast<double>(most);
        // Each bar is 12 pixels narrower than its slot, and the 6 added here splits that gap
        // evenly between both sides.
        const double x = Left + static_cast<double>(i) * barWidth + 6;
        svg += "<rect x=\"" + Number(x) + "\" y=\"" + Number(Top + PlotHeight - length) + "\" width=\"" +
               std::to_string(barWidth - 12) + "\" height=\"" + Number(length) + "\" class=\"mark\"><title>" +
               exchange::EscapeHtml(bars[i].first) + ": " + std::to_string(bars[i].second) + "</title></rect>";
        svg += Text(x + (barWidth - 12) / 2.0, Top + PlotHeight + 16, "tick", bars[i].first) + "\n";
    }
    svg += Text(Left + (width - Left) / 2.0, height - 6, "tick",
                byMark ? "оценка (высота — число попыток)" : "результат, % (высота — число попыток)");
    return svg + "</svg>\n";
}

// Every question as a point: facility across, discrimination up, with the
// flags' thresholds as lines.
std::string FacilityAgainstDiscrimination(const ItemStatistics& statistics) {
    // The wide right margin holds the names of questions whose points lie near the right edge, as
    // labels are written to the right of their points.
    constexpr int Left = 56, Top = 16, Size = 320, Bottom = 44, Right = 140;
    const int width = Left + Size + Right, height = Top + Size + Bottom;
    // Facility 25 lands at 56 + 80 = 136. Clamping keeps a stray value on the edge of the plot,
    // while the tooltip still shows the unclamped figure.
    const auto x = [&](double facility) { return Left + Size * std::clamp(facility, 0.0, 100.0) / 100; };
    // The axis is turned over so that better questions lie higher: 100 maps to 16, 0 to 176 and
    // -100 to 336.
    const auto y = [&](double discrimination) { return Top + Size * (100 - std::clamp(discrimination, -100.0, 100.0)) / 200; };
    std::string svg = Svg(width, height, "Лёгкость и дискриминация вопросов");
    for (int value = 0; value <= 100; value += 20)
        svg += Line(x(value), Top, x(value), Top + Size, "grid") + Text(x(value), Top + Size + 16, "tick", std::to_string(value));
    for (int value = -100; value <= 100; value += 50)
        svg += Line(Left, y(value), Left + Size, y(value), "grid") + Text(Left - 8, y(value) + 4, "count", std::to_string(value));
    // The legend in ItemStatisticsSection is written from the same constants, so lines and wording
    // change together.
    svg += "\n" + Line(x(HardFacility), Top, x(HardFacility), Top + Size, "limit") +
           Line(x(EasyFacility), Top, x(EasyFacility), Top + Size, "limit") +
           Line(Left, y(WeakDiscrimination), Left + Size, y(WeakDiscrimination), "limit") +
           Line(Left, y(0), Left + Size, y(0), "axis") + "\n";
    // Labels of close points are moved up or down until they stop overlapping (a letter taken as 7 pixels).
    struct Label {
        double left, baseline, length;
    };
    // Labels are placed in the order of the items: earlier ones stay put and later ones give way.
    std::vector<Label> placed;
    for (const ItemRow& row : statistics.items) {
        // A point needs both figures. A question lacking one is left out of the chart but keeps
        // its row in the table.
        if (!row.facility || !row.discrimination) continue;
        const double px = x(*row.facility), py = y(*row.discrimination);
        // Ten Cyrillic letters take 20 bytes and count as 87.5 pixels, somewhat more than the 70
        // that seven pixels a letter would give. The surplus keeps neighbours apart.
        const double length = 7.0 * static_cast<double>(row.section.size()) / 1.6;  // UTF-8 Cyrillic: 2 bytes a letter
        // Two labels collide when their baselines are less than 13 pixels apart and their
        // horizontal spans intersect. The span starts 8 pixels right of the centre, clear of the
        // circle of radius 5.
        const auto overlaps = [&](double baseline) {
            for (const Label& other : placed)
                if (std::fabs(other.baseline - baseline) < 13 && px + 8 < other.left + other.length &&
                    other.left < px + 8 + length)
                    return true;
            return false;
        };
        // This position is kept if all seven shifts below collide; in a dense cluster an overlap
        // is accepted, and no name is dropped.
        double labelY = py + 4;
        // Nearest places first, and up before down. The step of 14 just exceeds the 13-pixel
        // limit: for a second point at the same spot, shift 0 collides and -14 is free of the
        // first label.
        for (double shift : {0.0, -14.0, 14.0, -28.0, 28.0, -42.0, 42.0}) {
            if (!overlaps(py + 4 + shift)) {
                labelY = py + 4 + shift;
                break;
            }
        }
        // The final position is recorded even when it overlaps, so that later labels can avoid it.
        placed.push_back({px + 8, labelY, length});
        // The circle stays at the question's true coordinates; only its label is moved.
        svg += "<circle cx=\"" + Number(px) + "\" cy=\"" + Number(py) + "\" r=\"5\" class=\"" +
               (row.flags != 0 ? "flagged" : "good") + "\"><title>" + exchange::EscapeHtml(row.section) + ": лёгкость " +
               Shown(row.facility) + ", дискриминация " + Shown(row.discrimination) + "</title></circle>" +
               Text(px + 8, labelY, "point", row.section) + "\n";
    }
    svg += Text(Left + Size / 2.0, height - 8, "tick", "индекс лёгкости, %");
    // Written out by hand because Text has no way to pass a transform. The rotation centre repeats
    // the text's own anchor, so the caption turns in place, reading upwards along the axis.
    svg += "<text x=\"14\" y=\"" + Number(Top + Size / 2.0) + "\" class=\"tick\" transform=\"rotate(-90 14 " +
           Number(Top + Size / 2.0) + ")\">индекс дискриминации, %</text>";
    return svg + "</svg>\n";
}

// The share of the answers that ticked each variant of a choice question.
std::string VariantBars(const ItemRow& row) {
    // Columns for the name, the bar and the figure, 550 pixels in all. The height follows the
    // rows: three variants give 3 * 22 + 6 = 72.
    constexpr int Label = 180, Bars = 300, Value = 70, Step = 22, BarHeight = 14;
    const int width = Label + Bars + Value, height = static_cast<int>(row.variants.size()) * Step + 6;
    std::string svg = Svg(width, height, "Доли отметивших варианты: " + row.section);
    for (std::size_t i = 0; i < row.variants.size(); ++i) {
        const VariantShare& variant = row.variants[i];
        const double y = 3 + static_cast<double>(i) * Step;
        // `right` has three states: empty when the right variants are unknown, otherwise true or
        // false. Just a known right variant is marked in its name; the colour class below tells
        // all three apart.
        const std::string name = "Вариант " + std::to_string(variant.variant) +
                                 (variant.right ? (*variant.right ? " (верный)" : "") : "");
        const char* kind = !variant.right ? "unknown" : *variant.right ? "right" : "wrong";
        // One percent is three pixels, so 50 % draws a bar of 150.
        const double length = Bars * std::clamp(variant.percent, 0.0, 100.0) / 100;
        svg += Text(Label - 8, y + BarHeight - 3, "name", name);
        // The drawn bar is at least one pixel wide, so a variant nobody ticked still shows a
        // sliver to point at. The figure after it is placed by the real length.
        svg += "<rect x=\"" + std::to_string(Label) + "\" y=\"" + Number(y) + "\" width=\"" + Number(std::max(length, 1.0)) +
               "\" height=\"" + std::to_string(BarHeight) + "\" class=\"" + kind + "\"><title>" + exchange::EscapeHtml(name) + ": " +
               Shown(variant.percent) + "</title></rect>";
        svg += Text(Label + length + 6, y + BarHeight - 3, "value", Shown(variant.percent)) + "\n";
    }
    return svg + "</svg>\n";
}

// The readable counterpart of FlagCodes, in the same order. A question without flags gets an empty
// cell.
std::string Remarks(ItemFlags flags) {
    std::string text;
    for (ItemFlag flag : AllItemFlags)
        if (Has(flags, flag)) text += (text.empty() ? "" : "; ") + std::string(ItemFlagText(flag));
    return text;
}

// The number of attempts is a plain count and is shown as it is, while each other figure may turn
// into a dash. Skewness is not a percentage, so it gets an empty unit.
std::string FiguresTable(const TestFigures& figures) {
    return "<table>\n<thead><tr><th>Попыток</th><th>Средний результат</th><th>Медиана</th><th>Стандартное отклонение</th>"
           "<th>Асимметрия</th><th>Альфа Кронбаха</th><th>Стандартная ошибка измерения</th></tr></thead>\n<tbody><tr><td>" +
           std::to_string(figures.attempts) + "</td><td>" + Shown(figures.mean) + "</td><td>" + Shown(figures.median) +
           "</td><td>" + Shown(figures.sd) + "</td><td>" + Shown(figures.skewness, "") + "</td><td>" +
           Shown(figures.alpha) + "</td><td>" + Shown(figures.sem) + "</td></tr></tbody>\n</table>\n";
}

std::string ItemsTable(const ItemStatistics& statistics) {
    // The theme column appears as soon as one question has a theme. The same flag controls the
    // header and each row's cell; if they differed, the columns would shift.
    const bool themes = std::any_of(statistics.items.begin(), statistics.items.end(),
                                    [](const ItemRow& row) { return !row.theme.empty(); });
    std::string table = std::string("<table>\n<thead><tr><th>Вопрос</th>") + (themes ? "<th>Тема</th>" : "") +
                        "<th>Ответ</th><th>Попыток</th><th>Лёгкость</th><th>Стандартное отклонение</th>"
                        "<th>Угадывание</th><th>Дискриминация</th><th>Эффективность дискриминации</th>"
                        "<th>Замечания</th></tr></thead>\n<tbody>\n";
    for (const ItemRow& row : statistics.items) {
        table += std::string(row.flags != 0 ? "<tr class=\"flagged\">" : "<tr>") + "<td class=\"name\">" +
                 exchange::EscapeHtml(row.section) + "</td>" + (themes ? "<td class=\"name\">" + exchange::EscapeHtml(row.theme) + "</td>" : "") +
                 "<td>" + std::string(InfoOf(row.mode).shortName) + "</td><td>" + std::to_string(row.attempts) + "</td><td>" +
                 Shown(row.facility) + "</td><td>" + Shown(row.sd) + "</td><td>" + Shown(row.randomGuess) + "</td><td>" +
                 Shown(row.discrimination) + "</td><td>" + Shown(row.efficiency) + "</td><td class=\"note\">" +
                 exchange::EscapeHtml(Remarks(row.flags)) + "</td></tr>\n";
    }
    return table + "</tbody>\n</table>\n";
}

std::string Answers(const ItemStatistics& statistics) {
    std::string html;
    for (const ItemRow& row : statistics.items) {
        std::string part;
        // Variants take precedence over wrong answers. A question with neither leaves `part` empty
        // and gets no heading.
        if (!row.variants.empty()) {
            part = VariantBars(row);
            // Looking at the first variant alone relies on `right` being set for all variants of a
            // question or for none.
            if (!row.variants.front().right)
                part += "<p class=\"note\">Верные варианты неизвестны: ни один ответ не получил полный балл.</p>\n";
        } else if (!row.wrongAnswers.empty()) {
            part = std::string("<p class=\"answers\">Частые неверные ") +
                   (row.mode == AnswerMode::Ordering ? "порядки" : "ответы") + " (сколько раз):</p>\n<ul class=\"answers\">\n";
            for (const AnswerCount& answer : row.wrongAnswers)
                part += "<li>«" + exchange::EscapeHtml(answer.answer) + "» — " + std::to_string(answer.count) + "</li>\n";
            part += "</ul>\n";
        }
        if (!part.empty()) html += "<h4>" + exchange::EscapeHtml(row.section) + "</h4>\n" + part;
    }
    // The common heading is added last, so it does not appear when no question had anything to
    // show.
    return html.empty() ? html : "<h3>Ответы по вопросам</h3>\n" + html;
}

}  // namespace

// The section name is free text and goes through CsvText, which is told the separator in use. The
// order of cells must match the header line.
std::string ItemsCsv(const ItemStatistics& statistics) {
    std::string csv = "section,attempts,facility,sd,random_guess,discrimination,efficiency,flags\n";
    for (const ItemRow& row : statistics.items)
        csv += CsvText(row.section, ',') + "," + std::to_string(row.attempts) + "," + CsvFigure(row.facility) + "," +
               CsvFigure(row.sd) + "," + CsvFigure(row.randomGuess) + "," + CsvFigure(row.discrimination) + "," +
               CsvFigure(row.efficiency) + "," + FlagCodes(row.flags) + "\n";
    return csv;
}

// One header and one row, whatever the figures: with no attempts and nothing determined the row is
// "0,,,,,,".
std::string SummaryCsv(const ItemStatistics& statistics) {
    const TestFigures& figures = statistics.figures;
    return "attempts,mean,median,sd,skewness,alpha,sem\n" + std::to_string(figures.attempts) + "," +
           CsvFigure(figures.mean) + "," + CsvFigure(figures.median) + "," + CsvFigure(figures.sd) + "," +
           CsvFigure(figures.skewness) + "," + CsvFigure(figures.alpha) + "," + CsvFigure(figures.sem) + "\n";
}

PageSection ItemStatisticsSection(const ItemStatistics& statistics) {
    std::string html = "<section class=\"items\">\n<h2>Анализ вопросов: " + exchange::EscapeHtml(statistics.test) + "</h2>\n" +
                       "<p class=\"meta\">По файлам ответов (.json), которые плеер сохраняет рядом с ведомостями. "
                       "Результаты — в процентах от наибольшего балла; как считается каждая величина, сказано "
                       "в руководстве учителя.</p>\n";
    html += FiguresTable(statistics.figures);
    html += "<h3>Оценки</h3>\n" + MarksHistogram(statistics);
    html += "<h3>Вопросы</h3>\n" + ItemsTable(statistics);
    html += "<p class=\"note\">Лёгкость — средний балл за вопрос; угадывание — ожидаемый балл при ответе наугад; "
            "дискриминация — корреляция балла за вопрос с баллом за остальные вопросы; эффективность — её доля "
            "от наибольшей, возможной при таких баллах.</p>\n";
    html += "<h3>Лёгкость и дискриминация</h3>\n" + FacilityAgainstDiscrimination(statistics);
    // Thresholds are printed without decimals. A fractional one would be rounded here, while the
    // chart draws its line at the exact place.
    html += "<p class=\"legend\">Линии: лёгкость " + Fixed(HardFacility, 0) + " % и " + Fixed(EasyFacility, 0) +
            " %, дискриминация " + Fixed(WeakDiscrimination, 0) +
            " %. Хорошие вопросы лежат между вертикальными линиями и выше горизонтальной.</p>\n";
    html += Answers(statistics);
    // The style rules travel apart from the markup because they belong in the page's style sheet.
    // The element closed here was opened at the start of the function.
    return {SectionStyle, html + "</section>\n"};
}

}  // namespace quizora::pack

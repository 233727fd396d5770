/*
 * Turns a class's attempts and statistics into the Russian UTF-8 text that the results page shows
 * in its list cells and its summary line. The functions keep no state, so a cell can be asked for
 * again at each repaint. Figures go through FigureText, which gives them one look, while names,
 * marks and sections read from attempt files go through VisibleText. SeveralDays is asked once for
 * a view, and its answer comes back as `withDate` for each cell of that view.
 */
#include "results_text.h"

#include <cmath>
#include <cstdio>

#include "package/visible_text.h"

namespace quizora::studio {

namespace {

// "1 попытка", "3 попытки", "12 попыток".
std::string AttemptsText(int count) {
    // The last two digits are tested first because 11 to 14 break the rule of the last digit: 12
    // gives "попыток" although it ends in 2, while 21 gives "попытка" and 112 again "попыток".
    const int tens = count % 100, units = count % 10;
    const char* word = (tens >= 11 && tens <= 14) ? "попыток"
                       : units == 1                ? "попытка"
                       : units >= 2 && units <= 4  ? "попытки"
                                                   : "попыток";
    return std::to_string(count) + " " + word;
}

// "2026-12-17T10:14:40+03:00" as "10:14", or "17.12 10:14"; a time the
// player did not write is shown as it is.
std::string TimeText(const std::string& iso, bool withDate) {
    // Sixteen characters reach the end of the minutes, so each substr below stays in range. The
    // offset is dropped unread: the hour is shown as written, not converted to local time.
    if (iso.size() < 16 || iso[10] != 'T') return VisibleText(iso);
    std::string text = iso.substr(11, 5);
    if (withDate) text = iso.substr(8, 2) + "." + iso.substr(5, 2) + " " + text;
    return text;
}

}  // namespace

std::string FigureText(double value) {
    if (!std::isfinite(value)) return "—";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    std::string text = buffer;
    // The order matters: -0.04 prints as "-0.0", loses ".0", and only then matches "-0" and
    // becomes "0". The comma comes last, since the ending is looked for with a point.
    if (text.ends_with(".0")) text.resize(text.size() - 2);
    if (text == "-0") text = "0";
    for (char& c : text) c = c == '.' ? ',' : c;
    return text;
}

std::string FigureText(const std::optional<double>& value) { return value ? FigureText(*value) : "—"; }

std::string AttemptCell(const ClassAttempt& attempt, AttemptColumn column, bool withDate) {
    const AttemptRecord& record = *attempt.record;
    switch (column) {
        case AttemptColumn::Student: {
            std::string text;
            for (const auto& field : record.fields) {
                // Skipping empty fields avoids stray commas; if all are empty, the file name tells
                // the attempts apart.
                if (field.value.empty()) continue;
                if (!text.empty()) text += ", ";
                text += field.value;
            }
            return text.empty() ? "(без имени: " + VisibleText(attempt.file) + ")" : VisibleText(BoundedText(text, 200));
        }
        case AttemptColumn::Finished:
            return TimeText(record.finished, withDate) + (record.expired ? " (время вышло)" : "");
        case AttemptColumn::Points: return FigureText(record.points) + " из " + FigureText(record.maxPoints);
        case AttemptColumn::Percent: return FigureText(record.percent);
        case AttemptColumn::Mark: return VisibleText(BoundedText(record.mark, 40));
        // `passed` has three states: a dash means no verdict, which differs from a fail.
        case AttemptColumn::Passed: return !record.passed ? "—" : *record.passed ? "да" : "нет";
    }
    return {};
}

// `question` counts from 1. The page passes its index plus one, so -1 for a missing question
// arrives as 0 and shows a dash.
std::string ItemCell(const ItemRow& item, ItemColumn column, int question) {
    switch (column) {
        case ItemColumn::Section: return VisibleText(BoundedText(item.section, 100));
        case ItemColumn::Question: return question > 0 ? std::to_string(question) : "—";
        case ItemColumn::Attempts: return std::to_string(item.attempts);
        case ItemColumn::Facility: return FigureText(item.facility);
        case ItemColumn::Discrimination: return FigureText(item.discrimination);
        case ItemColumn::Flags: {
            std::string text;
            for (const ItemFlag flag : AllItemFlags) {
                if (!Has(item.flags, flag)) continue;
                if (!text.empty()) text += "; ";
                text += ItemFlagText(flag);
            }
            return text;
        }
    }
    return {};
}

bool SeveralDays(const ClassView& view) {
    for (const auto& attempt : view.attempts) {
        // Comparing with the first attempt is enough: if none differs from it, all share one day.
        // An empty view never reaches front().
        if (attempt.record->finished.substr(0, 10) != view.attempts.front().record->finished.substr(0, 10)) return true;
    }
    return false;
}

std::string ClassSummary(const ClassView* view) {
    if (view == nullptr) return "Выберите папку, в которую тест сохраняет результаты класса: кнопка «Выбрать папку…».";
    if (view->attempts.empty())
        return "В папке пока нет ответов учеников. Они появятся здесь, как только ученики закончат тест, если в "
               "настройках теста включено «Сохранять ответы для анализа».";
    const auto& figures = view->statistics.figures;
    std::string text = "Тест «" + VisibleText(BoundedText(view->test, 100)) + "»: " +
                       AttemptsText(static_cast<int>(view->attempts.size())) + ". Средний результат " +
                       FigureText(figures.mean) + " %, медиана " + FigureText(figures.median) + " %.";
    if (view->passed + view->failed > 0)
        text += " Зачтено: " + std::to_string(view->passed) + ", не зачтено: " + std::to_string(view->failed) + ".";
    std::string marks;
    for (const auto& mark : view->statistics.marks) {
        if (mark.mark.empty()) continue;
        // An empty `marks` also means that no mark has been written yet, so the heading comes
        // once, before the first non-empty mark.
        marks += marks.empty() ? "\nОценки: " : ", ";
        marks += "«" + VisibleText(BoundedText(mark.mark, 40)) + "» — " + std::to_string(mark.count);
    }
    // Either branch starts a new line, so the reliability never joins the averages.
    text += marks.empty() ? "\n" : marks + ". ";
    text += "Надёжность теста (альфа Кронбаха): " +
            (figures.alpha ? FigureText(*figures.alpha) + " %." : std::string("пока не определена."));
    return text;
}

}  // namespace quizora::studio

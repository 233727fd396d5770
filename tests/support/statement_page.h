#pragma once

#include <array>
#include <string>
#include <vector>

#include "package/cp1251.h"
#include "results/statement_page.h"

namespace quizora::testing {

// A statement page as the player saves it (Windows-1251, CR LF).
// Captions and cells are given in UTF-8, unescaped.
inline std::string StatementPage(const std::array<std::string, 2>& captions, const std::array<std::string, 11>& cells) {
    std::vector<std::string> row;
    for (const auto& cell : cells) row.push_back(cp1251::FromUtf8(cell));
    return StatementPageText(StatementPageLines({cp1251::FromUtf8(captions[0]), cp1251::FromUtf8(captions[1])}, row));
}

// The text report of the same attempt, as far as a reader of verdicts
// looks at it (Windows-1251, CR LF). `verdict` is the verdict line or empty.
inline std::string ReportText(const std::array<std::string, 11>& cells, const std::string& verdict,
                              const std::array<std::string, 2>& captions = {"Ф.И.О", "Группа"}) {
    std::string text = "Результаты тестирования по тесту: " + cells[3] + "\r\n\r\n" + captions[0] + " = " + cells[4] +
                       "\r\n" + captions[1] + " = " + cells[5] + "\r\n\r\nВопрос № 1 = верно ( 100% ) [2]\r\n\r\n" +
                       "Количество вопросов = 10\r\nВерные ответы = " + cells[6] + "\r\nНеверные ответы = " + cells[7] +
                       "\r\n\r\nКоличество баллов = " + cells[8] + "\r\nБаллы в процентах = 70 %\r\n\r\nОЦЕНКА = " +
                       cells[9] + "\r\n";
    if (!verdict.empty()) text += "\r\nПОРОГ ДЛЯ ЗАЧЁТА = 60%\r\n" + verdict + "\r\n";
    return cp1251::FromUtf8(text);
}

}  // namespace quizora::testing

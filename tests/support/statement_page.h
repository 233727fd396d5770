#pragma once

#include <array>
#include <string>

#include "package/cp1251.h"

namespace quizora::testing {

// A statement page in the layout the player saves: 30 lines, CR LF,
// Windows-1251. Captions and cells are given in UTF-8, unescaped.
inline std::string StatementPage(const std::array<std::string, 2>& captions, const std::array<std::string, 11>& cells) {
    const auto escape = [](const std::string& text) {
        std::string out;
        for (char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
        return out;
    };
    std::string page = "<title>Ведомость</title>\r\n<title>Ведомость</title>\r\n<table border=\"1\">\r\n<TR>\r\n"
                       "<TH>Дата</TH>\r\n<TH>Время</TH>\r\n<TH>Дисциплина</TH>\r\n<TH>Тема</TH>\r\n";
    for (const auto& caption : captions) page += "<TH>" + escape(caption) + "</TH>\r\n";
    page += "<TH>Верные ответы</TH>\r\n<TH>Неверные ответы</TH>\r\n<TH>Баллы</TH>\r\n<TH>Оценка</TH>\r\n"
            "<TH>Преподаватель</TH>\r\n</TR>\r\n<TR ALIGN=center>\r\n";
    for (const auto& cell : cells) page += "<TD>" + escape(cell) + "</TD>\r\n";
    page += "</TR>\r\n</TABLE>\r\n";
    return cp1251::FromUtf8(page);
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

#include "results/statement.h"

#include <exception>

#include "package/cp1251_literal.h"
#include "platform/file_names.h"
#include "results/results_context.h"

namespace quizora {

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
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

void BuildStatement(ResultsContext& program) {
    auto& page = program.form4.vedomostoutput;
    page.clear();
    const auto heading = [&](std::string_view text) { page.push_back("<TH>" + std::string(text) + "</TH>"); };
    page.push_back(W("<title>Ведомость</title>"));
    page.push_back(W("<title>Ведомость</title>"));
    page.push_back("<table border=\"1\">");
    page.push_back("<TR>");
    heading(W("Дата"));
    heading(W("Время"));
    heading(W("Дисциплина"));
    heading(W("Тема"));
    heading(EscapeMarkup(program.attempt.student.pole1));
    heading(EscapeMarkup(program.attempt.student.pole2));
    heading(W("Верные ответы"));
    heading(W("Неверные ответы"));
    heading(W("Баллы"));
    heading(W("Оценка"));
    heading(W("Преподаватель"));
    page.push_back("</TR>");
    page.push_back("<TR ALIGN=center>");
    for (const std::string& value : program.form4.vsource) page.push_back("<TD>" + EscapeMarkup(value) + "</TD>");
    page.push_back("</TR>");
    page.push_back("</TABLE>");
}

std::string StatementText(const ResultsScreen& form4) {
    std::string text;
    for (const std::string& line : form4.vedomostoutput) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void SaveStatementClick(ResultsContext& program) {
    const auto file = program.platform.AskSaveFile("(Htm Files *.htm)|*.htm", "htm");
    if (!file || file->empty()) return;
    try {
        WriteFileReplacing(*file, StatementText(program.form4));
    } catch (const std::exception& error) {
        program.platform.ShowFileError(*file, error.what());
        return;
    }
    program.platform.ShowMessage(W("Ведомость успешно создана!"), MessageIcon::Information, MessageButtons::Ok);
}

}  // namespace quizora

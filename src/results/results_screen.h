#pragma once

#include <string>
#include <vector>

#include "package/cp1251_literal.h"
#include "testing/attempt.h"

namespace quizora {

// The results window Form4: its fields, hidden lists and what its controls
// show. Texts are Windows-1251.
struct ResultsScreen {
    bool visible = false;
    bool ProtocolViewEnabled = false;
    std::string AutoSaveDir;
    std::string ReportFormat;  // [Questions] "Format"
    bool SaveAnswers = false;  // [Questions] "Answers" is "da": automatic saving adds the attempt file
    // The protocol list shows the attempt's Report.
    int reportSelection = -1;
    std::vector<std::string> TrueAns;
    std::vector<std::string> TextTrueOtvet;
    std::vector<std::string> vsource;         // the statement row, one value per line
    std::vector<std::string> vedomostoutput;  // the statement text, one line per entry

    // Page "Оценка"
    std::string Label2 = W("Оценка за тест =");
    std::string ocenka;
    bool passed = false;  // ocenka green instead of red
    std::string fio;
    std::string group;
    std::string Label3;
    std::string porog = W("ПОРОГ");
    std::string res = W("РЕЗУЛЬТАТ:");
};

// The correct-answer viewer Form7: its three boxes.
struct AnswerViewerScreen {
    std::vector<std::string> vopros;
    std::vector<std::string> otvet;
    std::string obver;
    bool obverEnabled = true;
};

}  // namespace quizora

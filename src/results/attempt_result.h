#pragma once

#include <string>
#include <vector>

#include "package/cp1251_literal.h"

namespace quizora {

// The graded attempt as the results window shows it, and the statement made
// of it. Texts are Windows-1251.
struct AttemptResult {
    bool shown = false;  // the results window is on screen
    std::string markLine = W("Оценка за тест =");
    std::string mark;
    bool passed = false;  // the mark shows green instead of red
    std::string studentLine;  // "Ф.И.О = ..."
    std::string groupLine;
    std::string percentLine;
    std::string threshold = W("ПОРОГ");
    std::string verdict = W("РЕЗУЛЬТАТ:");
    int protocolCursor = -1;                  // the protocol list's selected line
    std::vector<std::string> statementRow;    // one value per column
    std::vector<std::string> statementPage;   // the statement's text, one line per entry
};

// The right answer of the question a protocol line opened, as the answer
// viewer shows it.
struct RightAnswer {
    std::vector<std::string> variantNumbers;  // "TrueOtvet"'s numbers
    std::vector<std::string> answer;          // the right variants' texts
    std::vector<std::string> questionText;
    std::string explanation;
    bool explanationGiven = true;
};

}  // namespace quizora

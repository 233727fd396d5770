#pragma once

#include <string>
#include <vector>

#include "package/cp1251_literal.h"

namespace quizora {

// Where the student gives the answer to the question shown.
enum class AnswerArea { CheckList, Typed, Ordering };

// The answer control that should take the keyboard focus once the question
// is on screen.
enum class AnswerFocus { None, CheckList, Typed, OrderList };

// The question as the testing window shows it: its number, the text, the
// variants to tick and where the answer goes. Texts are Windows-1251.
struct ShownQuestion {
    std::string number = "0";        // "Вопрос №" n
    std::string count = "0";         // "из" N
    std::vector<std::string> text;   // the lines of the question text
    std::vector<std::string> variants;  // the check list's variants, in the definition's order
    AnswerArea area = AnswerArea::CheckList;
    int variantCursor = -1;  // the check list's selected variant
    int orderCursor = -1;    // the ordering list's selected entry: the one the arrows move
    // A one-shot request, honoured and cleared when the window shows the question.
    AnswerFocus focusRequest = AnswerFocus::None;
};

// The answer the student is giving to the question shown, as the testing
// window passes it on: ticks, the typed text, the order of the entries.
struct GivenAnswer {
    std::vector<bool> ticked;        // one per variant of the check list
    std::string typed;
    std::vector<std::string> order;  // the ordering list, top to bottom
};

// The time display at the top right of the testing window.
struct TimeDisplay {
    bool visible = false;
    std::string caption = W("Время до окончания =");
    std::string text;  // "mm : ss"
};

}  // namespace quizora

#pragma once

#include <string>
#include <vector>

#include "package/cp1251_literal.h"

namespace quizora {

// The font a test sets for the question text, the answer controls and the
// protocol list ([Questions] "Font" and its companions).
struct FontSettings {
    bool enabled = false;  // a non-empty "Font" switches all font settings on
    std::string name;
    int size = 0;          // points
    int color = 0;         // 0x00BBGGRR
    bool bold = false, italic = false, underline = false;
};

// Which answer area of the testing window is visible.
enum class AnswerArea { CheckList /*vybor*/, Typed /*keyboard*/, Ordering /*posl*/ };

// A control of the testing window that should take the keyboard focus.
enum class TestingFocus { None, Varianty, Otvet, List };

// What the controls of the testing window Form3 show. Texts are
// Windows-1251. The window keeps `variants[].checked`, `otvet`, the order
// of `list` and the selections current as the student works.
struct TestingScreen {
    bool visible = false;
    std::string caption = "Quizora";
    std::string NumberNow = "0";
    std::string AllNumber = "0";
    std::vector<std::string> vopros;  // the lines of the question text

    struct Variant {
        std::string text;
        bool checked = false;
    };
    std::vector<Variant> Varianty;
    int variantySelection = -1;
    std::string otvet;
    std::vector<std::string> list;  // the ordering list, top to bottom
    int listSelection = -1;
    AnswerArea area = AnswerArea::CheckList;

    bool backVisible = false;

    bool timeVisible = false;  // Label3 and ttt
    std::string Label3 = W("Время до окончания =");
    std::string ttt;
    // Timer and Timerv run as the attempt's limits say.

    FontSettings font;
    // A one-shot request, honoured and cleared when the window applies the screen.
    TestingFocus focusRequest = TestingFocus::None;

    // The media area shows the media context's MediaScreen.
};

}  // namespace quizora

#pragma once

#include <string>

namespace quizora {

// The font a test sets for the question text, the answer controls and the
// protocol list ([Questions] "Font" and its companions).
struct FontSettings {
    bool enabled = false;  // a non-empty "Font" switches all font settings on
    std::string name;
    int size = 0;          // points
    int color = 0;         // 0x00BBGGRR
    bool bold = false, italic = false, underline = false;

    bool operator==(const FontSettings&) const = default;
};

}  // namespace quizora

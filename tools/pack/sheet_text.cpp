#include "sheet_text.h"

namespace quizora::pack {

std::string CsvText(std::string text, char separator) {
    // Text from a student or a test must never run as a formula, even one
    // that looks like a number ("-A1", "+$E3").
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        text.insert(0, "'");
    const char special[] = {separator, '"', '\r', '\n', '\0'};
    if (text.find_first_of(special) == std::string::npos && (text.empty() || (text.front() != ' ' && text.back() != ' ')))
        return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace quizora::pack

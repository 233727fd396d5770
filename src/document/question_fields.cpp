/*
 * Converts between the stored strings of a question and the forms an editor works with: line
 * breaks in its text, ticked variants and ordered entries. The functions share no state.
 */
#include "document/question_fields.h"

namespace quizora::document {

std::string EditableQuestionText(std::string_view stored, bool version3) {
    std::string text(stored);
    if (version3) {
        for (char& c : text) {
            if (c == '#') c = '\n';
        }
    }
    return text;
}

std::string StoredQuestionText(std::string_view edited, bool version3) {
    std::string text;
    text.reserve(edited.size());
    for (const char c : edited) {
        // Dropping CR makes CR LF a single break: "a\r\nb" is stored as "a#b" with version "3" and
        // as "a b" without.
        if (c == '\r') continue;
        text += c == '\n' ? (version3 ? '#' : ' ') : c;
    }
    return text;
}

std::string RightNumbersText(const std::vector<Variant>& variants) {
    std::string text;
    for (std::size_t i = 0; i < variants.size(); ++i) {
        if (!variants[i].right) continue;
        if (!text.empty()) text += ',';
        // Numbers count from 1: with the first and third of three variants ticked the result is
        // "1,3", with none it is empty.
        text += std::to_string(i + 1);
    }
    return text;
}

std::string OrderText(const std::vector<Variant>& variants) {
    std::string text;
    for (const auto& variant : variants) text += variant.text + '#';
    return text;
}

std::vector<std::string> SplitOrder(std::string_view str) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    // "a#b#" and "a#b" both give two entries, but "a##b" gives three, the middle one empty.
    while (start < str.size()) {
        const std::size_t hash = str.find('#', start);
        if (hash == std::string_view::npos) {
            entries.emplace_back(str.substr(start));
            break;
        }
        entries.emplace_back(str.substr(start, hash - start));
        start = hash + 1;
    }
    return entries;
}

}  // namespace quizora::document

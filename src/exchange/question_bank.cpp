/*
 * Builds message text and short names from question data: losses are grouped into lines by label,
 * a category path is cut down to one theme, and a number, title and line become a label. The
 * functions are independent and share no state.
 */
#include "exchange/question_bank.h"

#include <algorithm>

namespace quizora::exchange {

std::vector<std::string> LossLines(const std::vector<Loss>& unordered) {
    std::vector<Loss> losses = unordered;
    // The sort is stable, so losses with the same number keep the order they were reported in.
    std::stable_sort(losses.begin(), losses.end(), [](const Loss& a, const Loss& b) { return a.number < b.number; });
    std::vector<std::string> order;
    std::vector<std::string> lines;
    for (const auto& loss : losses) {
        const auto at = std::find(order.begin(), order.end(), loss.question);
        // Losses with an empty label are never merged; their empty entry still goes into `order`,
        // so that an index there also fits `lines`.
        if (at == order.end() || loss.question.empty()) {
            order.push_back(loss.question);
            lines.push_back(loss.question.empty() ? loss.what : loss.question + ": " + loss.what);
        } else {
            lines[static_cast<std::size_t>(at - order.begin())] += "; " + loss.what;
        }
    }
    return lines;
}

std::string CategoryTheme(const std::string& path) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < path.size(); ++i) {
        // "a//b/c" gives the parts "a/b" and "c".
        if (path[i] != '/') {
            parts.back() += path[i];
        } else if (i + 1 < path.size() && path[i + 1] == '/') {
            parts.back() += '/';
            ++i;
        } else {
            parts.emplace_back();
        }
    }
    // Blank parts at the end are passed over: "a/b/ " gives "b", and a path of blanks gives an
    // empty string.
    while (!parts.empty()) {
        std::string part = parts.back();
        const auto begin = part.find_first_not_of(" \t");
        const auto end = part.find_last_not_of(" \t");
        part = begin == std::string::npos ? std::string() : part.substr(begin, end - begin + 1);
        if (!part.empty()) return part;
        parts.pop_back();
    }
    return {};
}

std::string QuestionLabel(int number, const std::string& name, int line) {
    std::string label = "вопрос " + std::to_string(number);
    if (!name.empty()) label += " «" + name + "»";
    if (line > 0) label += " (строка " + std::to_string(line) + ")";
    return label;
}

bool IsTrueFalse(const BankQuestion& question) {
    return question.mode == AnswerMode::Choice && question.singleAnswer && question.answers.size() == 2 &&
           question.answers[0].text == TrueVariant && question.answers[1].text == FalseVariant;
}

}  // namespace quizora::exchange

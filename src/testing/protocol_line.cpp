/*
 * Builds the text that records one question's result, files it in the report with the question
 * number as its tag, and reads that number back out of the text. The reader depends on the exact
 * blanks the builder writes around the number.
 */
#include "testing/protocol_line.h"

#include <algorithm>

#include "package/cp1251_literal.h"
#include "package/numbers.h"
#include "testing/attempt.h"

namespace quizora {

std::string ProtocolLine(int number, bool right, std::string_view percent, std::string_view points) {
    static constexpr auto Head = W("Вопрос № ");
    static constexpr auto Right = W(" = верно ( ");
    static constexpr auto Wrong = W(" = неверно ( ");
    std::string line(Head.view());
    line += std::to_string(number);
    line += right ? Right.view() : Wrong.view();
    line += percent;
    line += "% ) [";
    line += points;
    line += "]";
    return line;
}

void WriteProtocolLine(std::vector<ReportLine>& report, int number, std::string text) {
    // Matched by tag, not by text, so a question answered again after Back keeps its place in the
    // list.
    const auto found =
        std::find_if(report.begin(), report.end(), [&](const ReportLine& line) { return line.tag == number; });
    if (found != report.end()) {
        found->text = std::move(text);
    } else {
        report.push_back({number, std::move(text)});
    }
}

std::optional<int> ProtocolQuestionNumber(std::string_view line) {
    // "№" is one byte in Windows-1251; the number starts after its blank and
    // ends before the blank in front of "=".
    static constexpr auto NumberSign = W("№");
    const auto sign = line.find(NumberSign.view());
    const auto equals = line.find('=');
    // In "Вопрос № 12 = верно" the sign is at 7 and "=" at 12, so 2 characters are read from 9. A
    // smaller distance than 3 would make the unsigned length wrap round.
    if (sign == std::string_view::npos || equals == std::string_view::npos || equals < sign + 3) return std::nullopt;
    return TryParseNumber(line.substr(sign + 2, equals - sign - 3));
}

}  // namespace quizora

#include "testing/protocol_line.h"

#include <algorithm>

#include "package/cp1251_literal.h"
#include "package/numbers.h"
#include "testing/attempt.h"

namespace quizora {
namespace {

// The text between the first `open` and the first `close` mark, or nothing
// when a mark is missing or the two stand the wrong way round.
std::optional<std::string_view> Between(std::string_view line, std::string_view open, std::string_view close) {
    const auto first = line.find(open);
    const auto last = line.find(close);
    if (first == std::string_view::npos || last == std::string_view::npos) return std::nullopt;
    const auto start = first + open.size();
    if (last < start) return std::string_view();
    return line.substr(start, last - start);
}

}  // namespace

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
    if (sign == std::string_view::npos || equals == std::string_view::npos || equals < sign + 3) return std::nullopt;
    return TryParseNumber(line.substr(sign + 2, equals - sign - 3));
}

std::optional<int> ProtocolPercent(std::string_view line) {
    const auto inside = Between(line, "(", ")");
    if (!inside || inside->size() < 2) return std::nullopt;
    return TryParseNumber(inside->substr(0, inside->size() - 2));
}

std::optional<int> ProtocolPoints(std::string_view line) {
    const auto inside = Between(line, "[", "]");
    if (!inside) return std::nullopt;
    return TryParseNumber(*inside);
}

bool ProtocolLineIsRight(std::string_view line) {
    static constexpr auto RightMark = W(" верно");
    return line.find(RightMark.view()) != std::string_view::npos;
}

}  // namespace quizora

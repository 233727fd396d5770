#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quizora {

struct ReportLine;

// The protocol line of one answered question, the one record of its result:
// "Вопрос № n = верно ( p% ) [b]" (or " = неверно ( "). The student reads
// it; the answer viewer reads back only its number. The numbers themselves
// live in the attempt's outcomes.
std::string ProtocolLine(int number, bool right, std::string_view percent, std::string_view points);

// Replaces the text of the line tagged `number` in place, or appends a new
// line with that tag when there is none.
void WriteProtocolLine(std::vector<ReportLine>& report, int number, std::string text);

// The question number: the text after the first "№" and its blank, up to
// the blank before the first "=". Nothing when either mark is missing or
// the text is no number.
std::optional<int> ProtocolQuestionNumber(std::string_view line);

}  // namespace quizora

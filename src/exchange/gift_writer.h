#pragma once

#include <string>
#include <vector>

#include "exchange/question_bank.h"

namespace quizora::exchange {

// The bank as GIFT text (UTF-8). GIFT has no ordering questions, no points
// and no files: such questions are left out and such parts dropped, each
// named in `losses`.
std::string WriteGift(const QuestionBank& bank, std::vector<Loss>& losses);

// A text with GIFT's special characters escaped and line ends as "\n".
std::string EscapeGift(std::string_view text);

}  // namespace quizora::exchange

#pragma once

#include <string_view>

#include "exchange/question_bank.h"

namespace quizora::exchange {

// Reads an Aiken text (UTF-8): the question on one line or more, its
// variants as "A) text" or "A. text", then "ANSWER: X". Blank lines between
// questions are optional. A question without its "ANSWER:" line, or whose
// answer names no variant, is skipped with a loss.
QuestionBank ReadAiken(std::string_view text);

// True when some line is an "ANSWER: X" line after a variant line.
bool LooksLikeAiken(std::string_view text);

}  // namespace quizora::exchange

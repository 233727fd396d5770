#pragma once

#include <string_view>

#include "exchange/question_bank.h"

namespace quizora::exchange {

// Reads a GIFT text (UTF-8). Questions are separated by blank lines; lines
// that start with "//" are comments. A question is
//   [::title::] [[format]] text { answers } [text after the blank]
// with "\~ \= \# \{ \} \: \\" escapes and "\n" for a line break, and
// "$CATEGORY: path" sets the category of the questions after it. Kinds that
// have no answer mode here (essay, numerical, matching, description) and
// questions that cannot be parsed are skipped, each named in a loss.
QuestionBank ReadGift(std::string_view text);

// True when the text looks like GIFT: a "::title::", a "$CATEGORY:" line or
// an answer block in braces.
bool LooksLikeGift(std::string_view text);

}  // namespace quizora::exchange

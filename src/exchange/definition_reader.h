#pragma once

#include <functional>
#include <optional>
#include <string>

#include "exchange/question_bank.h"

namespace quizora {
class IniFile;
}

// Reads a definition's questions into a question bank for export, the way
// the player reads them: keys that are absent take what the player would
// take (the question before's media, theme, typed answer and order).
namespace quizora::exchange {

// The bytes of a media item by its name as the definition spells it, or
// nothing when there is none.
using MediaSource = std::function<std::optional<std::string>(const std::string& name)>;

QuestionBank ReadDefinitionBank(const IniFile& definition, const MediaSource& media);

}  // namespace quizora::exchange

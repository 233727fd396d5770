#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quizora::exchange {

// UTF-8 text as it will stand in a definition: every character that
// Windows-1251 cannot hold (and every malformed byte) becomes "?". The
// result is UTF-8 again; `lost` receives each replaced character once, as
// «😀» (U+1F600).
std::string FitCodePage(std::string_view utf8, std::vector<std::string>& lost);

// The message for the characters FitCodePage replaced, or empty.
std::string LostCharactersMessage(const std::vector<std::string>& lost);

}  // namespace quizora::exchange

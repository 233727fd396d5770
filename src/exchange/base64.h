#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quizora::exchange {

// Standard base64 with padding, lines of 76 characters apart.
std::string EncodeBase64(std::string_view bytes);

// Decodes base64; blanks and line ends are skipped, the padding may be
// missing. Nothing when another character stands in it or the length cannot
// be whole bytes.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace quizora::exchange

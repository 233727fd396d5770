#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Whole numbers written as text, in the 32-bit signed range.
namespace quizora {

// "Number as text": leading blanks, an optional sign, then decimal digits,
// or hexadecimal digits after "$", "x", "X", "0x" or "0X". Anything else,
// the empty text included, is no number. Hexadecimal texts take the full
// 32 bits and wrap into the signed range ("$FFFFFFFF" is -1).
std::optional<std::int32_t> TryParseNumber(std::string_view text);

// As TryParseNumber, but a text that is not a number throws ConversionError.
std::int32_t ParseNumber(std::string_view text);

// The stricter rule of ReadInteger: a text of more than two characters that
// starts with "0x" or "0X", or a text that starts with "$", is hexadecimal
// (the full 32 bits, wrapping as above); anything else is decimal digits
// with an optional sign. No blanks, no "x" alone, no sign before "$".
std::optional<std::int32_t> TryParseIniInteger(std::string_view text);

// TryParseIniInteger, with `fallback` for a text that is not a number.
std::int32_t ParseIniInteger(std::string_view text, std::int32_t fallback);

}  // namespace quizora

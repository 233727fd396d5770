/*
 * Turns text into 32-bit signed integers under two rules. TryParseNumber and TryParseIniInteger
 * each strip their own prefixes and sign, then hand the rest to ParseDigits, which checks digits
 * and range. ParseNumber and ParseIniInteger wrap them, one throwing on failure and the other
 * returning a fallback.
 */
#include "package/numbers.h"

#include <string>

#include "package/quizora_error.h"

namespace quizora {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The digits from `pos` to the end (at least one). Hexadecimal takes the
// full 32 bits; two's complement arithmetic gives its wrap ("$FFFFFFFF" is
// -1) and the one negative decimal value without a positive twin.
std::optional<std::int32_t> ParseDigits(std::string_view text, std::size_t pos, bool hex, bool negative) {
    // Rejects a bare prefix or sign, such as "$" or "-".
    if (pos == text.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    // Negative decimals may reach 2147483648, one more than positive ones.
    const std::uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; pos < text.size(); ++pos) {
        const int digit = hex ? HexDigit(text[pos]) : (text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        // Testing after each digit keeps magnitude within 32 bits before the next multiplication,
        // so the 64-bit product cannot overflow however long the text is.
        if (magnitude > limit) return std::nullopt;
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Unsigned negation is defined for every value: "-2147483648" gives 0x80000000, which the cast
    // turns into the lowest integer.
    if (negative) bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

}  // namespace

std::optional<std::int32_t> TryParseNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    bool hex = false;
    // A sign may stand before the prefix here: "-$10" is -16 and "x1F" is 31.
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    return ParseDigits(text, pos, hex, negative);
}

std::int32_t ParseNumber(std::string_view text) {
    if (auto value = TryParseNumber(text)) return *value;
    throw ConversionError("\"" + std::string(text) + "\" не является целым числом");
}

std::optional<std::int32_t> TryParseIniInteger(std::string_view text) {
    // "0x" alone is too short for this branch, falls to the decimal rule and fails at the "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseDigits(text, 2, true, false);
    if (!text.empty() && text[0] == '$') return ParseDigits(text, 1, true, false);
    const bool hasSign = !text.empty() && (text[0] == '+' || text[0] == '-');
    return ParseDigits(text, hasSign ? 1 : 0, false, hasSign && text[0] == '-');
}

std::int32_t ParseIniInteger(std::string_view text, std::int32_t fallback) {
    return TryParseIniInteger(text).value_or(fallback);
}

}  // namespace quizora

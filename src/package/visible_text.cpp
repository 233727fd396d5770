/*
 * Prepares text from outside for showing. VisibleText goes through the bytes once, writes escapes
 * for control characters and for those that turn direction or break lines, and copies other bytes
 * unchanged, malformed UTF-8 included. BoundedText shortens a text at a character boundary.
 */
#include "package/visible_text.h"

namespace quizora {
namespace {

constexpr char Hex[] = "0123456789abcdef";

// Writes the highest digit first: 0x1B with two digits is shifted by 4, then by 0, and gives "1b".
void AppendEscape(std::string& out, const char* prefix, unsigned code, int digits) {
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += Hex[(code >> shift) & 15];
}

// The code point of a three-byte character that turns the direction of
// text or breaks a line, or 0.
unsigned DirectionOrSeparator(unsigned char b0, unsigned char b1, unsigned char b2) {
    if (b0 != 0xE2) return 0;
    // E2 80 AE gives 0x2000 | 0 | 0x2E = 0x202E, the right-to-left override. The mask drops the
    // top bits of b1, so the return below checks its range as well.
    const unsigned code = 0x2000u | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    const bool turns = code == 0x200E || code == 0x200F || (code >= 0x2028 && code <= 0x202E) ||
                       (code >= 0x2066 && code <= 0x2069);
    return b1 >= 0x80 && b1 <= 0x81 && turns ? code : 0;
}

}  // namespace

std::string VisibleText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const auto next = [&](std::size_t k) -> unsigned char {
            // Past the end this gives 0, which completes none of the sequences below, so a
            // character broken off there is copied as it is.
            return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
        };
        if (byte < 0x20 || byte == 0x7F) {
            AppendEscape(out, "\\x", byte, 2);
        } else if (byte == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F) {
            // After C2 the second byte equals the code point: C2 9B is U+009B.
            AppendEscape(out, "\\u", next(1), 4);
            ++i;
        } else if (byte == 0xD8 && next(1) == 0x9C) {  // U+061C, the Arabic letter mark
            AppendEscape(out, "\\u", 0x061C, 4);
            ++i;
        } else if (const unsigned code = DirectionOrSeparator(byte, next(1), next(2))) {
            AppendEscape(out, "\\u", code, 4);
            i += 2;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

std::string BoundedText(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes) return std::string(utf8);
    // The text is longer than maxBytes, so utf8[end] exists. "аб" has 4 bytes; with a bound of 3
    // the byte at 3 continues "б", so the cut moves back to 2 and "а…" is left.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    return std::string(utf8.substr(0, end)) + "…";
}

}  // namespace quizora

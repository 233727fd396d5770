#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows-1251 text. Inside the core every text is a std::string holding
// Windows-1251 bytes; these helpers convert at the edges and implement the
// byte rules (upper-casing, trimming) that parsing and comparing rely on.
namespace quizora::cp1251 {

// Unicode code point of one Windows-1251 byte. The one unassigned byte 0x98
// maps to U+0098 so that every byte survives a round trip.
char32_t ToCodePoint(unsigned char byte);

// The Windows-1251 byte of a code point, or nothing when the code page
// cannot hold it.
std::optional<unsigned char> FromCodePoint(char32_t codePoint);

std::string ToUtf8(std::string_view text);

// Converts UTF-8 to Windows-1251; characters the code page cannot hold (and
// malformed sequences) become "?".
std::string FromUtf8(std::string_view utf8);

// As FromUtf8, but returns nothing when a character cannot be held or the
// input is not valid UTF-8.
std::optional<std::string> FromUtf8Strict(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Appends the UTF-8 form of a code point (up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

// Upper case by Windows-1251 rules: Latin letters and every Cyrillic letter
// of the code page; all other bytes stay as they are.
unsigned char UpperByte(unsigned char byte);
std::string UpperCase(std::string_view text);

// Equality after upper-casing both sides by Windows-1251 rules.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Removes leading and trailing bytes with codes 0 to 32. Inline: the
// definition parser trims every line, key and value with it.
inline std::string_view TrimView(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return text.substr(begin, end - begin);
}
std::string Trim(std::string_view text);

}  // namespace quizora::cp1251

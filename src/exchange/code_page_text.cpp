#include "exchange/code_page_text.h"

#include <algorithm>
#include <cstdio>

#include "exchange/html_text.h"
#include "package/cp1251.h"

namespace quizora::exchange {
namespace {

// A message names this many characters and then says "и другие": a text of
// a million foreign characters costs neither a look-up per character over
// all of them nor a message of a million names.
constexpr std::size_t MostNamedCharacters = 8;
constexpr std::string_view OtherCharacters = "и другие";

// The code point at `at` and its length in bytes; a malformed sequence is
// one byte of U+FFFD.
char32_t DecodeAt(std::string_view text, std::size_t at, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    length = 1;
    if (lead < 0x80) return lead;
    std::size_t count = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (count == 0 || at + count > text.size() || !cp1251::IsValidUtf8(text.substr(at, count))) return U'\uFFFD';
    char32_t codePoint = lead & (0x7F >> count);
    for (std::size_t k = 1; k < count; ++k) codePoint = codePoint << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    length = count;
    return codePoint;
}

// Whether Windows-1251 holds a code point. Text is mostly Cyrillic and
// punctuation: those code points are looked up in a table made once.
bool CodePageHolds(char32_t codePoint) {
    constexpr char32_t TableSize = 0x2200;  // past "№" (U+2116) and "™" (U+2122)
    static const std::vector<bool> held = [] {
        std::vector<bool> table(TableSize);
        for (char32_t c = 0; c < TableSize; ++c) table[c] = cp1251::FromCodePoint(c).has_value();
        return table;
    }();
    return codePoint < TableSize ? held[codePoint] : cp1251::FromCodePoint(codePoint).has_value();
}

}  // namespace

std::string FitCodePage(std::string_view utf8, std::vector<std::string>& lost) {
    std::string fitted;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        const char32_t codePoint = DecodeAt(utf8, i, length);
        if (codePoint != U'\uFFFD' && CodePageHolds(codePoint)) {
            fitted.append(utf8.substr(i, length));
        } else {
            std::string shown;
            if (codePoint != U'\uFFFD') cp1251::AppendUtf8(shown, codePoint);
            char number[16];
            std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
            const std::string described =
                codePoint == U'\uFFFD' ? "байт не UTF-8" : "«" + shown + "» (" + number + ")";
            const bool named = std::find(lost.begin(), lost.end(), described) != lost.end();
            if (!named && lost.size() < MostNamedCharacters) lost.push_back(described);
            else if (!named && lost.size() == MostNamedCharacters) lost.emplace_back(OtherCharacters);
            fitted += '?';
        }
        i += length;
    }
    return fitted;
}

std::string LostCharactersMessage(const std::vector<std::string>& lost) {
    if (lost.empty()) return {};
    std::string message = lost.size() == 1 ? "символ " : "символы ";
    for (std::size_t i = 0; i < lost.size(); ++i)
        message += (i == 0 ? "" : lost[i] == OtherCharacters ? " " : ", ") + lost[i];
    return message + (lost.size() == 1 ? " не входит" : " не входят") +
           " в кодировку Windows-1251 и " + (lost.size() == 1 ? "заменён" : "заменены") + " на «?»";
}

}  // namespace quizora::exchange

/*
 * Converts between the core's Windows-1251 bytes and UTF-8 by way of Unicode code points, and
 * folds case with a 256-byte table built at compile time. Outgoing text runs through ToCodePoint
 * and AppendUtf8, incoming text through DecodeUtf8 and FromCodePoint, where FromUtf8 replaces what
 * fails and FromUtf8Strict gives up. DecodeUtf8 moves its position on every path, which is what
 * ends the loops of its callers. Comparison needs no decoding because one byte is one character.
 */
#include "package/cp1251.h"

#include <array>
#include <cstdint>

#include "package/cp1251_table.h"

namespace quizora::cp1251 {
namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable() {
    std::array<unsigned char, 256> table{};
    // Starting from the identity leaves digits, punctuation and capitals unchanged.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 32);
    for (int c = 0xE0; c <= 0xFF; ++c) table[c] = static_cast<unsigned char>(c - 32);  // а-я
    // Letters of the code page outside the two contiguous alphabets:
    // ё, ђ ѓ љ њ ќ ћ џ (Serbian, Macedonian), ў (Belarusian), і ї є ґ
    // (Ukrainian), ј ѕ (Serbian, Macedonian).
    constexpr std::array<std::pair<int, int>, 15> pairs = {{
        {0xB8, 0xA8}, {0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C},
        {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F}, {0xA2, 0xA1}, {0xB3, 0xB2},
        {0xBF, 0xAF}, {0xBA, 0xAA}, {0xB4, 0xA5}, {0xBC, 0xA3}, {0xBE, 0xBD},
    }};
    // ё moves by 16 (0xB8 to 0xA8) and ґ by 15 (0xB4 to 0xA5), so these letters cannot use the
    // fixed step of 32.
    for (auto [lower, upper] : pairs) table[lower] = static_cast<unsigned char>(upper);
    return table;
}

constexpr std::array<unsigned char, 256> UpperTable = MakeUpperTable();


// Decodes one UTF-8 sequence at text[pos]; advances pos. Returns nothing for
// a malformed sequence (pos then moves past one byte).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos) {
    // The caller must keep pos < text.size(). The bytes D0 B0 give 0x10, then (0x10 << 6) | 0x30 =
    // 0x430, the letter а.
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return std::nullopt;
    }
    // Checked before a continuation byte is read, so a sequence cut off by the end of the text
    // fails here.
    if (pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode: C0 80 decodes to 0, below the
    // two-byte minimum 0x80.
    if (cp < Minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return cp;
}

}  // namespace

char32_t ToCodePoint(unsigned char byte) {
    return byte < 0x80 ? byte : UpperHalf[byte - 0x80];
}

std::optional<unsigned char> FromCodePoint(char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
    // Bytes 0xC0 to 0xFF hold А to я in Unicode order, so 0x430 gives 0xE0; the scan below then
    // needs just the first 64 entries, where Ё and ё are found.
    if (codePoint >= 0x0410 && codePoint <= 0x044F)
        return static_cast<unsigned char>(codePoint - 0x0410 + 0xC0);
    for (std::size_t i = 0; i < 0x40; ++i) {
        if (UpperHalf[i] == codePoint) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

std::string ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text) AppendUtf8(out, ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = DecodeUtf8(utf8, pos);
        const auto byte = cp ? FromCodePoint(*cp) : std::nullopt;
        // A valid character that cannot be held gives one ?, whereas a cut-off sequence E2 82
        // gives two, one per byte.
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::optional<std::string> FromUtf8Strict(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto cp = DecodeUtf8(utf8, pos);
        if (!cp) return std::nullopt;
        const auto byte = FromCodePoint(*cp);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Well-formed text passes even when Windows-1251 lacks its characters, which
        // FromUtf8Strict refuses; empty text passes too.
        if (!DecodeUtf8(bytes, pos)) return false;
    }
    return true;
}

unsigned char UpperByte(unsigned char byte) { return UpperTable[byte]; }

std::string UpperCase(std::string_view text) {
    std::string out(text);
    // Without the cast, a signed char holding a Cyrillic byte would be a negative index.
    for (char& c : out) c = static_cast<char>(UpperTable[static_cast<unsigned char>(c)]);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperTable[static_cast<unsigned char>(a[i])] != UpperTable[static_cast<unsigned char>(b[i])])
            return false;
    }
    return true;
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// The inverse of DecodeUtf8: 0x430 becomes D0 B0.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace quizora::cp1251

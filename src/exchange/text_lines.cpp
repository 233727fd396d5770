/*
 * Normalises source text for the exchange code: decodes a file's bytes to UTF-8, then trims,
 * collapses, splits and joins its lines and counts line numbers. The blank-handling functions rest
 * on BlankAt, so they agree on what a blank is, including the two-byte no-break space.
 * NonEmptyLines passes its pieces through CollapseBlanks, and SourceTextAsUtf8 uses
 * FirstNonUtf8Line for its warning.
 */
#include "exchange/text_lines.h"

#include <algorithm>

#include "exchange/exchange_error.h"
#include "package/cp1251.h"
#include "package/text_encoding.h"

namespace quizora::exchange {
namespace {

constexpr std::string_view NoBreakSpace = "\xC2\xA0";

// Sets `length` to the bytes the blank takes, and leaves it alone when the result is false. `i`
// must be inside the text.
bool BlankAt(std::string_view text, std::size_t i, std::size_t& length) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        length = 1;
        return true;
    }
    // substr stops at the end of the text, so a lone last byte 0xC2 simply does not match.
    if (text.substr(i, 2) == NoBreakSpace) {
        length = 2;
        return true;
    }
    return false;
}

}  // namespace

std::string TrimBlanks(std::string_view text) {
    std::size_t begin = 0;
    std::size_t length = 0;
    while (begin < text.size() && BlankAt(text, begin, length)) begin += length;
    std::size_t end = text.size();
    while (end > begin) {
        // Going backwards, the two-byte blank has to be tested first, because its last byte 0xA0
        // is not a blank by itself.
        if (end - begin >= 2 && text.substr(end - 2, 2) == NoBreakSpace) {
            end -= 2;
        } else if (BlankAt(text, end - 1, length) && length == 1) {
            --end;
        } else {
            break;
        }
    }
    return std::string(text.substr(begin, end - begin));
}

std::string CollapseBlanks(std::string_view text) {
    std::string result;
    bool blank = false;
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (BlankAt(text, i, length)) {
            blank = true;
            i += length;
            continue;
        }
        // The space is written only once a non-blank byte follows, which drops blanks at both ends
        // without a separate trim: "  a \t b " gives "a b".
        if (blank && !result.empty()) result += ' ';
        blank = false;
        result += text[i++];
    }
    return result;
}

std::vector<std::string> NonEmptyLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With `<=` the loop also runs for an empty rest after a final LF; it ends because `end` is
    // then the size and `start` moves one past it.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line = CollapseBlanks(text.substr(start, end - start));
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string JoinedLine(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines) {
        if (!joined.empty()) joined += ' ';
        joined += line;
    }
    return joined;
}

int LineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

int FirstNonUtf8Line(std::string_view bytes) {
    std::size_t start = 0;
    int line = 1;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        // Cutting at LF cannot split a character, since the bytes of a multi-byte UTF-8 sequence
        // are all 0x80 or higher.
        if (!cp1251::IsValidUtf8(bytes.substr(start, end - start))) return line;
        start = end + 1;
        ++line;
    }
    return 0;
}

std::string SourceTextAsUtf8(std::string_view bytes, std::string& warning) {
    // Cleared first, so a warning left from an earlier file does not survive a clean read.
    warning.clear();
    const auto [encoding, markSize] = DetectTextEncoding(bytes);
    switch (encoding) {
        case TextEncoding::Utf32:
        case TextEncoding::NotText:
            throw ExchangeError("файл в кодировке UTF-32 или не текстовый; сохраните его как текст в UTF-8");
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian:
            return Utf16ToUtf8(bytes.substr(markSize), encoding);
        case TextEncoding::Utf8WithMark:
        case TextEncoding::SingleByte:
            bytes.remove_prefix(markSize);
            break;
    }
    // The whole text is either kept or converted: one invalid sequence makes all of it
    // Windows-1251, valid UTF-8 parts included.
    if (cp1251::IsValidUtf8(bytes)) return std::string(bytes);
    warning = "строка " + std::to_string(FirstNonUtf8Line(bytes)) +
              ": текст не в UTF-8; файл прочитан как Windows-1251";
    return cp1251::ToUtf8(bytes);
}

}  // namespace quizora::exchange

#include "definition_source.h"

#include <algorithm>
#include <optional>

#include "cli.h"
#include "package/cp1251.h"
#include "package/quizora_error.h"
#include "package/streams.h"
#include "platform/regular_file.h"

namespace quizora::pack {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeBom = "\xFF\xFE";
constexpr std::string_view Utf16BeBom = "\xFE\xFF";
constexpr std::string_view Utf32LeBom = std::string_view("\xFF\xFE\0\0", 4);
constexpr std::string_view Utf32BeBom = std::string_view("\0\0\xFE\xFF", 4);

bool HasHighByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

unsigned char Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

enum class Utf16Order { LittleEndian, BigEndian };

// Whether every four bytes hold one character of UTF-32 in this order:
// its two high bytes zero.
bool LooksLikeUtf32(std::string_view bytes, Utf16Order order) {
    if (bytes.empty() || bytes.size() % 4 != 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        const std::size_t high = order == Utf16Order::LittleEndian ? at + 2 : at;
        if (Byte(bytes, high) != 0 || Byte(bytes, high + 1) != 0) return false;
    }
    return true;
}

// A text without a byte-order mark that holds zero bytes is no Windows-1251
// or UTF-8 text. A definition's keys and brackets are Latin, so in UTF-16
// the zeros gather on one side of each pair of bytes, which tells the order.
std::optional<Utf16Order> GuessUtf16(std::string_view bytes) {
    std::size_t evenZeros = 0, oddZeros = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\0') ++(at % 2 == 0 ? evenZeros : oddZeros);
    }
    if (oddZeros > 4 * evenZeros) return Utf16Order::LittleEndian;
    if (evenZeros > 4 * oddZeros) return Utf16Order::BigEndian;
    return std::nullopt;
}

void AppendUtf8(char32_t c, std::string& utf8) {
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (c >> 18));
        utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// UTF-16 as UTF-8. A surrogate without its pair becomes U+FFFD, which
// Windows-1251 cannot hold, so the conversion after this names its line.
std::string Utf16ToUtf8(std::string_view bytes, Utf16Order order) {
    const auto unit = [&](std::size_t at) -> char32_t {
        return order == Utf16Order::LittleEndian ? Byte(bytes, at) | Byte(bytes, at + 1) << 8
                                                 : Byte(bytes, at) << 8 | Byte(bytes, at + 1);
    };
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t c = unit(at);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(c, utf8);
    }
    return utf8;
}

// UTF-8 as Windows-1251, line by line, so a character the code page
// cannot hold is named by its line.
std::string Utf8ToDefinitionText(std::string_view bytes, const std::filesystem::path& file) {
    std::string text;
    std::size_t lineStart = 0;
    int lineNumber = 1;
    while (lineStart <= bytes.size()) {
        std::size_t lineEnd = bytes.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = bytes.size();
        const auto converted = cp1251::FromUtf8Strict(bytes.substr(lineStart, lineEnd - lineStart));
        if (!converted)
            throw InputError(ShowPath(file) + ":" + std::to_string(lineNumber) +
                             ": символ, которого нет в кодировке Windows-1251");
        text += *converted;
        if (lineEnd < bytes.size()) text += '\n';
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    return text;
}

InputError UnreadableEncoding(const std::filesystem::path& file, std::string_view encoding) {
    return InputError(ShowPath(file) + ": файл записан в кодировке " + std::string(encoding) +
                      ", а определение читается только в Windows-1251, UTF-8 или UTF-16; сохраните его в UTF-8");
}

}  // namespace

std::string ReadDefinitionText(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = ReadRegularFile(file, LinkRule::Follow);
    } catch (const QuizoraError& error) {
        throw InputError(error.what());
    }
    const std::string_view view = bytes;
    if (view.starts_with(Utf32LeBom) || view.starts_with(Utf32BeBom)) throw UnreadableEncoding(file, "UTF-32");
    if (view.starts_with(Utf16LeBom))
        return Utf8ToDefinitionText(Utf16ToUtf8(view.substr(2), Utf16Order::LittleEndian), file);
    if (view.starts_with(Utf16BeBom))
        return Utf8ToDefinitionText(Utf16ToUtf8(view.substr(2), Utf16Order::BigEndian), file);
    if (view.starts_with(Utf8Bom)) {
        if (!cp1251::IsValidUtf8(view.substr(Utf8Bom.size())))
            throw InputError(ShowPath(file) + ": файл начинается с метки UTF-8, но не является текстом UTF-8");
        return Utf8ToDefinitionText(view.substr(Utf8Bom.size()), file);
    }
    if (view.find('\0') != std::string_view::npos) {
        if (LooksLikeUtf32(view, Utf16Order::LittleEndian) || LooksLikeUtf32(view, Utf16Order::BigEndian))
            throw UnreadableEncoding(file, "UTF-32");
        const auto order = GuessUtf16(view);
        if (!order)
            throw InputError(ShowPath(file) + ": в файле есть нулевые байты, и это не текст UTF-16: определение "
                                              "читается только в Windows-1251, UTF-8 или UTF-16; сохраните его в UTF-8");
        return Utf8ToDefinitionText(Utf16ToUtf8(view, *order), file);
    }
    if (HasHighByte(view) && cp1251::IsValidUtf8(view)) return Utf8ToDefinitionText(view, file);
    return bytes;  // Windows-1251 as it is
}

std::string ItemNameOf(const std::filesystem::path& file) {
    const std::string utf8 = ShowPath(file.filename());
    const auto name = cp1251::FromUtf8Strict(utf8);
    if (!name) throw InputError(ShowPath(file) + ": имя файла содержит символ, которого нет в кодировке Windows-1251");
    return *name;
}

std::string ShowItemName(const std::string& name) { return TerminalText(cp1251::ToUtf8(name)); }

}  // namespace quizora::pack

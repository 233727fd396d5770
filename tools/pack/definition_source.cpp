/*
 * Turns a definition file into Windows-1251 text, whatever supported encoding it was saved in, and
 * converts item names to and from that code page. ReadDefinitionText reads the bytes, has their
 * encoding detected and either returns them untouched or passes them as UTF-8 to one converter.
 * Failures to read, decode or convert end as an InputError that shows the path.
 */
#include "definition_source.h"

#include <algorithm>
#include <optional>

#include "cli.h"
#include "package/cp1251.h"
#include "package/quizora_error.h"
#include "package/streams.h"
#include "package/text_encoding.h"
#include "platform/regular_file.h"

namespace quizora::pack {
namespace {

// The cast matters where char is signed: byte 0xCF would compare as -49 and never exceed 127.
bool HasHighByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

// UTF-8 as Windows-1251, line by line, so a character the code page
// cannot hold is named by its line.
std::string Utf8ToDefinitionText(std::string_view bytes, const std::filesystem::path& file) {
    std::string text;
    std::size_t lineStart = 0;
    int lineNumber = 1;
    // With <= the last line is handled even when it is empty. For "a\nb" (3 bytes) the lines start
    // at 0 and 2, then lineStart becomes 4 and the loop ends.
    while (lineStart <= bytes.size()) {
        std::size_t lineEnd = bytes.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = bytes.size();
        const auto converted = cp1251::FromUtf8Strict(bytes.substr(lineStart, lineEnd - lineStart));
        if (!converted)
            throw InputError(ShowPath(file) + ":" + std::to_string(lineNumber) +
                             ": символ, которого нет в кодировке Windows-1251");
        text += *converted;
        // lineEnd equals the size only when no line feed was found, so a line feed at the end of
        // the file is neither lost nor added.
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
    const auto [encoding, markSize] = DetectTextEncoding(view);
    switch (encoding) {
        case TextEncoding::Utf32:
            throw UnreadableEncoding(file, "UTF-32");
        case TextEncoding::NotText:
            throw InputError(ShowPath(file) + ": в файле есть нулевые байты, и это не текст UTF-16: определение "
                                              "читается только в Windows-1251, UTF-8 или UTF-16; сохраните его в UTF-8");
        case TextEncoding::Utf16LittleEndian:
        case TextEncoding::Utf16BigEndian:
            // Going through UTF-8 lets UTF-16 files share the converter and its line numbers.
            return Utf8ToDefinitionText(Utf16ToUtf8(view.substr(markSize), encoding), file);
        case TextEncoding::Utf8WithMark:
            if (!cp1251::IsValidUtf8(view.substr(markSize)))
                throw InputError(ShowPath(file) + ": файл начинается с метки UTF-8, но не является текстом UTF-8");
            return Utf8ToDefinitionText(view.substr(markSize), file);
        case TextEncoding::SingleByte:
            break;
    }
    // Pure ASCII is the same in both encodings and needs no conversion. Windows-1251 Cyrillic
    // rarely passes as UTF-8: "Пр" is CF F0, and CF must be followed by a byte in 80..BF.
    if (HasHighByte(view) && cp1251::IsValidUtf8(view)) return Utf8ToDefinitionText(view, file);
    return bytes;  // Windows-1251 as it is
}

// Only the last path component becomes the name; the error shows the whole path.
std::string ItemNameOf(const std::filesystem::path& file) {
    const std::string utf8 = ShowPath(file.filename());
    const auto name = cp1251::FromUtf8Strict(utf8);
    if (!name) throw InputError(ShowPath(file) + ": имя файла содержит символ, которого нет в кодировке Windows-1251");
    return *name;
}

std::string ShowItemName(const std::string& name) { return TerminalText(cp1251::ToUtf8(name)); }

}  // namespace quizora::pack

#include "definition_source.h"

#include <algorithm>

#include "cli.h"
#include "package/cp1251.h"
#include "package/quizora_error.h"
#include "package/streams.h"
#include "platform/regular_file.h"

namespace quizora::pack {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool HasHighByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

}  // namespace

std::string ReadDefinitionText(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = ReadRegularFile(file, LinkRule::Follow);
    } catch (const QuizoraError& error) {
        throw InputError(error.what());
    }
    const bool bom = bytes.starts_with(Utf8Bom);
    if (bom) bytes.erase(0, Utf8Bom.size());
    if (!bom && !(HasHighByte(bytes) && cp1251::IsValidUtf8(bytes))) return bytes;  // Windows-1251 as it is
    if (!cp1251::IsValidUtf8(bytes))
        throw InputError(ShowPath(file) + ": файл начинается с метки UTF-8, но не является текстом UTF-8");

    std::string text;
    std::size_t lineStart = 0;
    int lineNumber = 1;
    while (lineStart <= bytes.size()) {
        std::size_t lineEnd = bytes.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = bytes.size();
        const std::string_view line(bytes.data() + lineStart, lineEnd - lineStart);
        const auto converted = cp1251::FromUtf8Strict(line);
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

std::string ItemNameOf(const std::filesystem::path& file) {
    const std::string utf8 = ShowPath(file.filename());
    const auto name = cp1251::FromUtf8Strict(utf8);
    if (!name) throw InputError(ShowPath(file) + ": имя файла содержит символ, которого нет в кодировке Windows-1251");
    return *name;
}

std::string ShowItemName(const std::string& name) { return TerminalText(cp1251::ToUtf8(name)); }

}  // namespace quizora::pack

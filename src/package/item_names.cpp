/*
 * Decides whether a package item can be stored as a plain file, and converts between test names
 * and definition item names. The checks run in order and the first that fails supplies the reason,
 * so later ones may rely on earlier ones, such as the name not being empty.
 */
#include "package/item_names.h"

#include <algorithm>

#include "package/cp1251.h"

namespace quizora {
namespace {

// The longest name a Linux file system takes, counted in UTF-8 bytes;
// Windows counts wide characters, never more.
constexpr std::size_t MaxNameBytes = 255;

// Windows-1251 assigns no character to 0x98.
bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == 0x98; }

}  // namespace

bool IsDeviceName(std::string_view stem) {
    while (!stem.empty() && (stem.back() == ' ' || stem.back() == '.')) stem.remove_suffix(1);
    const std::string upper = cp1251::UpperCase(stem);
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (upper == device) return true;
    // The size test comes first, so reading upper[3] stays in range: "com1" matches, "COM10" does
    // not.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) && upper[3] >= '0' &&
           upper[3] <= '9';
}

std::optional<std::string> ItemFileNameProblem(std::string_view name) {
    if (name.empty()) return "пустое имя";
    if (name == "." || name == "..") return "имя папки, а не файла";
    if (name.find_first_of("/\\") != std::string_view::npos) return "имя с путём";
    if (name.front() == '.') return "скрытое имя (начинается с точки)";
    for (const char c : name) {
        if (IsControlByte(static_cast<unsigned char>(c))) return "управляющий символ в имени";
        if (std::string_view(":*?\"<>|").find(c) != std::string_view::npos)
            return "символ, недопустимый в имени файла Windows";
    }
    // Only the part before the first dot counts, so "nul.tar.gz" is tested as "nul"; without a dot
    // the whole name is.
    if (IsDeviceName(name.substr(0, std::min(name.find('.'), name.size()))))
        return "имя устройства Windows";
    if (name.back() == ' ' || name.back() == '.') return "пробел или точка в конце имени";
    // Measured after conversion because Cyrillic letters take two bytes in UTF-8: 128 of them make
    // 256 and are refused.
    if (cp1251::ToUtf8(name).size() > MaxNameBytes) return "имя длиннее 255 байт";
    return std::nullopt;
}

std::string ItemFileNameKey(std::string_view name) { return cp1251::UpperCase(name); }

std::string DefinitionItemName(std::string_view testName) { return std::string(testName) + ".qz"; }

std::string TestNameOfItem(std::string_view definitionItemName) {
    // The size test keeps the unsigned subtraction from wrapping; "Test.qz" gives "Test", and
    // three characters or fewer give an empty name.
    return definitionItemName.size() > 3 ? std::string(definitionItemName.substr(0, definitionItemName.size() - 3))
                                         : std::string();
}

}  // namespace quizora

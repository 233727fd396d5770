#include <iostream>
#include <set>

#include "commands.h"
#include "definition_source.h"
#include "package/cp1251.h"
#include "package/crypt_mem_ini_file.h"
#include "package/rda_file.h"
#include "package/system_error_text.h"
#include "platform/file_names.h"

namespace quizora::pack {
namespace {

// A package item name reduced to a bare file name that stays inside the
// target folder: the part after the last "/" or "\", made safe as the
// player makes the names of saved reports (reserved characters and device
// names); a name that would be empty, "." or ".." gets a made-up one.
std::string BareName(const std::string& itemName) {
    const auto separator = itemName.find_last_of("/\\");
    return itemName.substr(separator == std::string::npos ? 0 : separator + 1);
}

std::string SafeFileName(const std::string& itemName, int index) {
    const std::string name = SafeFileNamePart(BareName(itemName));
    if (name.empty() || name == "." || name == "..") return "item-" + std::to_string(index);
    return name;
}

// The definition under the test's name (the item's name less its ending of
// three characters) with ".ini".
std::string DefinitionFileName(const std::string& itemName) {
    const std::string bare = BareName(itemName);
    const std::string stem = SafeFileNamePart(bare.size() > 3 ? bare.substr(0, bare.size() - 3) : std::string());
    return (stem.empty() || stem == "." || stem == ".." ? "definition" : stem) + ".ini";
}

}  // namespace

int ExtractCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << "Использование: quizora-pack extract ТЕСТ ПАПКА [--utf8]\n"
                     "\n"
                     "Записывает в ПАПКУ расшифрованное определение теста (в Windows-1251,\n"
                     "как оно хранится, или в UTF-8 с --utf8) и все файлы медиа.\n";
        return ExitOk;
    }
    const ParsedArgs parsed = ParseArgs(args, {{{"--utf8"}}});
    const bool utf8 = parsed.given[0];
    const Args& positional = parsed.positional;
    if (positional.size() != 2) throw UsageError("нужны файл теста и папка");
    TRDAFile package;
    LoadPackage(ArgPath(positional[0]), package);

    const auto folder = ArgPath(positional[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw InputError(ShowPath(folder) + ": не удаётся создать папку: " + ErrorCodeText(error));

    std::set<std::string> written;
    for (int i = 0; i < package.Count(); ++i) {
        TRDAFileItem& item = package.Items(i);
        std::string bytes(item.DataStream().View());
        std::string name = i == 0 ? DefinitionFileName(item.Name) : SafeFileName(item.Name, i);
        if (i == 0) {
            TCryptMemIniFile::Unscramble(bytes.data(), bytes.size());
            if (utf8) bytes = cp1251::ToUtf8(bytes);
        }
        while (!written.insert(cp1251::UpperCase(name)).second) name = std::to_string(i) + "-" + name;
        const auto target = folder / ArgPath(cp1251::ToUtf8(name));
        WriteFileAtomically(target, bytes);
        std::cout << TerminalText(ShowPath(target)) << '\n';
    }
    return ExitOk;
}

}  // namespace quizora::pack

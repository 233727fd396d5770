#include <iostream>
#include <set>

#include "commands.h"
#include "definition_source.h"
#include "package/cp1251.h"
#include "package/crypt_mem_ini_file.h"
#include "package/rda_file.h"

namespace quizora::pack {
namespace {

// A package item name reduced to a bare file name that stays inside the
// target folder: the part after the last "/" or "\", with control and
// reserved characters replaced; a name that would be empty, "." or ".." gets
// a made-up one.
std::string SafeFileName(const std::string& itemName, int index) {
    std::string name = itemName.substr(itemName.find_last_of("/\\") == std::string::npos
                                           ? 0
                                           : itemName.find_last_of("/\\") + 1);
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) c = '_';
    }
    if (name.empty() || name == "." || name == "..") name = "item-" + std::to_string(index);
    return name;
}

std::string DefinitionFileName(const std::string& itemName) {
    const std::string bare = SafeFileName(itemName, 0);
    const std::string stem = bare.size() > 3 ? bare.substr(0, bare.size() - 3) : std::string();
    return (stem.empty() ? "definition" : stem) + ".ini";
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
    if (error) throw InputError(ShowPath(folder) + ": не удаётся создать папку: " + error.message());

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
        std::cout << ShowPath(target) << '\n';
    }
    return ExitOk;
}

}  // namespace quizora::pack

/*
 * Writes a starter definition for a named test. The name is checked first, because it goes into
 * the template and, without -o, also forms the file name. An output that already exists is refused
 * before the template is made, and the closing message goes to stderr.
 */
#include <iostream>

#include "commands.h"
#include "key_reference.h"
#include "package/cp1251.h"

namespace quizora::pack {
namespace {

constexpr const char* NewHelp =
    "Использование: quizora-pack new ИМЯ [-o ФАЙЛ]\n"
    "\n"
    "Записывает определение теста ИМЯ (в UTF-8), с которого удобно начать: все\n"
    "настройки [Questions] с пояснениями и точными значениями (ненужные - строками\n"
    "комментариев с «;») и по одному вопросу каждого вида ответа. Оно сразу\n"
    "проходит проверку и собирается в тест.\n"
    "\n"
    "  -o ФАЙЛ  куда записать (по умолчанию ИМЯ.ini в текущей папке); существующий\n"
    "           файл не заменяется\n";

}  // namespace

int NewCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << NewHelp;
        return ExitOk;
    }
    const ParsedArgs parsed = ParseArgs(args, {{{"-o", "--output"}, true}});
    if (parsed.positional.empty()) throw UsageError("не указано имя теста");
    if (parsed.positional.size() > 1) throw UsageError("лишний параметр " + parsed.positional[1]);
    const std::string& name = parsed.positional[0];
    // These characters are refused on every system, also where the file system would allow some of
    // them, and even when -o gives another file name.
    if (name.empty() || name.find_first_of("\\/:*?\"<>|") != std::string::npos)
        throw UsageError("имя теста становится именем файла и не может содержать \\ / : * ? \" < > |");
    // Only the success of the conversion matters; the converted text is dropped and the name stays
    // UTF-8.
    if (!cp1251::FromUtf8Strict(name)) throw UsageError("в имени теста есть символ, которого нет в кодировке Windows-1251");
    const std::filesystem::path output = parsed.paths[0].empty() ? ArgPath(name + ".ini") : parsed.paths[0];
    std::error_code error;
    // This overload does not throw: if the path cannot be examined it returns false, and the write
    // below is attempted.
    if (std::filesystem::exists(output, error)) throw InputError(ShowPath(output) + ": файл уже есть, он не заменяется");
    WriteFileAtomically(output, DefinitionTemplate(name));
    std::cerr << "quizora-pack: записано " << ShowPath(output) << "; проверка: quizora-pack check " << ShowPath(output)
              << '\n';
    return ExitOk;
}

}  // namespace quizora::pack

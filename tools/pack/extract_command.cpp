/*
 * Unpacks a built test into a new folder, as its definition text and media files. The work runs in
 * strict order: load the package, plan the unpacking, create the target folder, write the files,
 * print their paths. Errors from planning and writing are rethrown as InputError.
 */
#include <iostream>

#include "commands.h"
#include "package/cp1251.h"
#include "package/package_archive.h"
#include "package/system_error_text.h"
#include "package/unpack_plan.h"
#include "platform/file_names.h"
#include "platform/unpacked_package.h"

namespace quizora::pack {

int ExtractCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << "Использование: quizora-pack extract ТЕСТ ПАПКА [--utf8]\n"
                     "\n"
                     "Создаёт в ПАПКЕ новую папку с именем теста (если имя занято - с номером:\n"
                     "\"Физика (2)\") и записывает в неё расшифрованное определение теста (в\n"
                     "Windows-1251, как оно хранится, или в UTF-8 с --utf8) и все файлы медиа.\n"
                     "Существующие файлы не заменяются. Тест, элемент которого нельзя записать\n"
                     "отдельным файлом (скрытое или зарезервированное имя, путь, имена, которые\n"
                     "совпадают без учёта регистра), не распаковывается: все причины названы.\n";
        return ExitOk;
    }
    const ParsedArgs parsed = ParseArgs(args, {{{"--utf8"}}});
    const bool utf8 = parsed.given[0];
    const Args& positional = parsed.positional;
    if (positional.size() != 2) throw UsageError("нужны файл теста и папка");
    const auto test = ArgPath(positional[0]);
    PackageArchive package;
    LoadPackage(test, package);
    UnpackPlan plan;
    // Planning comes before anything touches the disk, so a test that cannot be unpacked does not
    // even create the target folder.
    try {
        plan = PlanUnpacking(package);
    } catch (const QuizoraError& error) {
        throw InputError(ShowPath(test) + ": тест не распакован: " + error.what());
    }
    // Only the definition text is converted; the other contents of the plan stay as they are.
    if (utf8) plan.definitionText = cp1251::ToUtf8(plan.definitionText);

    const auto folder = ArgPath(positional[1]);
    std::error_code error;
    // A folder that already exists is no error here; missing parent folders are created too.
    std::filesystem::create_directories(folder, error);
    if (error) throw InputError(ShowPath(folder) + ": не удаётся создать папку: " + ErrorCodeText(error));
    UnpackedPackage unpacked;
    try {
        unpacked = WriteUnpackedPackage(plan, folder);
    } catch (const QuizoraError& failure) {
        throw InputError(failure.what());
    }
    // Reached only after the writing has succeeded, so a failed run lists no files.
    for (const auto& file : unpacked.files) std::cout << TerminalText(ShowPath(file)) << '\n';
    return ExitOk;
}

}  // namespace quizora::pack

/*
 * Checks a test definition and reports the findings, reading it from a text file or from the
 * package at the end of a built test. The closing bytes of the file decide which it is. Each
 * branch supplies the definition text and a lookup that tells whether a medium exists, and both
 * hand them to CheckDefinition. The findings are then printed as lines or as JSON, and the exit
 * code follows from the number of errors.
 */
#include <algorithm>
#include <iostream>
#include <optional>

#include "commands.h"
#include "checker/definition_checker.h"
#include "findings_report.h"
#include "definition_source.h"
#include "terminal_text.h"
#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/quizora_error.h"
#include "package/package_archive.h"
#include "package/streams.h"

namespace quizora::pack {

using checker::CheckDefinition;
using checker::Finding;
using checker::Severity;
namespace {

constexpr const char* CheckHelp =
    "Использование: quizora-pack check ОПРЕДЕЛЕНИЕ [МЕДИА...] [--json]\n"
    "               quizora-pack check ТЕСТ [--json]\n"
    "\n"
    "Проверяет определение теста так, как его прочтёт плеер, и сообщает о каждой\n"
    "находке одной строкой:\n"
    "  ФАЙЛ:СТРОКА: ошибка|предупреждение: [Раздел] Ключ: пояснение\n"
    "Ошибка - тест не сработает так, как задумано (вопрос не засчитывается, тест не\n"
    "запускается, на вопрос нельзя ответить верно, медиа не показывается).\n"
    "Предупреждение - вероятно, задумано иначе (значение в другом регистре букв,\n"
    "ключ, который плеер не читает, значение, унаследованное от предыдущего вопроса).\n"
    "Предыдущие значения (KeyBoard, TypeOtvet, Media, Str) берутся в порядке вопросов\n"
    "в файле, как при показе теста без Random. Когда находок одного вида больше 100,\n"
    "показываются первые 100, а последняя строка говорит, сколько их ещё.\n"
    "\n"
    "ОПРЕДЕЛЕНИЕ - файл .ini в Windows-1251 или UTF-8, как для build. Имена в ключах\n"
    "Media сверяются с файлами МЕДИА (файлы или папки, как их получит build), а без\n"
    "них - с файлами, лежащими рядом с определением: в его папке и в её подпапках\n"
    "(без более глубоких).\n"
    "ТЕСТ - файл, в конце которого есть пакет (любой другой файл - определение):\n"
    "медиа ищутся в пакете так, как их ищет плеер, а СТРОКА - номер строки\n"
    "расшифрованного определения (как его записывает extract).\n"
    "\n"
    "  --json  вывести находки в формате JSON\n"
    "\n"
    "Коды выхода: 0 - ошибок нет (предупреждения возможны), 1 - есть ошибки или\n"
    "файл не читается, 2 - неверный вызов.\n";

void AddItemName(const std::filesystem::path& file, std::vector<std::string>& names) {
    // The exception is caught for one file at a time, so a single unusable name does not end the
    // listing of a folder.
    try {
        names.push_back(ItemNameOf(file));
    } catch (const InputError&) {
        // A name the code page cannot hold can never be a package item.
    }
}

// The package item names that `build` would make of the given media files
// and folders; without any, of the files beside the definition.
std::vector<std::string> MediaNames(const std::filesystem::path& definition, const Args& media) {
    std::vector<std::filesystem::path> places;
    for (const auto& arg : media) places.push_back(ArgPath(arg));
    const bool beside = places.empty();
    // A bare name such as test.ini has an empty parent path, which stands for the current folder
    // and must be spelled "." to be listed.
    if (beside) places.push_back(definition.parent_path().empty() ? "." : definition.parent_path());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Taken by value and by index because places can grow inside the loop, and a reference or
        // iterator into it would then dangle.
        const auto place = places[i];
        std::error_code error;
        // With an error code the call returns false instead of throwing, so a path that does not
        // exist reaches the "not found" message below.
        if (!std::filesystem::is_directory(place, error)) {
            if (!std::filesystem::is_regular_file(place, error)) throw InputError(ShowPath(place) + ": файл не найден");
            AddItemName(place, names);
            continue;
        }
        // Listing stops quietly at an error and keeps the names gathered so far.
        for (std::filesystem::directory_iterator it(place, error), end; !error && it != end; it.increment(error)) {
            if (it->is_regular_file(error)) AddItemName(it->path(), names);
            // Beside a definition, media often wait in a folder of their own.
            if (beside && i == 0 && it->is_directory(error)) places.push_back(it->path());
        }
    }
    return names;
}

bool EndsWithPackageTrailer(const std::filesystem::path& file) {
    std::error_code error;
    // Asked first so that a folder gets a message of its own and not a reading error.
    if (std::filesystem::is_directory(file, error)) throw InputError(ShowPath(file) + ": это папка, а не файл");
    try {
        FileStream stream(file);
        // A file shorter than a trailer cannot end with one and is treated as a definition. This
        // also covers the empty file.
        if (stream.Size() < static_cast<std::int64_t>(PackageTrailerSize)) return false;
        std::string magic(PackageMagic.size(), '\0');
        // Just the closing signature is compared here. Whether the package behind it is sound is
        // left to LoadFromFile.
        stream.Seek(stream.Size() - static_cast<std::int64_t>(magic.size()));
        stream.ReadExact(magic.data(), magic.size());
        return magic == PackageMagic;
    } catch (const QuizoraError& failure) {
        throw InputError(ShowPath(file) + ": " + failure.what());
    }
}

// Whether a folder named by an absolute path of this system exists.
std::optional<bool> FolderOnThisComputer(std::string_view cp1251Path) {
    const std::filesystem::path path = ArgPath(cp1251::ToUtf8(cp1251Path));
    // An empty result means "cannot tell", which is different from "missing": C:\Media is not an
    // absolute path on Linux, so nothing is claimed about it there.
    if (!path.is_absolute()) return std::nullopt;
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

int CheckCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << CheckHelp;
        return ExitOk;
    }
    const ParsedArgs parsed = ParseArgs(args, {{{"--json"}}});
    const bool json = parsed.given[0];
    const Args& positional = parsed.positional;
    if (positional.empty()) throw UsageError("не указан файл определения или теста");
    const auto file = ArgPath(positional[0]);

    // A package ends with its trailer; anything else is taken for a
    // definition, however small.
    PackageArchive package;
    // Once the signature is present, a package that fails to load is an error; the file is not
    // tried as a definition instead.
    if (EndsWithPackageTrailer(file)) {
        try {
            package.LoadFromFile(file);
        } catch (const QuizoraError& error) {
            throw InputError(ShowPath(file) + ": " + error.what());
        }
    }
    std::vector<Finding> findings;
    // The package is still empty if nothing was loaded, so its item count also selects the branch.
    if (package.Count() > 0) {
        if (positional.size() > 1) throw UsageError("файлы медиа указываются только для определения, у теста они в пакете");
        // Copied out of the package because unscrambling changes the text in place.
        std::string text(package.Items(0).DataStream().View());
        ScrambledDefinition::Unscramble(text.data(), text.size());
        findings = CheckDefinition(
            std::move(text),
            [&package](std::string_view name) {
                // Find needs somewhere to put the item, but the answer is just whether there is
                // one.
                PackageItem* item = nullptr;
                return package.Find(name, item);
            },
            "в пакете теста", FolderOnThisComputer);
    } else {
        std::string text = ReadDefinitionText(file);
        // The first positional argument is the definition itself, so media begin at the second. An
        // empty list makes MediaNames look beside the definition.
        const std::vector<std::string> media = MediaNames(file, Args(positional.begin() + 1, positional.end()));
        findings = CheckDefinition(
            std::move(text),
            [&media](std::string_view name) {
                return std::any_of(media.begin(), media.end(),
                                   [&](const std::string& item) { return SameItemName(item, name); });
            },
            positional.size() > 1 ? "среди указанных файлов медиа" : "рядом с определением", FolderOnThisComputer);
    }

    const std::string shown = ShowPath(file);
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const Finding& finding) { return finding.severity == Severity::Error; });
    if (json) {
        std::cout << FindingsJson(shown, findings);
    } else {
        for (const auto& finding : findings) std::cout << FormatFinding(shown, finding) << '\n';
        // The totals go to the error stream, leaving finding lines alone on standard output for
        // other programs to read.
        std::cerr << "quizora-pack: " << TerminalText(shown) << ": ошибок: " << errors
                  << ", предупреждений: " << findings.size() - static_cast<std::size_t>(errors) << '\n';
    }
    // Warnings do not affect the code: seven warnings and no errors still give ExitOk.
    return errors > 0 ? ExitBadInput : ExitOk;
}

}  // namespace quizora::pack

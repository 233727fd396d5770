/*
 * Exports the questions of a definition or a built test to a Moodle XML or GIFT file. The input is
 * first tried as a package and, failing that, read as definition text; each case supplies its own
 * media lookup. ReadDefinitionBank then builds a question bank from the definition and that
 * lookup, and WriteBank turns it into bytes. What could not be carried over is collected as
 * losses, which become warnings and decide the exit code.
 */
#include <iostream>

#include "commands.h"
#include "definition_source.h"
#include "exchange/bank_format.h"
#include "exchange/definition_reader.h"
#include "exchange/exchange_error.h"
#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/quizora_error.h"
#include "package/package_archive.h"
#include "package/streams.h"

namespace quizora::pack {
namespace {

constexpr const char* ExportHelp =
    "Использование: quizora-pack export ОПРЕДЕЛЕНИЕ|ТЕСТ -o ВЫХОД.xml|ВЫХОД.gift\n"
    "\n"
    "Выгружает вопросы определения или собранного теста в Moodle XML (.xml,\n"
    "с картинками, звуками и видео внутри) или в GIFT (.gift). Медиафайлы\n"
    "определения ищутся рядом с ним. В GIFT нет вопросов на упорядочивание,\n"
    "баллов и файлов: такие вопросы и части называются в предупреждениях,\n"
    "а код выхода тогда 1.\n";

exchange::BankFormat OutputFormat(const std::filesystem::path& output) {
    std::string ending = ShowPath(output.extension());
    // Only A-Z are folded, by hand and so independent of the locale: ".XML" is accepted as ".xml".
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ending == ".xml") return exchange::BankFormat::MoodleXml;
    if (ending == ".gift" || ending == ".txt") return exchange::BankFormat::Gift;
    throw UsageError("выходной файл должен оканчиваться на .xml (Moodle XML) или .gift (GIFT)");
}

// A media file beside a definition: the name as written, or one that
// differs from it only in the case of Latin letters.
std::optional<std::string> MediaBeside(const std::filesystem::path& folder, const std::string& name) {
    const auto exact = folder / ArgPath(cp1251::ToUtf8(name));
    // With an error code, a missing file or an unreadable folder does not throw; the lookup falls
    // through to the end and returns nothing.
    std::error_code error;
    if (std::filesystem::is_regular_file(exact, error)) return ReadWholeFile(exact);
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        // A file name that Windows-1251 cannot hold cannot equal an item name, so it is passed
        // over.
        const auto itemName = cp1251::FromUtf8Strict(ShowPath(entry.path().filename()));
        if (itemName && SameItemName(*itemName, name) && entry.is_regular_file(error)) return ReadWholeFile(entry.path());
    }
    return std::nullopt;
}

}  // namespace

int ExportCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << ExportHelp;
        return ExitOk;
    }
    const ParsedArgs parsed = ParseArgs(args, {{{"-o", "--output"}, true}});
    if (parsed.positional.size() != 1) throw UsageError("нужен один файл определения или теста");
    const auto input = ArgPath(parsed.positional[0]);
    const auto output = parsed.paths[0];
    if (output.empty()) throw UsageError("не указан выходной файл (-o)");
    const auto format = OutputFormat(output);

    PackageArchive package;
    // A failed load is no error yet. Clear leaves Count at 0, which selects the definition branch
    // below.
    try {
        package.LoadFromFile(input);
    } catch (const QuizoraError&) {
        package.Clear();  // not a test: read it as a definition
    }
    ScrambledDefinition definition;
    exchange::MediaSource media;
    if (package.Count() > 0) {
        // The definition is the first item of a package.
        definition.LoadFromStream(package.Items(0).DataStream());
        // The lambda holds a reference, so package must outlive every use of media. The item's
        // bytes are copied into the returned string.
        media = [&package](const std::string& name) -> std::optional<std::string> {
            PackageItem* item = nullptr;
            if (!package.Find(name, item)) return std::nullopt;
            return std::string(item->DataStream().View());
        };
    } else {
        definition.SetText(ReadDefinitionText(input));
        // A bare file name has an empty parent path, which cannot be listed as a folder; "."
        // stands for it.
        const auto folder = input.parent_path().empty() ? std::filesystem::path(".") : input.parent_path();
        media = [folder](const std::string& name) { return MediaBeside(folder, name); };
    }

    exchange::QuestionBank bank = exchange::ReadDefinitionBank(definition, media);
    // Starts with the reader's losses and is handed to WriteBank as well; what it holds afterwards
    // is reported.
    std::vector<exchange::Loss> losses = bank.losses;
    std::string bytes;
    try {
        bytes = exchange::WriteBank(bank, format, losses);
    } catch (const exchange::ExchangeError& error) {
        throw InputError(ShowPath(output) + ": " + error.what());
    }
    for (const auto& line : exchange::LossLines(losses)) Warn(ShowPath(input) + ": " + line);
    // The output is complete in memory by now, so an ExchangeError leaves an existing file
    // untouched. Losses do not stop the writing, they only change the exit code.
    WriteFileAtomically(output, bytes);
    std::cout << ShowPath(output) << ": вопросов " << bank.questions.size() << '\n';
    return losses.empty() ? ExitOk : ExitBadInput;
}

}  // namespace quizora::pack

/*
 * Converts one question bank file into a test definition and the media files it uses. Arguments
 * are parsed first, then the bytes are read, the format is chosen, the bank is parsed and the
 * definition is composed in memory; folders and files are touched after all of that has succeeded.
 * A wrong command line ends in UsageError and an unusable source in InputError. A conversion that
 * lost something still writes its result but returns ExitBadInput.
 */
#include <iostream>

#include "commands.h"
#include "exchange/bank_format.h"
#include "exchange/definition_writer.h"
#include "exchange/exchange_error.h"
#include "package/quizora_error.h"
#include "package/streams.h"
#include "package/system_error_text.h"

namespace quizora::pack {
namespace {

constexpr const char* ImportHelp =
    "Использование: quizora-pack import ИСТОЧНИК -o ОПРЕДЕЛЕНИЕ.ini [--media ПАПКА]\n"
    "                                  [--format gift|aiken|moodle-xml] [--themes]\n"
    "\n"
    "Переносит банк вопросов из файла GIFT, Aiken или Moodle XML в определение\n"
    "теста (UTF-8), которое quizora-pack build принимает как есть. Формат\n"
    "узнаётся по содержимому; --format задаёт его явно.\n"
    "\n"
    "  -o ОПРЕДЕЛЕНИЕ  куда записать определение\n"
    "  --media ПАПКА   куда записать картинки, звуки и видео вопросов из Moodle XML\n"
    "                  (по умолчанию - рядом с определением)\n"
    "  --themes        записать раздел [Themes] и задавать вопросы по темам\n"
    "                  (темы - последние части путей категорий)\n"
    "\n"
    "Вопросы, которые плеер задать не может (соответствие, эссе, числовые с\n"
    "допуском, встроенные ответы и др.), пропускаются; о каждом вопросе, который\n"
    "что-то потерял, выводится одна строка. Код выхода 1, если что-то не перенесено\n"
    "(определение всё равно записано).\n";

// A forced name wins and the bytes are then not examined. An unknown name is the user's mistake
// (UsageError), while content that matches no format is a problem of the file (InputError).
exchange::BankFormat ChosenFormat(const std::string& forced, const std::string& bytes, const std::filesystem::path& source) {
    if (!forced.empty()) {
        const auto format = exchange::FormatNamed(forced);
        if (!format) throw UsageError("неизвестный формат " + forced + " (нужен gift, aiken или moodle-xml)");
        return *format;
    }
    const auto format = exchange::DetectFormat(bytes);
    if (!format)
        throw InputError(ShowPath(source) +
                         ": формат не распознан: нет ни корня <quiz> Moodle XML, ни строк «ANSWER:» Aiken, ни "
                         "::названий::, $CATEGORY: или {ответов} GIFT; укажите --format");
    return *format;
}

}  // namespace

int ImportCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << ImportHelp;
        return ExitOk;
    }
    // The order of this list fixes the indexes into parsed.paths and parsed.given below: 0 output,
    // 1 media, 2 format, 3 themes. A new option belongs at the end, or the indexes must be
    // shifted.
    const ParsedArgs parsed =
        ParseArgs(args, {{{"-o", "--output"}, true}, {{"--media"}, true}, {{"--format"}, true}, {{"--themes"}}});
    if (parsed.positional.size() != 1) throw UsageError("нужен один исходный файл");
    const auto source = ArgPath(parsed.positional[0]);
    const auto output = parsed.paths[0];
    if (output.empty()) throw UsageError("не указан файл определения (-o)");
    // For a bare name such as "test.ini" parent_path() is empty and stands for the current folder,
    // so later steps have to accept an empty mediaFolder.
    const auto mediaFolder = parsed.given[1] ? parsed.paths[1] : output.parent_path();

    std::string bytes;
    try {
        bytes = ReadWholeFile(source);
    } catch (const QuizoraError& error) {
        throw InputError(error.what());
    }
    // Option values arrive as paths, so the format name is turned back into text. An empty string
    // asks ChosenFormat to detect the format.
    const auto format = ChosenFormat(parsed.given[2] ? ShowPath(parsed.paths[2]) : std::string(), bytes, source);

    std::vector<std::string> notes;
    exchange::QuestionBank bank;
    try {
        bank = exchange::ReadBank(bytes, format, notes);
    } catch (const exchange::ExchangeError& error) {
        throw InputError(ShowPath(source) + ": " + error.what());
    }
    // clear() alone would keep the buffer's capacity. Nothing after this point may refer to the
    // source bytes.
    bytes.clear();
    bytes.shrink_to_fit();

    exchange::DefinitionOptions options;
    options.sourceName = ShowPath(source.filename());
    options.formatName = exchange::FormatTitle(format);
    // For "bank.gift" the source name is "bank.gift" and the discipline is "bank".
    options.discipline = ShowPath(source.stem());
    options.themes = parsed.given[3];
    const exchange::WrittenDefinition definition = exchange::WriteDefinition(bank, options);

    // Warnings come before the check for zero questions, so the user learns why nothing was left.
    for (const auto& note : definition.notes) Warn(ShowPath(source) + ": " + note);
    for (const auto& line : exchange::LossLines(definition.losses)) Warn(ShowPath(source) + ": " + line);
    if (definition.questionCount == 0)
        throw InputError(ShowPath(source) + ": ни один вопрос не перенесён; определение не записано");

    // The media folder is created when there are media to put in it. An empty path means the
    // current folder and is skipped, since create_directories has nothing to create for it.
    for (const auto& folder : {output.parent_path(), definition.media.empty() ? std::filesystem::path() : mediaFolder}) {
        std::error_code error;
        if (!folder.empty()) std::filesystem::create_directories(folder, error);
        if (error) throw InputError(ShowPath(folder) + ": не удаётся создать папку: " + ErrorCodeText(error));
    }
    // Media go first: if one of these writes throws, no definition naming absent files is left
    // behind.
    for (const auto& media : definition.media) WriteFileAtomically(mediaFolder / ArgPath(media.name), media.data);
    WriteFileAtomically(output, definition.text);

    std::cout << ShowPath(output) << ": вопросов " << definition.questionCount;
    if (!definition.media.empty()) std::cout << ", медиафайлов " << definition.media.size() << " в " << ShowPath(mediaFolder.empty() ? "." : mediaFolder);
    std::cout << '\n';
    // Losses alone decide the exit code; definition.notes are printed as warnings but do not
    // change it.
    return definition.losses.empty() ? ExitOk : ExitBadInput;
}

}  // namespace quizora::pack

/*
 * Decodes one log file into the text report and sends it to a file or to standard output. The
 * whole file is held in one string that is checked, decoded in place, checked again and optionally
 * converted to UTF-8. A result that does not look like a report only causes a warning; the output
 * is still produced.
 */
#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "commands.h"
#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/quizora_error.h"
#include "package/scramble.h"
#include "package/streams.h"

namespace quizora::pack {
namespace {

constexpr const char* LogHelp =
    "Использование: quizora-pack log ЖУРНАЛ [-o ВЫХОД] [--utf8]\n"
    "\n"
    "Расшифровывает файл журнала (.qzl), который плеер сохраняет вместо текстового\n"
    "отчёта при Format=QZL, и выдаёт текстовый отчёт: в Windows-1251, как его\n"
    "записывает плеер, или в UTF-8 с --utf8. Без -o отчёт выводится на экран.\n"
    "\n"
    "  -o ВЫХОД  куда записать отчёт (существующий файл заменяется)\n"
    "  --utf8    перевести отчёт в UTF-8\n";

}  // namespace

int LogCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << LogHelp;
        return ExitOk;
    }
    // The order of this list sets the indexes used below: 0 is --utf8, 1 is the output path.
    const ParsedArgs parsed = ParseArgs(args, {{{"--utf8"}}, {{"-o", "--output"}, true}});
    const bool utf8 = parsed.given[0];
    const std::filesystem::path& output = parsed.paths[1];
    const Args& positional = parsed.positional;
    if (positional.size() != 1) throw UsageError("нужен ровно один файл журнала");
    const auto file = ArgPath(positional[0]);

    std::string bytes;
    try {
        bytes = ReadWholeFile(file);
    } catch (const QuizoraError& error) {
        throw InputError(error.what());
    }
    // Every byte string decodes; the report's fixed first words tell
    // whether this was a log file of ours.
    static constexpr auto ReportStart = W("Результаты тестирования по тесту: ");
    // Must be taken before ScrambleLog, which overwrites the bytes in place.
    const bool wasPlain = bytes.starts_with(ReportStart.view());
    ScrambleLog(bytes.data(), static_cast<long long>(bytes.size()));
    if (wasPlain)
        Warn(ShowPath(file) + ": файл уже похож на текстовый отчёт, а не на журнал; расшифровка его испортит");
    else if (!bytes.starts_with(ReportStart.view()))
        Warn(ShowPath(file) + ": файл не похож на журнал Quizora; расшифровка может оказаться бессмыслицей");
    // Comes after both comparisons, because ReportStart is Windows-1251 text and would not match
    // UTF-8.
    if (utf8) bytes = cp1251::ToUtf8(bytes);

    if (output.empty()) {
#ifdef _WIN32
        // In text mode Windows would write each LF as CR LF, turning a CR LF already in the report
        // into CR CR LF.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
    } else {
        WriteFileAtomically(output, bytes);
    }
    return ExitOk;
}

}  // namespace quizora::pack

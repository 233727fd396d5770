#include <algorithm>
#include <iostream>
#include <map>
#include <optional>

#include "class_sheet.h"
#include "commands.h"
#include "package/cp1251.h"
#include "package/quizora_error.h"
#include "package/scramble.h"
#include "package/streams.h"
#include "package/system_error_text.h"
#include "statement_reader.h"

namespace quizora::pack {
namespace {

constexpr const char* GatherHelp =
    "Использование: quizora-pack gather ПАПКА [-o ВЫХОД]\n"
    "\n"
    "Собирает ведомости (.htm), которые плеер сохранил в ПАПКУ (при автосохранении -\n"
    "по одной на попытку; повторные попытки получают номер: \"Тест_Иванов (2).htm\"),\n"
    "в одну сводную ведомость: все попытки с одиннадцатью столбцами ведомости,\n"
    "по тестам, внутри теста - по алфавиту.\n"
    "  ВЫХОД с окончанием .csv - таблица CSV (UTF-8 с меткой BOM, разделитель \";\"),\n"
    "  которую табличные программы с русскими настройками открывают как есть;\n"
    "  иначе - страница HTML (UTF-8) с таблицами и диаграммой оценок.\n"
    "По умолчанию ВЫХОД - файл ПАПКА.html рядом с папкой (не внутри неё).\n"
    "\n"
    "Сама ведомость не хранит результат зачёта. Если рядом с ведомостью лежит отчёт\n"
    "той же попытки под тем же именем (.txt или .qzl, его пишет автосохранение),\n"
    "результат ЗАЧТЕНО/НЕЗАЧТЕНО берётся из него, и добавляется число зачётов.\n"
    "\n"
    "Файл .htm, который не является ведомостью Quizora или повреждён, пропускается\n"
    "с предупреждением; сводная ведомость всё равно записывается. Вложенные папки\n"
    "не просматриваются. Ничего в ПАПКЕ не меняется.\n"
    "\n"
    "  -o ВЫХОД  куда записать сводную ведомость (существующий файл заменяется)\n";

// A statement page is a few kilobytes and a report some hundreds; a file
// far larger is none of ours, and is not read at all.
constexpr std::uintmax_t MaxStatementBytes = 1u << 20;
constexpr std::uintmax_t MaxReportBytes = 64u << 20;

// The file's bytes, or nothing with `why` set when it is larger than
// `limit` or cannot be read.
std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::uintmax_t limit, std::string& why) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > limit) {
        why = "файл больше " + std::to_string(limit >> 20) + " МБ (" + std::to_string(size) + " байт)";
        return std::nullopt;
    }
    try {
        return ReadWholeFile(file);
    } catch (const QuizoraError&) {
        why = "не удаётся прочитать файл";
        return std::nullopt;
    }
}

bool EndsWithNoCase(const std::string& name, std::string_view ending) {
    return name.size() >= ending.size() && cp1251::EqualsNoCase(name.substr(name.size() - ending.size()), ending);
}

// The verdict from the report saved with the statement: same name, ending
// .txt or .qzl.
RowVerdict VerdictBeside(const std::filesystem::path& statementFile, const Statement& statement,
                         const std::map<std::string, std::filesystem::path>& filesByUpperName) {
    const std::string stem = ShowPath(statementFile.stem());
    for (const std::string_view ending : {".txt", ".qzl"}) {
        const auto found = filesByUpperName.find(cp1251::UpperCase(cp1251::FromUtf8(stem + std::string(ending))));
        if (found == filesByUpperName.end()) continue;
        std::string why;
        auto read = ReadBounded(found->second, MaxReportBytes, why);
        if (!read) {
            Warn(ShowPath(found->second) + ": " + why);
            continue;
        }
        std::string& report = *read;
        if (ending == ".qzl") ScrambleLog(report.data(), static_cast<long long>(report.size()));
        switch (ReadReportVerdict(report, statement)) {
            case ReportVerdict::Passed: return RowVerdict::Passed;
            case ReportVerdict::Failed: return RowVerdict::Failed;
            case ReportVerdict::None: return RowVerdict::Unknown;
            case ReportVerdict::OtherAttempt: break;
        }
    }
    return RowVerdict::Unknown;
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

int GatherCommand(const Args& args) {
    if (WantsHelp(args)) {
        std::cout << GatherHelp;
        return ExitOk;
    }
    const ParsedArgs parsed = ParseArgs(args, {{{"-o", "--output"}, true}});
    std::filesystem::path output = parsed.paths[0];
    const Args& positional = parsed.positional;
    if (positional.size() != 1) throw UsageError("нужна ровно одна папка с ведомостями");
    const auto folder = ArgPath(positional[0]);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw InputError(ShowPath(folder) + ": папка не найдена");
    const auto absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    const std::string folderName = ShowPath(absolute.filename());
    if (output.empty()) {
        if (absolute.filename().empty() || absolute.parent_path() == absolute)
            throw UsageError("для этой папки укажите ВЫХОД (-o)");
        output = absolute.parent_path() / absolute.filename();
        output += ".html";
    }
    const auto outputFolder = std::filesystem::absolute(output, error).parent_path();
    if (SameFolder(outputFolder, folder))
        throw UsageError("ВЫХОД не должен лежать в папке с ведомостями: в ней ничего не меняется");

    std::vector<std::filesystem::path> files;
    std::map<std::string, std::filesystem::path> filesByUpperName;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        files.push_back(it->path());
        filesByUpperName.emplace(cp1251::UpperCase(cp1251::FromUtf8(ShowPath(it->path().filename()))), it->path());
    }
    if (error) throw InputError(ShowPath(folder) + ": не удаётся прочитать папку: " + ErrorCodeText(error));
    std::sort(files.begin(), files.end());

    std::vector<SheetRow> rows;
    std::vector<SkippedFile> skipped;
    for (const auto& file : files) {
        const std::string name = ShowPath(file.filename());
        if (!EndsWithNoCase(name, ".htm") && !EndsWithNoCase(name, ".html")) continue;
        std::string why;
        const auto bytes = ReadBounded(file, MaxStatementBytes, why);
        std::optional<Statement> statement;
        if (bytes) statement = ReadStatement(*bytes, why);
        if (!statement) {
            Warn(ShowPath(file) + ": пропущен: " + why);
            skipped.push_back({name, why});
            continue;
        }
        const RowVerdict verdict = VerdictBeside(file, *statement, filesByUpperName);
        rows.push_back({std::move(*statement), verdict, name});
    }
    if (rows.empty()) Warn(ShowPath(folder) + ": в папке нет ни одной ведомости Quizora");
    SortSheet(rows);

    const bool csv = EndsWithNoCase(ShowPath(output.filename()), ".csv");
    WriteFileAtomically(output, csv ? SheetCsv(rows) : SheetHtml(rows, folderName, skipped));
    std::cout << TerminalText(ShowPath(output)) << ": попыток " << rows.size() << ", пропущено файлов " << skipped.size() << '\n';
    return ExitOk;
}

}  // namespace quizora::pack

/*
 * Gathers the statements that the player saved in one folder into a single class sheet, with
 * optional question statistics. Paths are checked first, then the folder is listed and its reports
 * are indexed by PairKey. Each readable statement becomes a row, completed by its report; reports
 * left without a statement give rows of their own. Answer files are read separately into the
 * statistics. Files that cannot be used are warned about and skipped, and the outputs are written
 * only after all reading is done.
 */
#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "analysis/attempt_folder.h"
#include "class_sheet.h"
#include "commands.h"
#include "package/cp1251.h"
#include "package/quizora_error.h"
#include "package/scramble.h"
#include "package/streams.h"
#include "package/system_error_text.h"
#include "platform/os_services.h"
#include "item_report.h"
#include "statement_reader.h"

namespace quizora::pack {
namespace {

constexpr const char* GatherHelp =
    "Использование: quizora-pack gather ПАПКА [-o ВЫХОД] [--items ВОПРОСЫ.csv] [--summary ИТОГИ.csv]\n"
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
    "Попытка, сохранённая не полностью (отчёт без ведомости или ведомость без\n"
    "отчёта), и пара, в которой отчёт расходится с ведомостью (тема, ученик,\n"
    "ответы, баллы, оценка), попадают в ведомость с замечанием в столбце\n"
    "\"Замечание\" и с предупреждением.\n"
    "\n"
    "Файл .htm, который не является ведомостью Quizora или повреждён, пропускается\n"
    "с предупреждением; сводная ведомость всё равно записывается. Читаются только\n"
    "обычные файлы. Вложенные папки не просматриваются. Ничего в ПАПКЕ не меняется.\n"
    "\n"
    "Анализ вопросов. Если тест сохраняет ответы (ключ Answers=da в [Questions]),\n"
    "рядом с ведомостями лежат файлы ответов (.json). По ним страница HTML получает\n"
    "раздел \"Анализ вопросов\": для каждого вопроса (по имени раздела) - число\n"
    "попыток, индекс лёгкости, стандартное отклонение, балл случайного угадывания,\n"
    "индекс и эффективность дискриминации, доли отметивших каждый вариант, частые\n"
    "неверные ответы и замечания; для теста - среднее, медиана, стандартное\n"
    "отклонение, асимметрия, альфа Кронбаха и стандартная ошибка измерения.\n"
    "Берутся ответы одного теста - того, чей файл идёт первым по имени; файлы\n"
    "ответов другого теста, повреждённые и другой версии пропускаются, каждый\n"
    "с предупреждением. Формулы приведены в руководстве учителя.\n"
    "\n"
    "  -o ВЫХОД               куда записать сводную ведомость (существующий файл\n"
    "                         заменяется)\n"
    "  --items ВОПРОСЫ.csv    записать таблицу вопросов: UTF-8, разделитель \",\",\n"
    "                         строка заголовка section,attempts,facility,sd,\n"
    "                         random_guess,discrimination,efficiency,flags\n"
    "  --summary ИТОГИ.csv    записать показатели теста: attempts,mean,median,sd,\n"
    "                         skewness,alpha,sem\n"
    "  Величины - в процентах с двумя знаками после точки; пустое поле - величина\n"
    "  не определена (мало попыток или нет разброса). flags - коды замечаний через\n"
    "  пробел: too_hard, too_easy, weak_discrimination, negative_discrimination,\n"
    "  wrong_variant_preferred, right_variant_ignored.\n";

// A statement page is a few kilobytes and a report some hundreds; a file
// far larger is none of ours, and is not read at all.
constexpr std::uintmax_t MaxStatementBytes = 1u << 20;
// 64 * 1,048,576 = 67,108,864 bytes, against 1,048,576 for a statement.
constexpr std::uintmax_t MaxReportBytes = 64u << 20;

// The file's bytes, or nothing with `why` set when it is larger than
// `limit`, no regular file or cannot be read.
std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::uintmax_t limit, std::string& why) {
    // Turns the exception into a reason, so that one bad file is skipped and the run goes on. On
    // success `why` is left as it was.
    try {
        return os::ReadRegularFile(file, limit);
    } catch (const QuizoraError& error) {
        why = error.what();
        return std::nullopt;
    }
}

bool EndsWithNoCase(const std::string& name, std::string_view ending) {
    // The size test must come first: for a name shorter than the ending the subtraction would wrap
    // around and substr would throw.
    return name.size() >= ending.size() && cp1251::EqualsNoCase(name.substr(name.size() - ending.size()), ending);
}

// The file name without its ending, in capitals: what pairs a report with
// its statement.
std::string PairKey(const std::filesystem::path& file) {
    // Capitals make the pairing ignore case: "test_1.htm" and "TEST_1.qzl" both give "TEST_1".
    return cp1251::UpperCase(cp1251::FromUtf8(ShowPath(file.stem())));
}

// A report of the folder (.txt, or .qzl unscrambled), read; nothing, with a
// warning when it cannot be read, or when it is no report of the player's.
std::optional<ReportSummary> ReadReportFile(const std::filesystem::path& file) {
    std::string why;
    auto bytes = ReadBounded(file, MaxReportBytes, why);
    if (!bytes) {
        Warn(ShowPath(file) + ": " + why);
        return std::nullopt;
    }
    // Works on the bytes in place and so has to come before ReadReport; a .txt report is parsed as
    // it was read.
    if (EndsWithNoCase(ShowPath(file.filename()), ".qzl")) ScrambleLog(bytes->data(), static_cast<long long>(bytes->size()));
    return ReadReport(*bytes);
}

// A verdict that is neither Passed nor Failed becomes Unknown.
RowVerdict RowVerdictOf(ReportVerdict verdict) {
    return verdict == ReportVerdict::Passed   ? RowVerdict::Passed
           : verdict == ReportVerdict::Failed ? RowVerdict::Failed
                                              : RowVerdict::Unknown;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string text;
    // The comma goes in only once there is text before it: "a" and "b" give "a, b", and an empty
    // list gives an empty string.
    for (const auto& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// The row of a statement with what the report saved beside it (same name,
// ending .txt or .qzl) adds: the verdict, or a note that the report is
// missing or tells of another result.
SheetRow RowWithReport(Statement statement, const std::string& file, const std::vector<std::filesystem::path>& reports) {
    // The statement is moved into the row, so from here on only row.statement may be used. The
    // verdict stays Unknown unless a report agrees with the statement.
    SheetRow row{std::move(statement), RowVerdict::Unknown, file, {}};
    if (reports.empty()) {
        row.note = "неполная попытка: нет отчёта (.txt или .qzl)";
        return row;
    }
    // The first report that can be read decides, whether it agrees or not; later ones are not
    // looked at. Unreadable ones are passed over.
    for (const auto& report : reports) {
        const auto summary = ReadReportFile(report);
        if (!summary) continue;
        const auto differing = Disagreements(*summary, row.statement);
        if (!differing.empty()) {
            row.note = "отчёт " + ShowPath(report.filename()) + " расходится с ведомостью: " + Joined(differing);
            // The verdict stays Unknown here, since a report that tells of another result cannot
            // vouch for this attempt.
            return row;
        }
        row.note.clear();
        row.verdict = RowVerdictOf(summary->verdict);
        return row;
    }
    // Reached only when there were reports and none of them could be read.
    row.note = "неполная попытка: отчёт не читается";
    return row;
}

// Compares the folders themselves and not their spelling, so a relative path or a link to the same
// folder matches. If the comparison fails, the answer is false.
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
    // parsed.paths follows the order of this list: output, items, summary. An option that was not
    // given leaves an empty path.
    const ParsedArgs parsed = ParseArgs(args, {{{"-o", "--output"}, true}, {{"--items"}, true}, {{"--summary"}, true}});
    std::filesystem::path output = parsed.paths[0];
    const std::filesystem::path& itemsOutput = parsed.paths[1];
    const std::filesystem::path& summaryOutput = parsed.paths[2];
    const Args& positional = parsed.positional;
    if (positional.size() != 1) throw UsageError("нужна ровно одна папка с ведомостями");
    const auto folder = ArgPath(positional[0]);
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw InputError(ShowPath(folder) + ": папка не найдена");
    // Resolves "." and the like into a real path, so that the folder has a name for the page and
    // for the default output.
    const auto absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    const std::string folderName = ShowPath(absolute.filename());
    if (output.empty()) {
        // A root folder has neither a name nor a parent to put the sheet in, so the output must be
        // given.
        if (absolute.filename().empty() || absolute.parent_path() == absolute)
            throw UsageError("для этой папки укажите ВЫХОД (-o)");
        output = absolute.parent_path() / absolute.filename();
        // Appended, not set as the extension: a folder named "8.1" gives "8.1.html", where
        // replacing the extension would give "8.html".
        output += ".html";
    }
    // Checked for all three outputs before any file is read or written. The path is made absolute
    // because a bare name such as "out.csv" has no parent to compare.
    for (const auto& [written, name] : {std::pair{output, "ВЫХОД"}, {itemsOutput, "ВОПРОСЫ.csv"}, {summaryOutput, "ИТОГИ.csv"}}) {
        if (!written.empty() && SameFolder(std::filesystem::absolute(written, error).parent_path(), folder))
            throw UsageError(std::string(name) + " не должен лежать в папке с ведомостями: в ней ничего не меняется");
    }

    std::vector<std::filesystem::path> files;
    // increment sets `error` anew after each entry, so a file whose type cannot be determined is
    // just left out. After the loop `error` tells only of a failure to open the folder or to move
    // on in it.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_regular_file(error)) files.push_back(it->path());
    }
    if (error) throw InputError(ShowPath(folder) + ": не удаётся прочитать папку: " + ErrorCodeText(error));
    // Directory order is unspecified. Sorting makes runs repeatable and fixes which report is
    // tried first: "a.qzl" comes before "a.txt".
    std::sort(files.begin(), files.end());
    const auto isStatement = [](const std::string& name) { return EndsWithNoCase(name, ".htm") || EndsWithNoCase(name, ".html"); };
    const auto isReport = [](const std::string& name) { return EndsWithNoCase(name, ".txt") || EndsWithNoCase(name, ".qzl"); };
    std::map<std::string, std::vector<std::filesystem::path>> reportsByKey;
    for (const auto& file : files)
        if (isReport(ShowPath(file.filename()))) reportsByKey[PairKey(file)].push_back(file);

    std::vector<SheetRow> rows;
    std::vector<SkippedFile> skipped;
    std::set<std::string> pairedKeys;  // names whose statement was read
    for (const auto& file : files) {
        const std::string name = ShowPath(file.filename());
        if (!isStatement(name)) continue;
        std::string why;
        const auto bytes = ReadBounded(file, MaxStatementBytes, why);
        std::optional<Statement> statement;
        // One `why` serves both steps: it holds the reading error or, if the bytes were read, what
        // ReadStatement found wrong.
        if (bytes) statement = ReadStatement(*bytes, why);
        if (!statement) {
            Warn(ShowPath(file) + ": пропущен: " + why);
            skipped.push_back({name, why});
            continue;
        }
        // Recorded only once the statement was read. The report beside a damaged .htm therefore
        // stays unpaired and still gets a row in the next loop.
        pairedKeys.insert(PairKey(file));
        const auto reports = reportsByKey.find(PairKey(file));
        rows.push_back(RowWithReport(std::move(*statement), name,
                                     reports == reportsByKey.end() ? std::vector<std::filesystem::path>() : reports->second));
    }
    // A report whose statement is missing (a disk that filled up, a player
    // stopped while saving) is still an attempt: its row comes from the report.
    for (const auto& [key, reports] : reportsByKey) {
        if (pairedKeys.count(key) != 0) continue;
        // One name gives at most one row, from its first readable report. If none can be read, the
        // attempt adds no row.
        for (const auto& report : reports) {
            const auto summary = ReadReportFile(report);
            if (!summary) continue;
            rows.push_back({StatementFromReport(*summary), RowVerdictOf(summary->verdict), ShowPath(report.filename()),
                            "неполная попытка: нет ведомости (.htm), строка взята из отчёта"});
            break;
        }
    }
    // Notes are reported here in one place, for rows from statements and from reports alike.
    // row.file is UTF-8 text, hence u8path.
    for (const auto& row : rows)
        if (!row.note.empty()) Warn(ShowPath(folder / std::filesystem::u8path(row.file)) + ": " + row.note);
    // Only a warning: an empty sheet is still written.
    if (rows.empty()) Warn(ShowPath(folder) + ": в папке нет ни одной ведомости Quizora");
    SortSheet(rows);

    ClassResults results;
    // ReadNew puts the usable answer files into results and returns the rejected ones. These join
    // the skipped files, so they count in the closing line as well.
    for (const auto& file : AttemptFolderReader(folder).ReadNew(results)) {
        Warn(file.Warning());
        const auto name = file.file.filename().u8string();
        // In C++20 u8string() gives a std::u8string, which does not convert to std::string;
        // copying by iterators works with either type.
        skipped.push_back({std::string(name.begin(), name.end()), file.reason});
    }
    const bool analysed = results.Attempts() > 0;
    // Computed even without any answers, because the items and summary tables are written whenever
    // they were asked for.
    const ItemStatistics statistics = ComputeStatistics(results);
    if (!analysed && (!itemsOutput.empty() || !summaryOutput.empty()))
        Warn(ShowPath(folder) + ": в папке нет файлов ответов (.json): таблицы вопросов и итогов пусты");

    const bool csv = EndsWithNoCase(ShowPath(output.filename()), ".csv");
    // Skipped files and the question analysis appear only on the HTML page; the CSV holds nothing
    // but the rows. Any ending other than .csv gives HTML.
    WriteFileAtomically(output, csv ? SheetCsv(rows)
                                    : SheetHtml(rows, folderName, skipped, analysed ? ItemStatisticsSection(statistics) : PageSection{}));
    if (!itemsOutput.empty()) WriteFileAtomically(itemsOutput, ItemsCsv(statistics));
    if (!summaryOutput.empty()) WriteFileAtomically(summaryOutput, SummaryCsv(statistics));
    std::cout << TerminalText(ShowPath(output)) << ": попыток " << rows.size() << ", пропущено файлов " << skipped.size();
    if (analysed) std::cout << ", файлов ответов " << results.Attempts();
    std::cout << '\n';
    // Skipped files and incomplete attempts have been warned about but do not change the exit
    // code.
    return ExitOk;
}

}  // namespace quizora::pack

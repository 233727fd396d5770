#include "results/report_files.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <optional>

#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/quizora_error.h"
#include "package/scramble.h"
#include "platform/file_names.h"
#include "results/statement.h"
#include "results/results_context.h"

namespace quizora {
namespace {

enum class ReportKind { Text, Log };

// The kind of report the test's "Format" asks for; nothing for a value
// other than empty, "TXT" and "QZL" (compared exactly).
std::optional<ReportKind> KindOf(std::string_view format) {
    if (format.empty() || format == values::Txt) return ReportKind::Text;
    if (format == values::Qzl) return ReportKind::Log;
    return std::nullopt;
}

std::string ReportBytes(const std::vector<ReportLine>& report, ReportKind kind) {
    return kind == ReportKind::Log ? LogFile(report) : TextReport(report);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Every ending an attempt's files may have; a number is free only when no
// file of the attempt's set would meet a file already there, so a report
// never lands beside another attempt's statement.
constexpr std::string_view AttemptEndings[] = {".txt", ".qzl", ".htm"};
constexpr int MostAttempts = 100000;

bool NameTaken(const std::string& name) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(PathFromText(name), error);
    // A name that cannot even be looked at is no free name either.
    return status.type() != std::filesystem::file_type::not_found;
}

// `base` when no file of that set exists, otherwise `base` followed by
// " (2)", " (3)", ...: the first number that no earlier attempt took.
std::string FreeAttemptName(const std::string& base) {
    for (int number = 1; number <= MostAttempts; ++number) {
        const std::string name = number == 1 ? base : base + " (" + std::to_string(number) + ")";
        if (std::none_of(std::begin(AttemptEndings), std::end(AttemptEndings),
                         [&](std::string_view ending) { return NameTaken(name + std::string(ending)); }))
            return name;
    }
    throw QuizoraError("нет свободного имени для " + base);
}

// The folder of `folderText` and its missing parents; nothing for one that exists.
void CreateFolder(const std::string& folderText) {
    std::filesystem::path folder = PathFromText(folderText);
    if (!folder.has_filename()) folder = folder.parent_path();  // the separator at the end
    std::filesystem::create_directories(folder);
}

}  // namespace

std::string TextReport(const std::vector<ReportLine>& report) {
    std::string text;
    for (const ReportLine& line : report) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

std::string LogFile(const std::vector<ReportLine>& report) {
    std::string bytes = TextReport(report);
    ScrambleLog(bytes.data(), static_cast<long long>(bytes.size()));
    return bytes;
}

std::string AutoSaveBaseName(std::string_view testName, std::string_view fio) {
    // Room for ".txt" and a few characters more on top of the name.
    constexpr std::size_t Budget = MaxFileNameUnits - 12;
    std::string test = SafeFileNamePart(testName);
    std::string student = SafeFileNamePart(fio);
    const auto units = [](char c) { return FileNameUnits(std::string_view(&c, 1)); };
    std::size_t total = FileNameUnits(test) + 1 + FileNameUnits(student);
    std::size_t keep = student.size();
    while (total > Budget && keep > 0) total -= units(student[--keep]);
    student.resize(keep);
    std::size_t cut = 0;
    while (total > Budget && cut < test.size()) total -= units(test[cut++]);
    return test.substr(cut) + "_" + student;
}

void SaveReportClick(ResultsContext& program) {
    const auto kind = KindOf(program.form4.ReportFormat);
    if (!kind) return;
    const auto file = *kind == ReportKind::Log ? program.platform.AskSaveFile("Quizora Log Files|*.qzl", "qzl")
                                               : program.platform.AskSaveFile("(Txt Files *.txt)|*.txt", "txt");
    if (!file || file->empty()) return;
    try {
        WriteFileReplacing(*file, ReportBytes(program.attempt.Report, *kind));
    } catch (const std::exception& error) {
        program.platform.ShowFileError(*file, error.what());
        return;
    }
    program.platform.ShowMessage(W("Отчет успешно сохранен!"), MessageIcon::Information, MessageButtons::Ok);
}

void AutoSave(ResultsContext& program) {
    ResultsScreen& form4 = program.form4;
    if (form4.AutoSaveDir.empty()) return;
    // A folder written with "/" at its end needs no "\" after it.
    if (!IsSeparator(form4.AutoSaveDir.back())) form4.AutoSaveDir += '\\';
    const auto kind = KindOf(form4.ReportFormat);
    if (!kind) return;

    // Neither the test's name nor the student's may lead out of the folder.
    const std::string base = form4.AutoSaveDir + AutoSaveBaseName(program.TestName, program.attempt.student.fio);
    try {
        if (NamesAnotherSystemsDrive(form4.AutoSaveDir))
            throw QuizoraError("a drive letter names no folder on this system");
        CreateFolder(form4.AutoSaveDir);
        // A second attempt (or a namesake's) keeps the first one's files.
        const std::string name = FreeAttemptName(base);
        WriteFileReplacing(PathFromText(name + (*kind == ReportKind::Log ? ".qzl" : ".txt")), ReportBytes(program.attempt.Report, *kind));
        WriteFileReplacing(PathFromText(name + ".htm"), StatementText(form4));
    } catch (const std::exception&) {
        // The student can still save by hand: the results window comes
        // first, then one message says so.
        program.windows.Refresh();
        program.platform.ShowMessage(W("Результаты тестирования не удалось сохранить автоматически. Сохраните их "
                                       "кнопками \"Сохранить отчет\" и \"Создать ведомость\" в окне результатов."),
                                     MessageIcon::Warning, MessageButtons::Ok);
    }
}

}  // namespace quizora

#include "results/report_files.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iterator>
#include <optional>

#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/quizora_error.h"
#include "package/scramble.h"
#include "platform/file_names.h"
#include "platform/os_services.h"
#include "platform/platform.h"
#include "analysis/attempt_record.h"
#include "results/attempt_files.h"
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

// The student can still save by hand: the results window comes first, then
// one message says so. A folder that someone else made (`foreign`, empty
// when none) is named, since that is for the teacher to look into; a path
// from the test may be of any length, and only its start is shown.
void TellAutoSaveFailed(ResultsContext& context, const std::filesystem::path& foreign) {
    constexpr std::size_t Longest = 200;
    std::string where;
    if (!foreign.empty()) {
        std::string folder = cp1251::FromUtf8(PathText(foreign));
        if (folder.size() > Longest) folder = folder.substr(0, Longest) + "\x85";  // "…" in Windows-1251
        where = W(" в папку \"").str() + folder +
                W("\": она создана не вами (это ссылка, файл или папка другого пользователя)").str();
    }
    context.windows.Refresh();
    context.platform.ShowMessage(W("Результаты тестирования не удалось сохранить автоматически").str() + where +
                                     W(". Сохраните их кнопками \"Сохранить отчет\" и \"Создать ведомость\" в окне "
                                       "результатов.").str(),
                                 MessageIcon::Warning, MessageButtons::Ok);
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

std::string AutoSaveBaseName(std::string_view testName, std::string_view fullName) {
    // Room for ".txt" and a few characters more on top of the name.
    constexpr std::size_t Budget = MaxFileNameUnits - 12;
    std::string test = SafeFileNamePart(testName);
    std::string student = SafeFileNamePart(fullName);
    const auto units = [](char c) { return FileNameUnits(std::string_view(&c, 1)); };
    std::size_t total = FileNameUnits(test) + 1 + FileNameUnits(student);
    std::size_t keep = student.size();
    while (total > Budget && keep > 0) total -= units(student[--keep]);
    student.resize(keep);
    std::size_t cut = 0;
    while (total > Budget && cut < test.size()) total -= units(test[cut++]);
    return test.substr(cut) + "_" + student;
}

void SaveReportClick(ResultsContext& context) {
    const auto kind = KindOf(context.resultSettings.reportFormat);
    if (!kind) return;
    const auto file = *kind == ReportKind::Log ? context.platform.AskSaveFile("Quizora Log Files|*.qzl", "qzl")
                                               : context.platform.AskSaveFile("(Txt Files *.txt)|*.txt", "txt");
    if (!file || file->empty()) return;
    try {
        WriteFileReplacing(*file, ReportBytes(context.attempt.Protocol(), *kind));
    } catch (const std::exception& error) {
        context.platform.ShowFileError(*file, error.what());
        return;
    }
    context.platform.ShowMessage(W("Отчет успешно сохранен!"), MessageIcon::Information, MessageButtons::Ok);
}

void AutoSave(ResultsContext& context, const std::optional<std::string>& answersFile) {
    if (context.resultSettings.autoSaveFolder.empty()) return;
    // A folder written with "/" at its end needs no "\" after it.
    if (!IsSeparator(context.resultSettings.autoSaveFolder.back())) context.resultSettings.autoSaveFolder += '\\';
    const auto kind = KindOf(context.resultSettings.reportFormat);
    if (!kind) return;

    // Neither the test's name nor the student's may lead out of the folder.
    const std::string base = context.resultSettings.autoSaveFolder + AutoSaveBaseName(context.testName, context.attempt.Student().fullName);
    const std::filesystem::path folder = PathFromText(context.resultSettings.autoSaveFolder);
    try {
        if (NamesAnotherSystemsDrive(context.resultSettings.autoSaveFolder))
            throw QuizoraError("a drive letter names no folder on this system");
        os::CreateFolderWithoutLinks(folder);
        // Attempts whose saving was cut short come first: they finished earlier.
        KeepAbandonedAttempts(folder, context.resultSettings.autoSaveFolder);
        // A second attempt (or a namesake's) keeps the first one's files.
        const std::string report = ReportBytes(context.attempt.Protocol(), *kind);
        const std::string statement = StatementText(context.result);
        std::vector<AttemptFile> files{{*kind == ReportKind::Log ? ".qzl" : ".txt", report},
                                       {StatementEnding, statement}};
        if (answersFile) files.push_back({AttemptFileEnding, *answersFile});
        SaveAttemptFiles(folder, base, files);
    } catch (const ForeignFolderError& error) {
        TellAutoSaveFailed(context, error.Folder());
    } catch (const std::exception&) {
        TellAutoSaveFailed(context, os::IsForeignFolder(folder) ? folder : std::filesystem::path());
    }
}

}  // namespace quizora

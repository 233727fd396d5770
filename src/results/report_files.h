#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_names.h"

namespace quizora {

class ResultsContext;
struct ReportLine;

// The text report: every line of `Report`, each followed by CR LF.
std::string TextReport(const std::vector<ReportLine>& report);
// The log file: the text report with every byte scrambled by ScrambleLog.
std::string LogFile(const std::vector<ReportLine>& report);

// The name AutoSave gives its files before the extension: the test's name,
// "_" and the student's full name, each made safe by SafeFileNamePart and
// shortened to fit the file system with room left for a four-character
// extension and a few more: the full name loses its end first; only when
// nothing of it is left does the test's name lose its beginning.
std::string AutoSaveBaseName(std::string_view testName, std::string_view fullName);

// The results window's "Сохранить отчет": asks for a file and saves the text
// report or the log file, as the test's "Format" says; any other format
// saves nothing.
void SaveReportClick(ResultsContext& context);

// Saves the report and the statement into `AutoSaveDir` without asking, at
// completion, creating the folder when it is missing (the folder itself may
// not be a link). Files of an earlier attempt stay: the new ones are
// numbered " (2)", " (3)", ..., each pair under one number that the system
// gave this attempt alone, however many attempts save at the same moment.
// When saving fails, nothing of the pair is left, and one message asks the
// student to save with the results window's buttons (naming the folder when
// someone else made it); a folder on a drive letter where there are none
// ("D:\Результаты" on Linux) fails so, instead of becoming a folder "D:"
// wherever the test was started. `answersFile`, when given, is the attempt
// file's text: it is saved as a third file of the attempt, under the same
// number, ending in ".json".
void AutoSave(ResultsContext& context, const std::optional<std::string>& answersFile = std::nullopt);

}  // namespace quizora

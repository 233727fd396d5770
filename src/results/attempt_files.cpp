#include "results/attempt_files.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <vector>

#include "package/cp1251_literal.h"
#include "package/quizora_error.h"
#include "package/scramble.h"
#include "platform/file_names.h"
#include "platform/os_services.h"
#include "platform/staged_file.h"
#include "results/report_files.h"
#include "results/statement_page.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;

// Every ending an attempt's files may have; a number is free only when no
// file of the attempt's set is there, so a report never lands beside
// another attempt's statement.
constexpr std::string_view AttemptEndings[] = {".txt", ".qzl", ".htm"};
constexpr std::string_view StatementEnding = ".htm";
constexpr int MostAttempts = 100000;
// A report of the player's is some hundreds of bytes, a statement some kilobytes.
constexpr std::size_t LargestAttemptFile = 64u << 20;

bool NameTaken(const std::string& name) {
    std::error_code error;
    const auto status = fs::symlink_status(PathFromText(name), error);
    // A name that cannot even be looked at is no free name either.
    return status.type() != fs::file_type::not_found;
}

bool AnyTaken(const std::string& name) {
    return std::any_of(std::begin(AttemptEndings), std::end(AttemptEndings),
                       [&](std::string_view ending) { return NameTaken(name + std::string(ending)); });
}

// What an attempt's file says of its attempt: enough to name it and to know
// its other half.
struct AttemptHead {
    std::string testName, field1Line, field2Line;  // field lines: "caption = entry"
    std::string fio;
    bool operator==(const AttemptHead&) const = default;
};

// The head of a complete text report: its five head lines and, after
// them, a mark line, and a line end at its end.
std::optional<AttemptHead> ReportHead(std::string_view report) {
    static constexpr auto Title = W("Результаты тестирования по тесту: ");
    static constexpr auto Mark = W("ОЦЕНКА = ");
    const std::string_view title = Title, mark = Mark, separator = " = ";
    const auto lines = SavedLines(report);
    if (lines.size() < 6 || !report.ends_with("\r\n") || !lines[0].starts_with(title) || !lines[1].empty() ||
        !lines[4].empty() || lines[2].find(separator) == std::string_view::npos ||
        std::none_of(lines.begin() + 5, lines.end(), [&](std::string_view line) { return line.starts_with(mark); }))
        return std::nullopt;
    const std::string_view field1 = lines[2];
    return AttemptHead{std::string(lines[0].substr(title.size())), std::string(field1), std::string(lines[3]),
                       std::string(field1.substr(field1.find(separator) + separator.size()))};
}

std::optional<AttemptHead> StatementHead(std::string_view page) {
    std::string why;
    const auto row = ReadStatementPage(page, why);
    if (!row) return std::nullopt;
    const auto& cells = row->cells;
    return AttemptHead{cells[statement_column::TestName], row->captions[0] + " = " + cells[statement_column::Field1],
                       row->captions[1] + " = " + cells[statement_column::Field2], cells[statement_column::Field1]};
}

std::string Unscrambled(std::string bytes) {
    ScrambleLog(bytes.data(), static_cast<long long>(bytes.size()));
    return bytes;
}

// A complete file of an attempt under a temporary name, with the ending it
// is to take.
struct Abandoned {
    AbandonedTemporary file;
    std::string ending;
    AttemptHead head;
};

std::optional<Abandoned> Recognised(AbandonedTemporary file) {
    if (auto head = StatementHead(file.bytes)) return Abandoned{std::move(file), std::string(StatementEnding), *head};
    if (auto head = ReportHead(file.bytes)) return Abandoned{std::move(file), ".txt", *head};
    if (auto head = ReportHead(Unscrambled(file.bytes))) return Abandoned{std::move(file), ".qzl", *head};
    return std::nullopt;
}

// The head of the file `name` + `ending` when it is an attempt's file.
std::optional<AttemptHead> HeadOfPlaced(const std::string& name, std::string_view ending) {
    try {
        const std::string bytes = os::ReadRegularFile(PathFromText(name + std::string(ending)), LargestAttemptFile);
        if (ending == StatementEnding) return StatementHead(bytes);
        return ReportHead(ending == ".qzl" ? Unscrambled(bytes) : bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Whether the lone `file` may join the files of number `name`: they are
// the other half of its attempt, and its own ending is free there.
bool JoinsItsOtherHalf(const Abandoned& file, const std::string& name) {
    const bool isStatement = file.ending == StatementEnding;
    for (std::string_view ending : AttemptEndings) {
        const bool otherHalf = isStatement ? ending != StatementEnding : ending == StatementEnding;
        if (otherHalf && NameTaken(name + std::string(ending)) && HeadOfPlaced(name, ending) == file.head) return true;
    }
    return false;
}

// Gives `files` (one attempt's) the names of the first number of `base` that
// suits: a free number, or for a lone file the number its other half took.
void Keep(const std::vector<Abandoned*>& files, const std::string& base) {
    for (int number = 1; number <= MostAttempts; ++number) {
        const std::string name = NumberedName(base, number);
        if (AnyTaken(name) && !(files.size() == 1 && JoinsItsOtherHalf(*files[0], name))) continue;
        std::vector<std::pair<fs::path, fs::path>> placed;  // from, to
        bool all = true;
        for (const Abandoned* file : files) {
            const fs::path to = PathFromText(name + file->ending);
            if (!MoveWithoutReplacing(file->file.path, to)) {
                all = false;
                break;
            }
            placed.emplace_back(file->file.path, to);
        }
        if (all) return;
        for (const auto& [from, to] : placed) MoveWithoutReplacing(to, from);
    }
}

}  // namespace

std::string NumberedName(const std::string& base, int number) {
    return number == 1 ? base : base + " (" + std::to_string(number) + ")";
}

void SaveAttemptFiles(const fs::path& folder, const std::string& base, std::string_view reportEnding,
                      std::string_view report, std::string_view statement) {
    StagedFile reportFile(folder, report);
    StagedFile statementFile(folder, statement);
    for (int number = 1; number <= MostAttempts; ++number) {
        const std::string name = NumberedName(base, number);
        // A lone file left of an earlier attempt keeps its number too.
        if (AnyTaken(name)) continue;
        if (!reportFile.PlaceExclusively(PathFromText(name + std::string(reportEnding)))) continue;
        if (statementFile.PlaceExclusively(PathFromText(name + std::string(StatementEnding)))) return;
        reportFile.TakeBack();
    }
    throw QuizoraError("нет свободного имени для " + base);
}

void KeepAbandonedAttempts(const fs::path& folder, const std::string& folderText) {
    try {
        std::vector<Abandoned> files;
        for (auto& temporary : AbandonedTemporaries(folder, LargestAttemptFile))
            if (auto file = Recognised(std::move(temporary))) files.push_back(std::move(*file));
        std::vector<bool> kept(files.size(), false);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (kept[i]) continue;
            std::vector<Abandoned*> attempt{&files[i]};
            // Its other half, when that was left too.
            for (std::size_t j = i + 1; j < files.size(); ++j) {
                const bool halves = (files[i].ending == StatementEnding) != (files[j].ending == StatementEnding);
                if (!kept[j] && halves && files[j].head == files[i].head) {
                    attempt.push_back(&files[j]);
                    kept[j] = true;
                    break;
                }
            }
            kept[i] = true;
            try {
                Keep(attempt, folderText + AutoSaveBaseName(files[i].head.testName, files[i].head.fio));
            } catch (const std::exception&) {
                // Left where it is for the next save to try again.
            }
        }
    } catch (const std::exception&) {
    }
}

}  // namespace quizora

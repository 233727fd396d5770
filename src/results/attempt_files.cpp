#include "results/attempt_files.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/attempt_record.h"
#include "package/cp1251.h"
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
constexpr std::string_view AttemptEndings[] = {".txt", ".qzl", StatementEnding, AttemptFileEnding};
constexpr int MostAttempts = 100000;
// A report of the player's is some hundreds of bytes, a statement some
// kilobytes, an attempt file some hundred bytes a question.
constexpr std::size_t LargestAttemptFile = 64u << 20;

// What a file is to its attempt: a report of either ending is one kind.
enum class FileKind { Report, Statement, Answers };

FileKind KindOfEnding(std::string_view ending) {
    if (ending == StatementEnding) return FileKind::Statement;
    if (ending == AttemptFileEnding) return FileKind::Answers;
    return FileKind::Report;
}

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
    std::string fullName;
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

// The head of an attempt file; its texts are UTF-8, the heads' Windows-1251.
std::optional<AttemptHead> AnswersHead(std::string_view text) {
    std::string why;
    const auto record = ReadAttemptRecord(text, why);
    if (!record || record->fields.size() < 2) return std::nullopt;
    const auto line = [](const AttemptField& field) {
        return cp1251::FromUtf8(field.caption) + " = " + cp1251::FromUtf8(field.value);
    };
    return AttemptHead{cp1251::FromUtf8(record->test), line(record->fields[0]), line(record->fields[1]),
                       cp1251::FromUtf8(record->fields[0].value)};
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
    if (auto head = AnswersHead(file.bytes)) return Abandoned{std::move(file), std::string(AttemptFileEnding), *head};
    if (auto head = ReportHead(file.bytes)) return Abandoned{std::move(file), ".txt", *head};
    if (auto head = ReportHead(Unscrambled(file.bytes))) return Abandoned{std::move(file), ".qzl", *head};
    return std::nullopt;
}

// The head of the file `name` + `ending` when it is an attempt's file.
std::optional<AttemptHead> HeadOfPlaced(const std::string& name, std::string_view ending) {
    try {
        const std::string bytes = os::ReadRegularFile(PathFromText(name + std::string(ending)), LargestAttemptFile);
        if (ending == StatementEnding) return StatementHead(bytes);
        if (ending == AttemptFileEnding) return AnswersHead(bytes);
        return ReportHead(ending == ".qzl" ? Unscrambled(bytes) : bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Whether `files` (one attempt's) may join the files of number `name`:
// every file there is of another kind than theirs and of their attempt.
bool JoinTheirAttempt(const std::vector<Abandoned*>& files, const std::string& name) {
    for (std::string_view ending : AttemptEndings) {
        if (!NameTaken(name + std::string(ending))) continue;
        for (const Abandoned* file : files)
            if (KindOfEnding(file->ending) == KindOfEnding(ending)) return false;
        if (HeadOfPlaced(name, ending) != files.front()->head) return false;
    }
    return true;
}

// Gives `files` (one attempt's) the names of the first number of `base` that
// suits: a free number, or the number the attempt's other files took.
void Keep(const std::vector<Abandoned*>& files, const std::string& base) {
    for (int number = 1; number <= MostAttempts; ++number) {
        const std::string name = NumberedName(base, number);
        if (AnyTaken(name) && !JoinTheirAttempt(files, name)) continue;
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

void SaveAttemptFiles(const fs::path& folder, const std::string& base, std::span<const AttemptFile> files) {
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (const AttemptFile& file : files) staged.push_back(std::make_unique<StagedFile>(folder, file.bytes));
    for (int number = 1; number <= MostAttempts; ++number) {
        const std::string name = NumberedName(base, number);
        // A lone file left of an earlier attempt keeps its number too.
        if (AnyTaken(name)) continue;
        std::size_t placed = 0;
        while (placed < files.size() &&
               staged[placed]->PlaceExclusively(PathFromText(name + std::string(files[placed].ending))))
            ++placed;
        if (placed == files.size()) return;
        while (placed > 0) staged[--placed]->TakeBack();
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
            // Its other files, when they were left too: one of each kind.
            for (std::size_t j = i + 1; j < files.size(); ++j) {
                if (kept[j] || files[j].head != files[i].head) continue;
                const FileKind kind = KindOfEnding(files[j].ending);
                if (std::any_of(attempt.begin(), attempt.end(),
                                [&](const Abandoned* file) { return KindOfEnding(file->ending) == kind; }))
                    continue;
                attempt.push_back(&files[j]);
                kept[j] = true;
            }
            kept[i] = true;
            try {
                Keep(attempt, folderText + AutoSaveBaseName(files[i].head.testName, files[i].head.fullName));
            } catch (const std::exception&) {
                // Left where it is for the next save to try again.
            }
        }
    } catch (const std::exception&) {
    }
}

}  // namespace quizora

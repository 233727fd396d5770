#include "analysis/attempt_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quizora {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Shown(const std::filesystem::path& file) {
    const auto text = file.u8string();
    return std::string(text.begin(), text.end());
}

// The file's bytes; none, with the reason, when it is no regular file, is
// too large or cannot be read.
std::optional<std::string> ReadWhole(const std::filesystem::path& file, std::uintmax_t size, std::string& why) {
    if (size > MaxAttemptFileBytes) {
        why = "файл слишком велик для файла ответов";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        why = "файл не читается";
        return std::nullopt;
    }
    if (bytes.size() > MaxAttemptFileBytes) {
        why = "файл слишком велик для файла ответов";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

bool IsAttemptFileName(const std::string& name) {
    constexpr std::string_view ending = AttemptFileEnding;
    if (name.size() <= ending.size() || name.front() == '.') return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (Lower(name[name.size() - ending.size() + i]) != ending[i]) return false;
    return true;
}

std::string SkippedAttemptFile::Warning() const { return Shown(file) + ": пропущен: " + reason; }

AttemptFolderReader::AttemptFolderReader(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::vector<SkippedAttemptFile> AttemptFolderReader::ReadNew(ClassResults& results) {
    struct Candidate {
        std::filesystem::path file;
        std::uintmax_t size;
        std::filesystem::file_time_type time;
    };
    std::vector<Candidate> candidates;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        // Links are followed as the player's own folder may be one; a FIFO
        // or a device is never opened.
        if (!IsAttemptFileName(Shown(it->path().filename())) || !it->is_regular_file(entryError)) continue;
        const auto size = it->file_size(entryError);
        const auto time = it->last_write_time(entryError);
        if (entryError) continue;
        const auto seen = seen_.find(it->path().filename());
        if (seen != seen_.end() && (seen->second.taken || (seen->second.size == size && seen->second.time == time))) continue;
        candidates.push_back({it->path(), size, time});
    }
    if (error) return {{folder_, "не удаётся прочитать папку: " + error.message()}};
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.file < b.file; });

    std::vector<SkippedAttemptFile> skipped;
    for (const auto& candidate : candidates) {
        std::string why;
        auto bytes = ReadWhole(candidate.file, candidate.size, why);
        std::optional<AttemptRecord> record;
        if (bytes) record = ReadAttemptRecord(*bytes, why);
        if (record && !results.Add(*record)) {
            why = "файл ответов другого теста («" + record->test + "», а собираются ответы теста «" + results.Test() + "»)";
            record.reset();
        }
        // Every file seen before and listed again failed before.
        const bool failedBefore = seen_.count(candidate.file.filename()) != 0;
        seen_[candidate.file.filename()] = {candidate.size, candidate.time, record.has_value()};
        if (record) {
            ++taken_;
            if (failedBefore) --skipped_;
        } else {
            if (!failedBefore) ++skipped_;
            skipped.push_back({candidate.file, why});
        }
    }
    return skipped;
}

}  // namespace quizora

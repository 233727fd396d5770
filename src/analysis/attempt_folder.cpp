#include "analysis/attempt_folder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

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
    if (!in) {
        why = "файл не открывается";
        return std::nullopt;
    }
    // Read in one piece of the listed size, then to the end, in case the file grew meanwhile.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    char more[4096];
    while (in && bytes.size() <= MaxAttemptFileBytes) {
        in.read(more, sizeof more);
        bytes.append(more, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        why = "файл не читается";
        return std::nullopt;
    }
    if (bytes.size() > MaxAttemptFileBytes) {
        why = "файл слишком велик для файла ответов";
        return std::nullopt;
    }
    return bytes;
}

// A file read and parsed, or why it could not be.
struct Parsed {
    std::optional<AttemptRecord> record;
    std::string why;
};

Parsed Parse(const std::filesystem::path& file, std::uintmax_t size) {
    Parsed parsed;
    try {
        if (const auto bytes = ReadWhole(file, size, parsed.why)) parsed.record = ReadAttemptRecord(*bytes, parsed.why);
    } catch (const std::exception&) {  // out of memory: this file is skipped, the rest is read
        parsed.record.reset();
        parsed.why = "файл не читается";
    }
    return parsed;
}

// Parsing is most of the time of a large class, and each file stands alone:
// a batch is parsed on every core, then taken in order. Batches keep few
// parsed records in memory at once.
constexpr std::size_t ParseBatch = 64;

unsigned ParseThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 4u); }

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
    const unsigned threads = ParseThreads();
    for (std::size_t start = 0; start < candidates.size(); start += ParseBatch) {
        const std::size_t end = std::min(candidates.size(), start + ParseBatch);
        std::vector<Parsed> parsed(end - start);
        const auto parseShare = [&](unsigned share) {
            for (std::size_t i = start + share; i < end; i += threads)
                parsed[i - start] = Parse(candidates[i].file, candidates[i].size);
        };
        std::vector<std::thread> helpers;
        for (unsigned share = 1; share < threads && start + share < end; ++share) helpers.emplace_back(parseShare, share);
        parseShare(0);
        for (auto& helper : helpers) helper.join();

        for (std::size_t i = start; i < end; ++i) {
            const Candidate& candidate = candidates[i];
            auto& [record, why] = parsed[i - start];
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
    }
    return skipped;
}

}  // namespace quizora

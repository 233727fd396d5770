#include "results_folder.h"

#include <exception>
#include <set>
#include <system_error>

#include "analysis/attempt_folder.h"
#include "package/streams.h"
#include "package/system_error_text.h"
#include "platform/regular_file.h"

namespace quizora::studio {

namespace fs = std::filesystem;

namespace {

std::string NameOf(const fs::path& path) {
    const auto name = path.filename().u8string();
    return {name.begin(), name.end()};
}

}  // namespace

void ResultsFolder::Read(const fs::path& file, Entry& entry) const {
    entry.record.reset();
    if (entry.size > MaxAttemptFileBytes) {
        entry.problem = "файл слишком велик для файла ответов";
        entry.failedLooks = 2;  // it will not become one by waiting
        return;
    }
    std::string why;
    try {
        // A link is not followed: planted in a shared folder it could
        // bring another file in.
        const std::string text = ReadRegularFile(file, LinkRule::Refuse);
        if (auto record = ReadAttemptRecord(text, why)) {
            entry.record = std::make_shared<const AttemptRecord>(std::move(*record));
            entry.problem.clear();
            entry.failedLooks = 0;
            return;
        }
    } catch (const std::exception& error) {
        why = error.what();
    }
    entry.problem = why;
    ++entry.failedLooks;
}

bool ResultsFolder::Look() {
    std::error_code error;
    fs::directory_iterator files(folder_, error);
    if (error) {
        std::string problem = "не удаётся прочитать папку " + PathText(folder_) + ": " + ErrorCodeText(error);
        const bool changed = problem != folderProblem_;
        folderProblem_ = std::move(problem);
        return changed;
    }
    bool changed = !folderProblem_.empty();
    folderProblem_.clear();
    std::set<std::string> seen;
    for (; files != fs::directory_iterator(); files.increment(error)) {
        const fs::directory_entry& item = *files;
        const std::string name = NameOf(item.path());
        if (!IsAttemptFileName(name)) continue;
        std::error_code statError, linkError;
        if (item.is_directory(statError)) continue;
        std::uintmax_t size = item.file_size(statError);
        fs::file_time_type time = item.last_write_time(statError);
        if (statError) {
            // A file that vanished between the listing and its look: the
            // next look tells. A broken link is read, and refused, below.
            if (!item.is_symlink(linkError)) continue;
            size = 0;
            time = {};
        }
        seen.insert(name);
        auto [place, added] = entries_.try_emplace(name);
        Entry& entry = place->second;
        const bool unchanged = !added && entry.size == size && entry.time == time;
        if (unchanged && entry.Settled()) continue;
        const bool wasShown = !added && entry.Settled();
        if (!unchanged) entry.failedLooks = 0;  // new content: its own two looks
        entry.size = size;
        entry.time = time;
        Read(item.path(), entry);
        if (entry.Settled() || wasShown) changed = true;
        if (error) break;
    }
    if (error) {
        // The listing broke off (the network folder went away): nothing is forgotten.
        folderProblem_ = "не удаётся прочитать папку " + PathText(folder_) + ": " + ErrorCodeText(error);
        return true;
    }
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        if (seen.contains(entry->first)) {
            ++entry;
            continue;
        }
        if (entry->second.Settled()) changed = true;
        entry = entries_.erase(entry);
    }
    return changed;
}

}  // namespace quizora::studio

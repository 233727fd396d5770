#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "analysis/attempt_record.h"

namespace quizora::studio {

// The attempt files of a class's results folder as far as they have been
// read. Which names are attempt files, and how large one may be, is the
// analysis library's rule (attempt_folder.h there); a file that cannot be
// read is given one more look before it counts as damaged, since a copy
// onto a shared folder may still be under way. Display-free: the editor
// looks from a thread of its own.
class ResultsFolder {
public:
    struct Entry {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        std::shared_ptr<const AttemptRecord> record;  // null while it cannot be read
        std::string problem;                          // why not, in Russian
        int failedLooks = 0;                          // looks in a row that could not read it unchanged
        // Read, or found unreadable twice: the page shows it either way.
        bool Settled() const { return record != nullptr || failedLooks >= 2; }
    };
    explicit ResultsFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return folder_; }
    // Looks at the folder: reads the files that are new or changed since
    // the last look and those that could not be read then, and forgets
    // those that are gone. True when what the page shows changes.
    bool Look();

    // By file name (UTF-8).
    const std::map<std::string, Entry>& Entries() const { return entries_; }
    // Why the folder itself cannot be read at the last look (gone, no
    // rights, the network folder away); empty when it could. What was read
    // before is kept meanwhile.
    const std::string& FolderProblem() const { return folderProblem_; }

private:
    void Read(const std::filesystem::path& file, Entry& entry) const;

    std::filesystem::path folder_;
    std::map<std::string, Entry> entries_;
    std::string folderProblem_;
};

}  // namespace quizora::studio

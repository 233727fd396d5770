#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/item_statistics.h"

// A class's results folder, read for its attempt files: regular files whose
// names end in ".json" (any letter case), beside the reports and statements.
// The player saves each through a temporary file renamed into place, so a
// file under its final name is complete; hidden names (the temporaries
// start with ".") are never read.
namespace quizora {

// Whether a file of that name (UTF-8, no folder) is read as an attempt file.
bool IsAttemptFileName(const std::string& name);

// An attempt file larger than this is none of the player's, and is not read.
inline constexpr std::uintmax_t MaxAttemptFileBytes = 16u << 20;

// A file that was not taken, and why (Russian, UTF-8).
struct SkippedAttemptFile {
    std::filesystem::path file;
    std::string reason;

    // One line that names the file: "ПАПКА/Имя.json: пропущен: причина".
    std::string Warning() const;
};

// Reads a folder's attempt files, once each: every call takes only the files
// not read before, so a window can call it as files arrive. A file that
// could not be taken is told once; a file that failed is read again once its size or time changes (a copy
// still running), a file taken never again.
class AttemptFolderReader {
public:
    explicit AttemptFolderReader(std::filesystem::path folder);

    // Adds the new attempt files, in their names' order, to `results`, and
    // tells which were skipped. A folder that cannot be listed is the one
    // file skipped.
    std::vector<SkippedAttemptFile> ReadNew(ClassResults& results);

    // The files taken into the results so far, and how many were skipped.
    int Taken() const { return taken_; }
    int Skipped() const { return skipped_; }

private:
    struct Seen {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        bool taken = false;
    };
    std::filesystem::path folder_;
    std::map<std::filesystem::path, Seen> seen_;
    int taken_ = 0;
    int skipped_ = 0;
};

}  // namespace quizora

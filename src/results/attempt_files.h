#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// The files automatic saving leaves of each attempt in a results folder: a
// report (.txt or .qzl), a statement (.htm) and, when the test asks for it,
// an attempt file (.json) under one name, the later attempts of one name
// numbered " (2)", " (3)", ...
namespace quizora {

inline constexpr std::string_view StatementEnding = ".htm";

// One file of an attempt: its name's ending and its bytes.
struct AttemptFile {
    std::string_view ending;
    std::string_view bytes;
};

// `base`, or `base` followed by " (number)" from the second attempt on.
std::string NumberedName(const std::string& base, int number);

// Saves an attempt's files (a report, its statement, perhaps its attempt
// file) into `folder` under the first number of `base` (a path in
// Windows-1251 text) whose names are all free: free of every ending an
// attempt's file may have. All are written in full before any takes a name,
// so a full disk leaves no part of an attempt, and each name is claimed by
// the system rather than seen free, so attempts finishing at the same
// moment move on to the next number instead of replacing each other.
// Throws QuizoraError.
void SaveAttemptFiles(const std::filesystem::path& folder, const std::string& base,
                      std::span<const AttemptFile> files);

// Complete reports, statements and attempt files that a player stopped
// while saving left in `folder` (Windows-1251 text ending in a separator)
// under temporary names: each is kept under the name automatic saving gives
// its attempt, the files of one attempt under one number, and files whose
// attempt's other files took their names already beside them. Never throws.
void KeepAbandonedAttempts(const std::filesystem::path& folder, const std::string& folderText);

}  // namespace quizora

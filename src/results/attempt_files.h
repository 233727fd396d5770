#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The files automatic saving leaves of each attempt in a results folder: a
// report (.txt or .qzl) and a statement (.htm) under one name, the later
// attempts of one name numbered " (2)", " (3)", ...
namespace quizora {

// `base`, or `base` followed by " (number)" from the second attempt on.
std::string NumberedName(const std::string& base, int number);

// Saves an attempt's report (ending `reportEnding`) and statement into
// `folder` under the first number of `base` (a path in Windows-1251 text)
// whose names are all free. Both are written in full before either takes a
// name, so a full disk leaves no half of a pair, and each name is claimed by
// the system rather than seen free, so attempts finishing at the same
// moment move on to the next number instead of replacing each other.
// Throws QuizoraError.
void SaveAttemptFiles(const std::filesystem::path& folder, const std::string& base, std::string_view reportEnding,
                      std::string_view report, std::string_view statement);

// Complete reports and statements that a player stopped while saving left
// in `folder` (Windows-1251 text ending in a separator) under temporary
// names: each is kept under the name automatic saving gives its attempt, a
// report and a statement of one attempt under one number, a lone one beside
// the other half when that took its name already. Never throws.
void KeepAbandonedAttempts(const std::filesystem::path& folder, const std::string& folderText);

}  // namespace quizora

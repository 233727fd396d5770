#pragma once

#include <filesystem>

namespace quizora::document {

// Writes the definition and the media of a test executable into `folder`:
// the definition (as the package holds it, Windows-1251) under the test's
// name with ".ini", each media item under its own name. Returns the
// definition's path. An item name that would leave the folder is refused.
// Throws QuizoraError when the file holds no test or a file cannot be written.
std::filesystem::path UnpackTest(const std::filesystem::path& executable, const std::filesystem::path& folder);

}  // namespace quizora::document

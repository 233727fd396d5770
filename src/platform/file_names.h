#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quizora {

// A file name or path written in Windows-1251 text (from a test or typed
// by the student) as a path of this system: UTF-8 on Linux, wide
// characters on Windows. Both "\" and "/" separate folders.
std::filesystem::path PathFromText(std::string_view text);

// Writes `bytes` to `file` through a temporary file in the same folder and
// a rename, so a failure never destroys what was there. Throws QuizoraError
// with the system's reason.
void WriteFileReplacing(const std::filesystem::path& file, std::string_view bytes);

}  // namespace quizora

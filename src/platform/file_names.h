#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace quizora {

// A file name or path written in Windows-1251 text (from a test or typed
// by the student) as a path of this system: UTF-8 on Linux, wide
// characters on Windows. Both "\" and "/" separate folders.
std::filesystem::path PathFromText(std::string_view text);

// Whether `text` (Windows-1251) starts with a drive letter ("D:\Результаты",
// "D:") on a system without drive letters, where PathFromText would make
// it a relative folder named "D:": no folder a program can use there.
bool NamesAnotherSystemsDrive(std::string_view text);

// `text` with every character a Windows file name may not hold (\ / : * ? "
// < > | and the control characters) replaced by "_", and a name that
// Windows takes for a device (CON, NUL.wav, COM1.mpg, ...) given a "_"
// after its device part, on every system, so a name made here is safe
// wherever the file travels.
std::string SafeFileNamePart(std::string_view text);

// The length of a Windows-1251 file name as a Linux file system counts it
// against its limit of MaxFileNameUnits: in UTF-8 bytes. Windows counts
// wide characters, fewer or as many; the stricter count is used everywhere,
// since results folders also live on network shares served from Linux.
std::size_t FileNameUnits(std::string_view text);
inline constexpr std::size_t MaxFileNameUnits = 255;

// Whether a saved file may be run as a program (quizora-pack's built tests).
enum class FileMode { Ordinary, Executable };

// Writes `bytes` to `file` through a temporary file in the same folder and
// a rename, so a failure never destroys what was there. The temporary file
// gets a random name and is created exclusively without following links, so
// a link planted in a shared folder cannot redirect the save; the data
// reaches the disk before the rename. Over an existing file the new one
// keeps its rights (and owner, where the user may give it), so a private
// file stays private; a new file gets what the folder gives new files. A failed save leaves no temporary
// file, and temporary files of earlier saves killed part-way that are
// older than a day are removed. Throws QuizoraError with the reason.
void WriteFileReplacing(const std::filesystem::path& file, std::string_view bytes,
                        FileMode mode = FileMode::Ordinary);

// The same with the random numbers behind the temporary names given, so a
// test can plant files at the names a save will try.
void WriteFileReplacing(const std::filesystem::path& file, std::string_view bytes, FileMode mode,
                        const std::function<std::uint64_t()>& randomNumber);

// The name of a save's temporary file made from `randomNumber`: a fixed
// length, whatever the length of the file's own name.
std::string TemporarySaveName(std::uint64_t randomNumber);

}  // namespace quizora

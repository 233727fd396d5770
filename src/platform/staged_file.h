#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quizora {

class TemporaryFile;

// A file written in full under a temporary name in its folder, waiting to
// take a final name that nobody else may take at the same moment: several
// students finishing together save into one class folder, and a name seen
// free may be taken before a rename could claim it. The temporary file is
// held open until it is placed, which marks it as a save in progress (see
// AbandonedTemporaries).
class StagedFile {
public:
    // Writes `bytes` to a fresh temporary file in `folder` and waits until
    // they reach the disk. Throws QuizoraError, leaving nothing behind.
    StagedFile(const std::filesystem::path& folder, std::string_view bytes);
    // A file never placed is removed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Gives the file the name `file` (in the same folder) when no file of that
    // name exists; false, and the file stays staged, when one does. The name
    // is claimed by the system in one step, never by looking first. Throws
    // QuizoraError on any other failure.
    bool PlaceExclusively(const std::filesystem::path& file);
    // Gives a placed file its temporary name back, so it can be placed again.
    void TakeBack();

private:
    std::unique_ptr<TemporaryFile> file_;
};

// Moves `from` to `to` in the same folder when no file is named `to`; false
// when one is. Throws QuizoraError on any other failure.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

// A temporary file that a save left in `folder` when its process ended
// before the file took its name: a regular file that no running save holds.
// While the object lives, no other process takes it up as well (on Windows
// only while it is read).
struct AbandonedTemporary {
    std::filesystem::path path;
    std::string bytes;
    std::shared_ptr<void> hold;
};

// The abandoned temporary files of `folder` no larger than `largest` bytes,
// read without following links and without waiting on anything that is not
// a regular file.
std::vector<AbandonedTemporary> AbandonedTemporaries(const std::filesystem::path& folder, std::size_t largest);

}  // namespace quizora

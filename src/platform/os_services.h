#pragma once

#include <filesystem>
#include <string>

// Operating-system services behind the platform layer that need no window
// toolkit. Linux and Windows each have their own code here; nothing else
// in the project calls the system directly.
namespace quizora::os {

// Takes the single-copy guard named by Windows-1251 `name` for the life of
// the process; false when another running copy holds it. An empty name
// always succeeds. Windows: a named auto-reset event, waited on for 10 ms.
// Elsewhere: an advisory lock on a file in a per-user folder, named from a
// digest of the name; the system releases it when the process dies.
bool AcquireSingleCopyGuard(const std::string& name);

// A folder `name` (UTF-8) inside `parent`, created with owner-only rights when
// missing. Throws QuizoraError when the path is a link, not a folder, or
// belongs to another user.
std::filesystem::path PrivateFolder(const std::filesystem::path& parent, const std::string& name);

// The user's temporary folder.
std::filesystem::path TempFolder();

// Ends the process at once, without running any further code of ours.
[[noreturn]] void EndProcessNow();

}  // namespace quizora::os

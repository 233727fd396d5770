#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// Operating-system services behind the platform layer that need no window
// toolkit. Linux and Windows each have their own code here; nothing else
// in the project calls the system directly.
namespace quizora::os {

// Takes the single-copy guard named by Windows-1251 `name` for the life of
// the process; false when another running copy holds it. An empty name
// always succeeds. Windows: a named auto-reset event, waited on for 10 ms.
// Elsewhere: an advisory lock on a file in GuardFolder(), named from a
// digest of the name; the system releases it when the process dies.
// Throws ForeignFolderError when that folder is not the user's own, and
// NoGuardPlaceError when there is none.
bool AcquireSingleCopyGuard(const std::string& name);
// The same with the lock files in `folder`.
bool AcquireSingleCopyGuardIn(const std::filesystem::path& folder, const std::string& name);

// Where the guard's lock files live (not on Windows): a folder of ours in
// the user's runtime folder /run/user/UID when the system keeps one for
// the user, else in the user's home; both found from the user's account,
// never from the environment, which another program may set. Throws
// NoGuardPlaceError naming the folder in the home when neither can be used.
std::filesystem::path GuardFolder();
// The same for a user whose runtime folder is `runtime` and home `home`.
std::filesystem::path GuardFolderIn(const std::filesystem::path& runtime, const std::filesystem::path& home);

// A folder `name` (UTF-8) inside `parent`, created with owner-only rights when
// missing. Throws ForeignFolderError when the path is a link, not a folder,
// belongs to another user or is open to others.
std::filesystem::path PrivateFolder(const std::filesystem::path& parent, const std::string& name);

// PrivateFolder(parent, name), or, when someone else took that name, a
// fresh folder next to it that is created for this process alone.
std::filesystem::path ScratchFolder(const std::filesystem::path& parent, const std::string& name);

// Makes `folder` and its missing parents for saving into it, following no
// link that another user made (only the system's and this user's own): a
// student could otherwise make a missing class folder first, as a link into
// a folder of their own. Each folder made here is checked to be the folder
// just made. Throws ForeignFolderError naming the link, or the folder that
// is none, and QuizoraError when one cannot be made.
void CreateFolderWithoutLinks(const std::filesystem::path& folder);

// Whether `folder` exists but is not a folder this user made: another
// user's link, no folder at all, or (not on Windows) another user's folder.
bool IsForeignFolder(const std::filesystem::path& folder);

// The content of `file` when it is a regular file of at most `largest`
// bytes. The file is opened without waiting (a named pipe put in its place
// would block a plain open) and checked once open. Throws QuizoraError
// saying why not (Russian, UTF-8).
std::string ReadRegularFile(const std::filesystem::path& file, std::uintmax_t largest);

// The user's temporary folder.
std::filesystem::path TempFolder();

// Ends the process at once, without running any further code of ours.
[[noreturn]] void EndProcessNow();

}  // namespace quizora::os

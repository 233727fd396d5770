/*
 * Gives the rest of the program one set of operating system calls, with a Windows and a POSIX body
 * for each: a lock that lets one copy run, folders checked for belonging to this user, bounded
 * file reading and an immediate exit. On POSIX the guard is a locked file, so GuardFolder first
 * finds a private place for it and AcquireSingleCopyGuardIn then locks the file there; on Windows
 * a named event does the work and the folder arguments go unused. Folder functions create first
 * and check afterwards, so whatever already stood at the path is judged by the same test as a new
 * folder.
 */
#include "platform/os_services.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "package/cp1251.h"
#include "package/quizora_error.h"
#include "package/streams.h"
#include "platform/platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quizora::os {
namespace {

#ifndef _WIN32
std::string HexDigest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a: a stable file name, not a secret
    for (char c : text) {
        // Without the cast a negative char would be sign-extended and flip the upper 56 bits as
        // well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits and the final zero; the padding in the format keeps the length fixed for
    // small hashes.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}
#else
std::wstring Wide(const std::string& cp1251Text) {
    std::wstring out;
    // The cast makes bytes from 0x80 up arrive as 128 to 255, not as negative numbers.
    for (char c : cp1251Text) out += static_cast<wchar_t>(cp1251::ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}
#endif

}  // namespace

#ifdef _WIN32

bool AcquireSingleCopyGuard(const std::string& name) {
    // The event resets itself and starts signalled. The first copy's wait uses up that signal; a
    // later copy opens the same event by name, finds it unsignalled and gives up after 10 ms. An
    // empty name makes an unnamed event, new on each call, so the guard is then always obtained.
    HANDLE event = CreateEventW(nullptr, FALSE, TRUE, name.empty() ? nullptr : Wide(name).c_str());
    if (event == nullptr) return false;
    return WaitForSingleObject(event, 10) == WAIT_OBJECT_0;  // the handle stays open for the process
}

std::filesystem::path PrivateFolder(const std::filesystem::path& parent, const std::string& name) {
    const auto folder = parent / std::filesystem::path(std::u8string(name.begin(), name.end()));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The result of the creation is not looked at separately: if it failed, the path is missing or
    // is no folder, and the test below throws. symlink_status describes a link itself, not its
    // target.
    const auto status = std::filesystem::symlink_status(folder, error);
    if (error || !std::filesystem::is_directory(status)) throw ForeignFolderError(folder);
    return folder;
}

// The user's temporary folder on Windows is the user's own already.
std::filesystem::path ScratchFolder(const std::filesystem::path& parent, const std::string& name) {
    return PrivateFolder(parent, name);
}

bool AcquireSingleCopyGuardIn(const std::filesystem::path&, const std::string& name) {
    return AcquireSingleCopyGuard(name);
}

std::filesystem::path GuardFolder() { return {}; }  // the named event needs none
std::filesystem::path GuardFolderIn(const std::filesystem::path&, const std::filesystem::path&) { return {}; }

std::filesystem::path TempFolder() { return std::filesystem::temp_directory_path(); }

namespace {

bool IsRealFolder(const std::filesystem::path& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    // Junctions and symbolic links carry the reparse attribute next to the directory one, so the
    // directory bit alone would let them pass.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

}  // namespace

void CreateFolderWithoutLinks(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Two failures are told apart: something else stands at the path, or nothing could be created
    // there.
    if (!IsRealFolder(folder)) {
        if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))) throw ForeignFolderError(folder);
        throw QuizoraError("не удаётся создать папку " + PathText(folder));
    }
}

std::string ReadRegularFile(const std::filesystem::path& file, std::uintmax_t largest) {
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);  // a folder opens too, to be refused
    if (handle == INVALID_HANDLE_VALUE) throw QuizoraError("не удаётся открыть файл");
    // Closes the handle on each way out, the throws below included.
    struct Closer {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer{handle};
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    // The questions go to the open handle, not the path, so the file examined is the one read even
    // if the name is replaced meanwhile.
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !GetFileSizeEx(handle, &size))
        throw QuizoraError("не обычный файл");
    const auto bytesInFile = static_cast<std::uintmax_t>(size.QuadPart);
    if (bytesInFile > largest)
        throw QuizoraError("файл больше " + std::to_string(largest >> 20) + " МБ (" + std::to_string(bytesInFile) + " байт)");
    std::string bytes(static_cast<std::size_t>(bytesInFile), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        // ReadFile takes a 32-bit count, so larger files are read in pieces of at most 1 GiB.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        // Zero bytes before the expected size means the file shrank; that is an error, since the
        // rest of the string would be zeros.
        if (!ReadFile(handle, bytes.data() + done, chunk, &read, nullptr) || read == 0)
            throw QuizoraError("не удаётся прочитать файл");
        done += read;
    }
    return bytes;
}

bool IsForeignFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A missing folder is not foreign: it can still be created.
    return std::filesystem::exists(std::filesystem::symlink_status(folder, error)) && !IsRealFolder(folder);
}

void EndProcessNow() { TerminateProcess(GetCurrentProcess(), 0); std::_Exit(0); }

#else

namespace {

// A folder that only its owner, this user, may change.
bool IsPrivateFolder(const std::filesystem::path& folder, mode_t others) {
    // lstat does not follow links, so a link to a suitable folder is refused too. With others =
    // 0077, mode 0700 passes and 0750 does not.
    struct stat info {};
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & others) == 0;
}

std::filesystem::path WithoutFinalSeparator(const std::filesystem::path& folder) {
    // "results/" has an empty file name, so its parent "results" is returned. "/" is its own
    // parent and stays as it is.
    return folder.has_filename() || !folder.has_parent_path() || folder.parent_path() == folder ? folder
                                                                                               : folder.parent_path();
}

std::filesystem::path HomeFolder() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a zero result with found left null, so both are tested. The
    // strings of entry lie in buffer; the returned path copies the name before buffer goes.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || *found->pw_dir == '\0')
        throw QuizoraError("не удаётся найти домашнюю папку пользователя");
    return found->pw_dir;
}

}  // namespace

std::filesystem::path PrivateFolder(const std::filesystem::path& parent, const std::string& name) {
    const auto folder = parent / std::filesystem::path(std::u8string(name.begin(), name.end()));
    // Makes one level only, so parent must exist. An existing name is no error yet: the check
    // below decides whether it is this user's private folder.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw QuizoraError("не удаётся создать папку " + PathText(folder));
    if (!IsPrivateFolder(folder, 0077)) throw ForeignFolderError(folder);
    return folder;
}

std::filesystem::path ScratchFolder(const std::filesystem::path& parent, const std::string& name) {
    try {
        return PrivateFolder(parent, name);
    } catch (const ForeignFolderError&) {
        // Someone else made a folder of this name first: mkdtemp makes one
        // under a fresh name, exclusively and with owner-only rights.
        std::string pattern = PathText(parent / std::filesystem::path(std::u8string(name.begin(), name.end())));
        pattern += "-XXXXXX";
        // mkdtemp writes the chosen letters over the six X in pattern itself, which is why the
        // path is built from pattern afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw QuizoraError("не удаётся создать папку в " + PathText(parent));
        return std::filesystem::path(std::u8string(pattern.begin(), pattern.end()));
    }
}

void CreateFolderWithoutLinks(const std::filesystem::path& given) {
    // "results/" would name what a link called results points to.
    const std::filesystem::path folder = WithoutFinalSeparator(given);
    // Grows part by part: for "/srv/out" it is "/", "/srv", then "/srv/out", so each level is
    // examined before anything is created below it.
    std::filesystem::path at;
    for (const auto& part : folder) {
        at /= part;
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        struct stat info {};
        if (lstat(at.c_str(), &info) == 0) {
            // A link is followed only when the system or this user made it:
            // another user's link may lead into a folder of theirs.
            if (S_ISLNK(info.st_mode) && info.st_uid != 0 && info.st_uid != geteuid()) throw ForeignFolderError(at);
            // A plain file passes here too. In mid-path it makes lstat of the next part fail with
            // ENOTDIR, which throws below; as the last part it is caught by the final stat.
            continue;
        }
        if (errno != ENOENT) throw QuizoraError("не удаётся открыть папку " + PathText(at));
        // mkdir never follows a link at the name it makes; one planted there
        // meanwhile is found by the check after it.
        if (mkdir(at.c_str(), 0777) != 0 && errno != EEXIST) throw QuizoraError("не удаётся создать папку " + PathText(at));
        if (lstat(at.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) throw ForeignFolderError(at);
    }
    struct stat info {};
    // stat follows the links accepted above, so the whole path must end in a folder.
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) throw ForeignFolderError(folder);
}

bool IsForeignFolder(const std::filesystem::path& given) {
    const std::filesystem::path folder = WithoutFinalSeparator(given);
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) return false;
    // A link is judged by its owner alone, and root's is accepted; a real folder of root's, by the
    // next line, is foreign to an ordinary user.
    if (S_ISLNK(info.st_mode)) return info.st_uid != 0 && info.st_uid != geteuid();
    return !S_ISDIR(info.st_mode) || info.st_uid != geteuid();
}

std::string ReadRegularFile(const std::filesystem::path& file, std::uintmax_t largest) {
    // O_NONBLOCK keeps the open from waiting for a writer on a named pipe, which the S_ISREG test
    // then refuses.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) throw QuizoraError("не удаётся открыть файл");
    struct Closer {
        int descriptor;
        ~Closer() { close(descriptor); }
    } closer{descriptor};
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) throw QuizoraError("не обычный файл");
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > largest)
        throw QuizoraError("файл больше " + std::to_string(largest >> 20) + " МБ (" + std::to_string(size) + " байт)");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(descriptor, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before any byte came; the same piece is asked for again.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) throw QuizoraError("не удаётся прочитать файл");
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

std::filesystem::path TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

std::filesystem::path GuardFolderIn(const std::filesystem::path& runtime, const std::filesystem::path& home) {
    // The runtime folder the system makes for each user at login; others
    // may not even look into it.
    if (IsPrivateFolder(runtime, 0077)) return PrivateFolder(runtime, "quizora-guard");
    const auto cache = home / ".cache";
    // The result is ignored: an existing folder is fine, and if none could be made, PrivateFolder
    // fails below and the error becomes NoGuardPlaceError.
    mkdir(cache.c_str(), 0700);
    try {
        return PrivateFolder(cache, "quizora-guard");
    } catch (const ForeignFolderError&) {
        // Passed on unchanged, so that callers can tell a place someone else holds from one that
        // cannot be made.
        throw;
    } catch (const QuizoraError&) {
        throw NoGuardPlaceError(cache / "quizora-guard");
    }
}

std::filesystem::path GuardFolder() {
    std::filesystem::path home;
    try {
        home = HomeFolder();
    } catch (const QuizoraError&) {
        // AcquireSingleCopyGuard lets this type through, while a plain QuizoraError would end
        // there as a bare false.
        throw NoGuardPlaceError("~/.cache/quizora-guard");
    }
    return GuardFolderIn("/run/user/" + std::to_string(geteuid()), home);
}

bool AcquireSingleCopyGuardIn(const std::filesystem::path& folder, const std::string& name) {
    if (name.empty()) return true;
    // The digest gives the same file for the same name in each run, and a name holding slashes
    // cannot change the folder.
    const auto file = folder / ("guard-" + HexDigest(name) + ".lock");
    // The file is left behind on exit and may already exist: the lock, not the file, marks a
    // running copy. O_NOFOLLOW refuses a link in its place.
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    // The descriptor stays open, and so the lock held, until the process ends.
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return true;
    // The lock belongs to the opened descriptor, so a second try for the same name fails even
    // within one process; closing this one leaves the first lock held.
    close(descriptor);
    return false;
}

bool AcquireSingleCopyGuard(const std::string& name) {
    // No name means no guard is wanted, and no folder is looked for or created.
    if (name.empty()) return true;
    try {
        return AcquireSingleCopyGuardIn(GuardFolder(), name);
    } catch (const ForeignFolderError&) {
        throw;  // the student is told: someone else holds the place
    } catch (const NoGuardPlaceError&) {
        throw;  // the student is told where the place should be
    } catch (const QuizoraError&) {
        return false;  // no guard can be taken: the test does not run unguarded
    }
}

// Runs no destructors or exit handlers and need not flush stdio buffers. The system closes the
// descriptors, which releases the guard's lock unless a child process still shares it.
void EndProcessNow() { std::_Exit(0); }

#endif

}  // namespace quizora::os

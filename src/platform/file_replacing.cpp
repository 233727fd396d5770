// Every file the player and quizora-pack save goes through here. Results
// folders are often shared by a class, so the temporary file must not be
// a name another user can prepare: it is random, created exclusively and
// never through a link. Staged files (staged_file.h) share the same
// temporary files.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <optional>
#include <set>
#include <system_error>

#include "package/quizora_error.h"
#include "package/streams.h"
#include "package/system_error_text.h"
#include "platform/file_names.h"
#include "platform/staged_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quizora {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view TemporaryPrefix = ".quizora-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr int NameAttempts = 16;
constexpr auto StaleAge = std::chrono::hours(24);

bool IsTemporarySaveName(const std::string& name) {
    if (name.size() != TemporarySaveName(0).size() || !name.starts_with(TemporaryPrefix) ||
        !name.ends_with(TemporarySuffix))
        return false;
    for (std::size_t i = TemporaryPrefix.size(); i + TemporarySuffix.size() < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}


fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

#ifdef _WIN32

// The path in its extended form, so a save into a folder of a long path
// (a long student's name under a results folder) is not bound by MAX_PATH.
std::wstring LongPath(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    std::wstring text = (error ? path : absolute).lexically_normal().make_preferred().wstring();
    if (text.starts_with(L"\\\\?\\")) return text;
    if (text.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + text.substr(2);
    return L"\\\\?\\" + text;
}

}  // namespace

// A temporary file open for writing; closed (and removed unless kept) at the
// end. Nobody else may open it while it is open.
class TemporaryFile {
public:
    // False when the name is taken (by anything, a link included).
    bool Create(const fs::path& path) {
        handle_ = CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ != INVALID_HANDLE_VALUE) {
            path_ = path;
            return true;
        }
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return false;
        throw QuizoraError("не удаётся создать файл " + PathText(path) + ": " + WindowsErrorText(error));
    }
    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
            DWORD written = 0;
            if (!WriteFile(handle_, bytes.data(), chunk, &written, nullptr) || written == 0) Fail("записать");
            bytes.remove_prefix(written);
        }
    }
    void MakeExecutable() {}  // Windows runs a file by its extension
    void KeepPermissionsOf(const fs::path&) {}  // ReplaceFileW keeps them at the rename
    void Flush() {
        if (!FlushFileBuffers(handle_)) Fail("записать");
    }
    void Close() {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) Fail("записать");
    }
    // Over an existing file, ReplaceFileW gives the new one the old one's
    // access rules, attributes and owner; a new file takes the folder's.
    // The file is closed first: Windows moves no file that is open without
    // sharing.
    void RenameTo(const fs::path& file) {
        Close();
        const std::wstring target = LongPath(file);
        // A folder in the way is a failure, which ReplaceFileW may not report.
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) Fail("записать", file);
        const bool replaced = ReplaceFileW(target.c_str(), LongPath(path_).c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!replaced && !MoveFileExW(LongPath(path_).c_str(), target.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            Fail("записать", file);
        path_.clear();
    }
    // The file must be closed first: Windows moves no file that is open
    // without sharing.
    bool PlaceExclusively(const fs::path& file) {
        Close();
        if (!MoveWithoutReplacing(path_, file)) return false;
        placed_ = file;
        return true;
    }
    void TakeBack() {
        if (!MoveFileExW(LongPath(placed_).c_str(), LongPath(path_).c_str(), MOVEFILE_WRITE_THROUGH))
            Fail("записать", placed_);
        placed_.clear();
    }
    ~TemporaryFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        if (!path_.empty() && placed_.empty()) DeleteFileW(LongPath(path_).c_str());
    }

private:
    [[noreturn]] void Fail(const char* verb, const fs::path& file = {}) {
        const DWORD error = GetLastError();
        throw QuizoraError(std::string("не удаётся ") + verb + " файл " + PathText(file.empty() ? path_ : file) + ": " +
                           WindowsErrorText(error));
    }
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    fs::path path_;
    fs::path placed_;  // the final name, once placed
};

bool MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (MoveFileExW(LongPath(from).c_str(), LongPath(to).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return false;
    throw QuizoraError("не удаётся записать файл " + PathText(to) + ": " + WindowsErrorText(error));
}

namespace {

void SyncFolder(const fs::path&) {}  // MOVEFILE_WRITE_THROUGH already waits for the disk

// A save closes its file just before it moves it, so a file written in the
// last seconds may still be moved by its save.
constexpr ULONGLONG YoungestAbandoned = 10ull * 10'000'000;  // in the 100 ns steps of FILETIME

ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// The content of a temporary file nobody else has open, read with no
// sharing, so a save still writing it is passed over.
std::optional<std::string> ReadIfAbandoned(const fs::path& path, std::size_t largest, std::shared_ptr<void>&) {
    const HANDLE handle = CreateFileW(LongPath(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> bytes;
    LARGE_INTEGER size{};
    BY_HANDLE_FILE_INFORMATION info{};
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    if (GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
        Ticks(now) - Ticks(info.ftLastWriteTime) > YoungestAbandoned &&
        GetFileSizeEx(handle, &size) && size.QuadPart > 0 && static_cast<unsigned long long>(size.QuadPart) <= largest) {
        std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        if (ReadFile(handle, text.data(), static_cast<DWORD>(text.size()), &read, nullptr) && read == text.size())
            bytes = std::move(text);
    }
    CloseHandle(handle);
    return bytes;
}

bool IsOursAndStale(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error))) return false;
    const auto written = fs::last_write_time(path, error);
    return !error && fs::file_time_type::clock::now() - written > StaleAge;
}

#else

}  // namespace

// A temporary file open for writing; closed (and removed unless kept) at the
// end. It holds a lock on itself while it is open: a save in progress.
class TemporaryFile {
public:
    bool Create(const fs::path& path) {
        descriptor_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            path_ = path;
            // Another save looking for abandoned files leaves an empty file
            // alone; should it hold one all the same, it lets go soon.
            while (flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
            }
            return true;
        }
        if (errno == EEXIST) return false;
        throw QuizoraError("не удаётся создать файл " + PathText(path) + ": " + ErrnoText(errno));
    }
    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) Fail("записать");
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }
    // Over an existing file the new one keeps its owner (where the user may
    // give it) and its rights: a private definition stays private. A new
    // file has the rights the folder gives (the umask, default access lists).
    void KeepPermissionsOf(const fs::path& file) {
        struct stat old {};
        if (lstat(file.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
        if (fchown(descriptor_, old.st_uid, old.st_gid) != 0) {
            // Not ours to give: the group alone, where we belong to it.
            [[maybe_unused]] const int ignored = fchown(descriptor_, static_cast<uid_t>(-1), old.st_gid);
        }
        if (fchmod(descriptor_, old.st_mode & 07777) == 0) return;
        // A file system without rights (a memory stick) refuses the change
        // and gives every file the same: enough that the new file is open
        // to nobody the old one was closed to.
        const int error = errno;
        struct stat now {};
        if (fstat(descriptor_, &now) != 0 || (now.st_mode & ~old.st_mode & 0777) != 0)
            throw QuizoraError("не удаётся дать новому файлу права доступа файла " + PathText(file) + ": " +
                               ErrnoText(error));
    }
    // Adds the right to run for everyone who may read it.
    void MakeExecutable() {
        struct stat info {};
        if (fstat(descriptor_, &info) != 0 ||
            fchmod(descriptor_, (info.st_mode & 07777) | ((info.st_mode & 0444) >> 2)) != 0)
            Fail("сделать исполняемым");
    }
    void Flush() {
        if (fsync(descriptor_) != 0) Fail("записать");
    }
    void Close() {
        if (descriptor_ < 0) return;
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (close(descriptor) != 0) Fail("записать");
    }
    void RenameTo(const fs::path& file) {
        if (rename(path_.c_str(), file.c_str()) != 0) Fail("записать", file);
        path_.clear();
    }
    // The file stays open, and so locked, until it has its name.
    bool PlaceExclusively(const fs::path& file) {
        if (!MoveWithoutReplacing(path_, file)) return false;
        placed_ = file;
        return true;
    }
    void TakeBack() {
        if (rename(placed_.c_str(), path_.c_str()) != 0) Fail("записать", placed_);
        placed_.clear();
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) close(descriptor_);
        if (!path_.empty() && placed_.empty()) unlink(path_.c_str());
    }

private:
    [[noreturn]] void Fail(const char* verb, const fs::path& file = {}) {
        const int error = errno;
        throw QuizoraError(std::string("не удаётся ") + verb + " файл " + PathText(file.empty() ? path_ : file) + ": " +
                           ErrnoText(error));
    }
    int descriptor_ = -1;
    fs::path path_;
    fs::path placed_;  // the final name, once placed
};

bool MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
    const auto fail = [&] {
        throw QuizoraError("не удаётся записать файл " + PathText(to) + ": " + ErrnoText(errno));
    };
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) fail();
    // Network file systems move nothing without replacing; a second link
    // to the file, which only a free name takes, does the same.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return true;
    }
    if (errno == EEXIST) return false;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) fail();
    // Nor links (FAT): the name is taken by creating it, then the file
    // moves over the empty file it took.
    const int placeholder = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (placeholder < 0) {
        if (errno == EEXIST) return false;
        fail();
    }
    close(placeholder);
    if (rename(from.c_str(), to.c_str()) != 0) {
        const int error = errno;
        unlink(to.c_str());
        errno = error;
        fail();
    }
    return true;
}

namespace {

// The rename is durable only once the folder itself reaches the disk.
void SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

bool IsOursAndStale(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) return false;
    const auto written = std::chrono::system_clock::from_time_t(info.st_mtime);
    return std::chrono::system_clock::now() - written > StaleAge;
}

// The content of a regular temporary file that no running save holds
// locked; the lock stays taken in `hold`, so no other process takes the
// file up meanwhile. Opened without waiting, in case it is no file at all.
std::optional<std::string> ReadIfAbandoned(const fs::path& path, std::size_t largest, std::shared_ptr<void>& hold) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    auto owned = std::shared_ptr<void>(nullptr, [descriptor](void*) { close(descriptor); });
    struct stat info {};
    // An empty file may be a save that has not yet locked it: it is left alone.
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0 ||
        static_cast<std::size_t>(info.st_size) > largest || flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = read(descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        done += static_cast<std::size_t>(got);
    }
    hold = std::move(owned);
    return bytes;
}

#endif

// Temporary files left by saves that were killed part-way. Once per folder
// and process: `extract` saves thousands of files into one folder.
void RemoveStaleTemporaries(const fs::path& folder) {
    static std::set<fs::path> cleaned;
    if (!cleaned.insert(folder).second) return;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const auto name = entries->path().filename().u8string();
        if (IsTemporarySaveName(std::string(name.begin(), name.end())) && IsOursAndStale(entries->path())) {
            std::error_code ignored;
            fs::remove(entries->path(), ignored);
        }
    }
}

std::mt19937_64 RandomGenerator() {
    std::random_device device;
    return std::mt19937_64((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

}  // namespace

std::string TemporarySaveName(std::uint64_t randomNumber) {
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(randomNumber));
    return std::string(TemporaryPrefix) + digits + std::string(TemporarySuffix);
}

void WriteFileReplacing(const fs::path& file, std::string_view bytes, FileMode mode,
                        const std::function<std::uint64_t()>& randomNumber) {
    const fs::path folder = FolderOf(file);
    RemoveStaleTemporaries(folder);
    TemporaryFile temporary;
    bool created = false;
    for (int attempt = 0; attempt < NameAttempts && !created; ++attempt)
        created = temporary.Create(folder / TemporarySaveName(randomNumber()));
    if (!created) throw QuizoraError("не удаётся создать временный файл в папке " + PathText(folder));
    temporary.Write(bytes);
    temporary.KeepPermissionsOf(file);
    if (mode == FileMode::Executable) temporary.MakeExecutable();
    temporary.Flush();
    // Renamed while still open where the system allows it, so no other
    // save ever finds it complete, unlocked and still unnamed.
    temporary.RenameTo(file);
    temporary.Close();
    SyncFolder(folder);
}

void WriteFileReplacing(const fs::path& file, std::string_view bytes, FileMode mode) {
    auto generator = RandomGenerator();
    WriteFileReplacing(file, bytes, mode, [&] { return generator(); });
}

StagedFile::StagedFile(const fs::path& folder, std::string_view bytes) : file_(std::make_unique<TemporaryFile>()) {
    RemoveStaleTemporaries(folder);
    auto generator = RandomGenerator();
    bool created = false;
    for (int attempt = 0; attempt < NameAttempts && !created; ++attempt)
        created = file_->Create(folder / TemporarySaveName(generator()));
    if (!created) throw QuizoraError("не удаётся создать временный файл в папке " + PathText(folder));
    file_->Write(bytes);
    file_->Flush();
}

StagedFile::~StagedFile() = default;

bool StagedFile::PlaceExclusively(const fs::path& file) {
    if (!file_->PlaceExclusively(file)) return false;
    file_->Close();
    SyncFolder(FolderOf(file));
    return true;
}

void StagedFile::TakeBack() { file_->TakeBack(); }

std::vector<AbandonedTemporary> AbandonedTemporaries(const fs::path& folder, std::size_t largest) {
    std::vector<AbandonedTemporary> found;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const auto name = entries->path().filename().u8string();
        if (!IsTemporarySaveName(std::string(name.begin(), name.end()))) continue;
        AbandonedTemporary temporary{entries->path(), {}, nullptr};
        if (auto bytes = ReadIfAbandoned(temporary.path, largest, temporary.hold)) {
            temporary.bytes = std::move(*bytes);
            found.push_back(std::move(temporary));
        }
    }
    return found;
}

}  // namespace quizora

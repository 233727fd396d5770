// Every file the player and quizora-pack save goes through here. Results
// folders are often shared by a class, so the temporary file must not be
// a name another user can prepare: it is random, created exclusively and
// never through a link.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <system_error>

#include "package/quizora_error.h"
#include "package/streams.h"
#include "platform/file_names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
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

std::string SystemMessage(int code) { return std::system_category().message(code); }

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

// A temporary file open for writing; closed (and removed unless kept) at the end.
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
        throw QuizoraError("не удаётся создать файл " + PathText(path) + ": " + SystemMessage(static_cast<int>(error)));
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
    void FlushAndClose() {
        if (!FlushFileBuffers(handle_)) Fail("записать");
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) Fail("записать");
    }
    // Over an existing file, ReplaceFileW gives the new one the old one's
    // access rules, attributes and owner; a new file takes the folder's.
    void RenameTo(const fs::path& file) {
        const std::wstring target = LongPath(file);
        const bool replaced = ReplaceFileW(target.c_str(), LongPath(path_).c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
        if (!replaced && !MoveFileExW(LongPath(path_).c_str(), target.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            Fail("записать", file);
        path_.clear();
    }
    ~TemporaryFile() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        if (!path_.empty()) DeleteFileW(LongPath(path_).c_str());
    }

private:
    [[noreturn]] void Fail(const char* verb, const fs::path& file = {}) {
        const DWORD error = GetLastError();
        throw QuizoraError(std::string("не удаётся ") + verb + " файл " + PathText(file.empty() ? path_ : file) + ": " +
                           SystemMessage(static_cast<int>(error)));
    }
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    fs::path path_;
};

void SyncFolder(const fs::path&) {}  // MOVEFILE_WRITE_THROUGH already waits for the disk

bool IsOursAndStale(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(path, error))) return false;
    const auto written = fs::last_write_time(path, error);
    return !error && fs::file_time_type::clock::now() - written > StaleAge;
}

#else

class TemporaryFile {
public:
    bool Create(const fs::path& path) {
        descriptor_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor_ >= 0) {
            path_ = path;
            return true;
        }
        if (errno == EEXIST) return false;
        throw QuizoraError("не удаётся создать файл " + PathText(path) + ": " + SystemMessage(errno));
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
                               SystemMessage(error));
    }
    // Adds the right to run for everyone who may read it.
    void MakeExecutable() {
        struct stat info {};
        if (fstat(descriptor_, &info) != 0 ||
            fchmod(descriptor_, (info.st_mode & 07777) | ((info.st_mode & 0444) >> 2)) != 0)
            Fail("сделать исполняемым");
    }
    void FlushAndClose() {
        if (fsync(descriptor_) != 0) Fail("записать");
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (close(descriptor) != 0) Fail("записать");
    }
    void RenameTo(const fs::path& file) {
        if (rename(path_.c_str(), file.c_str()) != 0) Fail("записать", file);
        path_.clear();
    }
    ~TemporaryFile() {
        if (descriptor_ >= 0) close(descriptor_);
        if (!path_.empty()) unlink(path_.c_str());
    }

private:
    [[noreturn]] void Fail(const char* verb, const fs::path& file = {}) {
        const int error = errno;
        throw QuizoraError(std::string("не удаётся ") + verb + " файл " + PathText(file.empty() ? path_ : file) + ": " +
                           SystemMessage(error));
    }
    int descriptor_ = -1;
    fs::path path_;
};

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
    temporary.FlushAndClose();
    temporary.RenameTo(file);
    SyncFolder(folder);
}

void WriteFileReplacing(const fs::path& file, std::string_view bytes, FileMode mode) {
    std::random_device device;
    std::mt19937_64 generator((static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                              static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    WriteFileReplacing(file, bytes, mode, [&] { return generator(); });
}

}  // namespace quizora

#include "platform/os_services.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "package/cp1251.h"
#include "package/quizora_error.h"
#include "package/streams.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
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
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
    return buffer;
}
#else
std::wstring Wide(const std::string& cp1251Text) {
    std::wstring out;
    for (char c : cp1251Text) out += static_cast<wchar_t>(cp1251::ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}
#endif

}  // namespace

#ifdef _WIN32

bool AcquireSingleCopyGuard(const std::string& name) {
    HANDLE event = CreateEventW(nullptr, FALSE, TRUE, name.empty() ? nullptr : Wide(name).c_str());
    if (event == nullptr) return false;
    return WaitForSingleObject(event, 10) == WAIT_OBJECT_0;  // the handle stays open for the process
}

std::filesystem::path PrivateFolder(const std::filesystem::path& parent, const std::string& name) {
    const auto folder = parent / std::filesystem::path(std::u8string(name.begin(), name.end()));
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto status = std::filesystem::symlink_status(folder, error);
    if (error || !std::filesystem::is_directory(status))
        throw QuizoraError("не удаётся создать папку " + PathText(folder));
    return folder;
}

std::filesystem::path TempFolder() { return std::filesystem::temp_directory_path(); }

void EndProcessNow() { TerminateProcess(GetCurrentProcess(), 0); std::_Exit(0); }

#else

std::filesystem::path PrivateFolder(const std::filesystem::path& parent, const std::string& name) {
    const auto folder = parent / std::filesystem::path(std::u8string(name.begin(), name.end()));
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw QuizoraError("не удаётся создать папку " + PathText(folder));
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 0077) != 0)
        throw QuizoraError("папка " + PathText(folder) + " не принадлежит пользователю или открыта другим");
    return folder;
}

std::filesystem::path TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && *tmp != '\0' ? std::filesystem::path(tmp) : std::filesystem::path("/tmp");
}

bool AcquireSingleCopyGuard(const std::string& name) {
    if (name.empty()) return true;
    try {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        const auto parent = runtime != nullptr && *runtime != '\0' ? std::filesystem::path(runtime) : TempFolder();
        const auto folder = PrivateFolder(parent, "quizora-" + std::to_string(geteuid()));
        const auto file = folder / ("guard-" + HexDigest(name) + ".lock");
        const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0) return false;
        // The descriptor stays open, and so the lock held, until the process ends.
        return flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    } catch (const QuizoraError&) {
        return false;
    }
}

void EndProcessNow() { std::_Exit(0); }

#endif

}  // namespace quizora::os

/*
 * Puts an unpack plan on disk as a folder of its own. NewFolder claims a free name, then
 * WriteNewFile creates the definition and the media in it, and the paths are gathered in the same
 * order. When a file fails, the whole folder is removed; that is allowed only because NewFolder
 * never returns a folder that was there before.
 */
#include "platform/unpacked_package.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "package/streams.h"
#include "package/system_error_text.h"
#include "platform/file_names.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quizora {
namespace {

namespace fs = std::filesystem;

// Folder names tried before giving up: "Физика" and "Физика (2)" … "(999)".
constexpr int FolderAttempts = 999;

[[noreturn]] void FailToWrite(const fs::path& file, int code) {
    throw QuizoraError("не удаётся записать файл " + PathText(file) + ": " +
                       ErrorCodeText(std::error_code(code, std::system_category())));
}

#ifdef _WIN32

void WriteNewFile(const fs::path& file, std::string_view bytes) {
    // CREATE_NEW fails when the name exists, and the zero share mode keeps others from opening the
    // file until it is closed.
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) FailToWrite(file, static_cast<int>(GetLastError()));
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
            // Saved before CloseHandle, which may replace the last error.
            const auto error = static_cast<int>(GetLastError());
            CloseHandle(handle);
            FailToWrite(file, error);
        }
        bytes.remove_prefix(written);
    }
    if (!CloseHandle(handle)) FailToWrite(file, static_cast<int>(GetLastError()));
}

#else

void WriteNewFile(const fs::path& file, std::string_view bytes) {
    // O_EXCL fails on any existing name, a link included. Two items of one name in a plan
    // therefore fail at the second, and the unpacking is undone.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) FailToWrite(file, errno);
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk rather than as
            // some earlier error.
            const int error = written < 0 ? errno : ENOSPC;
            close(descriptor);
            FailToWrite(file, error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // Some file systems report a failed write only at closing, so this counts as a failure too.
    if (close(descriptor) != 0) FailToWrite(file, errno);
}

#endif

// A folder made by this call inside `parent`: the first free of the names.
fs::path NewFolder(const fs::path& parent, const std::string& name) {
    for (int number = 1; number <= FolderAttempts; ++number) {
        const std::string numbered = number == 1 ? name : name + " (" + std::to_string(number) + ")";
        const fs::path folder = parent / PathFromText(numbered);
        std::error_code error;
        // True only when this very call made the folder; for a folder already there it is false
        // with no error.
        if (fs::create_directory(folder, error)) return folder;
        std::error_code ignored;
        // symlink_status looks at the link itself, so a link that leads nowhere also counts as
        // taken.
        if (fs::exists(fs::symlink_status(folder, ignored))) continue;  // taken, by a folder, file or link
        if (error) throw QuizoraError("не удаётся создать папку " + PathText(folder) + ": " + ErrorCodeText(error));
    }
    throw QuizoraError("в папке " + PathText(parent) + " заняты все имена для папки теста");
}

}  // namespace

UnpackedPackage WriteUnpackedPackage(const UnpackPlan& plan, const fs::path& parent) {
    UnpackedPackage result;
    result.folder = NewFolder(parent, plan.testName);
    // The guard starts after NewFolder: if that throws, there is no folder of this call to remove.
    try {
        result.definition = result.folder / PathFromText(plan.definitionName);
        WriteNewFile(result.definition, plan.definitionText);
        result.files.push_back(result.definition);
        for (const auto& item : plan.media) {
            const fs::path file = result.folder / PathFromText(item.name);
            WriteNewFile(file, item.bytes);
            result.files.push_back(file);
        }
    } catch (...) {
        // A failed clean-up is ignored so that the caller gets the error that caused it.
        std::error_code ignored;
        fs::remove_all(result.folder, ignored);
        throw;
    }
    return result;
}

}  // namespace quizora

/*
 * Reads a whole file into memory once the opened file itself has proved to be a regular one.
 * ReadRegularFile looks for a folder by path, opens the file, then checks its type through the
 * handle or descriptor, so another file put under the same name after the opening cannot change
 * the answer. Failures leave through Refuse, with FailToRead adding the system's text for an error
 * code. On Windows the bytes are read by ReadOpened, elsewhere by the loop at the end.
 */
#include "platform/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "package/quizora_error.h"
#include "package/streams.h"
#include "package/system_error_text.h"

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

[[noreturn]] void Refuse(const fs::path& file, const std::string& what) {
    throw QuizoraError("не удаётся прочитать " + PathText(file) + ": " + what);
}

// Callers pass errno or GetLastError() as an argument, so the code is taken before building the
// message can overwrite it.
[[noreturn]] void FailToRead(const fs::path& file, int code) {
    Refuse(file, ErrorCodeText(std::error_code(code, std::system_category())));
}

constexpr const char* NotAFile = "это не обычный файл";
constexpr const char* ALink = "это ссылка, а не сам файл; укажите файл, на который она ведёт";

#ifdef _WIN32

// Closes the handle on every way out, the exceptions of Refuse and FailToRead included.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

std::string ReadOpened(const fs::path& file, HANDLE handle) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handle, &size)) FailToRead(file, static_cast<int>(GetLastError()));
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // ReadFile counts in 32 bits, so the rest is asked for in pieces of at most 1 GiB: 2.5 GiB
        // takes at least three calls.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(handle, bytes.data() + done, chunk, &read, nullptr)) FailToRead(file, static_cast<int>(GetLastError()));
        // The file became shorter after its size was taken; the resize below drops the unfilled
        // tail.
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

#endif

}  // namespace

std::string ReadRegularFile(const fs::path& file, LinkRule links) {
    std::error_code error;
    // Follows links, so a link to a folder is reported as a folder under either rule. When the
    // test itself fails it gives false, and the open below reports the cause.
    if (fs::is_directory(file, error)) Refuse(file, "это папка, а не файл");
#ifdef _WIN32
    // With the flag the link itself is opened rather than its target, which lets the attribute
    // check below see it.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (links == LinkRule::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    const Handle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, flags, nullptr));
    if (handle.get() == INVALID_HANDLE_VALUE) FailToRead(file, static_cast<int>(GetLastError()));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.get(), &info)) FailToRead(file, static_cast<int>(GetLastError()));
    if (links == LinkRule::Refuse && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) Refuse(file, ALink);
    if (GetFileType(handle.get()) != FILE_TYPE_DISK || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        Refuse(file, NotAFile);
    return ReadOpened(file, handle.get());
#else
    // Opened without waiting, so a FIFO cannot hold the program until a
    // writer comes; checked, then read.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == LinkRule::Refuse ? O_NOFOLLOW : 0);
    const int descriptor = open(file.c_str(), flags);
    if (descriptor < 0) {
        // O_NOFOLLOW turns a link at the last name into ELOOP.
        if (errno == ELOOP && links == LinkRule::Refuse) Refuse(file, ALink);
        FailToRead(file, errno);
    }
    struct Closer {
        int descriptor;
        ~Closer() { close(descriptor); }
    } closer{descriptor};
    struct stat info {};
    if (fstat(descriptor, &info) != 0) FailToRead(file, errno);
    if (!S_ISREG(info.st_mode)) Refuse(file, S_ISFIFO(info.st_mode) ? "это канал (FIFO), а не обычный файл" : NotAFile);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    for (;;) {
        // Also keeps the count above zero, since a read of zero bytes would look like the end. A
        // 10-byte file fills its buffer, grows it to 65546, reads 0 and is cut back to 10.
        if (done == bytes.size()) bytes.resize(bytes.size() + 65536);  // the file may have grown
        const ssize_t read = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) FailToRead(file, errno);
        if (read == 0) break;
        done += static_cast<std::size_t>(read);
    }
    bytes.resize(done);
    return bytes;
#endif
}

}  // namespace quizora

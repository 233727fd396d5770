#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "package/quizora_error.h"
#include "package/streams.h"

// The services the system takes from the operating system. The program
// installs the wxWidgets implementation (wx_platform.h); tests install
// FakePlatform. Every text crossing this interface is Windows-1251.
namespace quizora {

enum class MessageIcon { Exclamation, Warning, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int utcOffsetMinutes = 0;  // local time less UTC at that moment: 180 in Moscow
};

// A folder the program must keep to the user exists but belongs to someone
// else, or others may write into it: the program refuses to use it.
class ForeignFolderError : public QuizoraError {
public:
    explicit ForeignFolderError(std::filesystem::path folder)
        : QuizoraError("папка " + PathText(folder) + " не принадлежит пользователю или открыта другим"),
          folder_(std::move(folder)) {}
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// No place for the single-copy guard can be made: the user has no runtime
// folder of the system's, and `Folder()`, the place in the home folder
// used instead, cannot be made either. No guard can be trusted then.
class NoGuardPlaceError : public QuizoraError {
public:
    explicit NoGuardPlaceError(std::filesystem::path folder)
        : QuizoraError("не удаётся создать папку " + PathText(folder)), folder_(std::move(folder)) {}
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// Thrown by a fake EndProcess to stop the handler that asked for it. It is
// deliberately not a std::exception, so no guard inside a handler swallows it.
struct ProcessEnded {};

class Platform {
public:
    virtual ~Platform() = default;

    // A message box captioned with the application title "Quizora".
    virtual MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) = 0;
    // The standard save dialog with one filter ("description|pattern") and a
    // default extension; no prompt before replacing, no initial folder or
    // name. Nothing when the user cancels.
    virtual std::optional<std::filesystem::path> AskSaveFile(std::string_view filter,
                                                             std::string_view defaultExtension) = 0;
    // The platform's standard error message for a file that cannot be written.
    virtual void ShowFileError(const std::filesystem::path& file, const std::string& reason) = 0;

    // Ends the process at once: no further window events, nothing saved.
    [[noreturn]] virtual void EndProcess() = 0;

    virtual std::filesystem::path ExecutablePath() = 0;
    virtual std::filesystem::path TempFolder() = 0;
    // A folder of the program's own inside the user's temporary folder,
    // created on first use with owner-only rights; when another user took
    // its name first, a fresh folder that nobody else can take. Throws when
    // none can be made.
    virtual std::filesystem::path MediaScratchFolder() = 0;

    // Takes the single-copy guard named `name`; false when another running
    // copy holds it. An empty name always succeeds. Held until the process
    // ends. Throws ForeignFolderError when the guard's per-user folder is
    // not the user's own, since no guard could be trusted there, and
    // NoGuardPlaceError when there is no place for it at all.
    virtual bool AcquireSingleCopyGuard(const std::string& name) = 0;

    virtual LocalDateTime Now() = 0;
    // Milliseconds of a clock that only moves forward, whatever happens to
    // the wall clock, and keeps counting while the process is stopped; the
    // time limits are measured with it.
    virtual std::int64_t MonotonicMilliseconds() = 0;
    // A seed taken from the clock; tests fix it so draws are reproducible.
    virtual std::uint32_t RandomSeed() = 0;
    // The user's regional separators, as Windows-1251 text.
    virtual std::string DecimalSeparator() = 0;
    virtual std::string TimeSeparator() = 0;

    // Removes the program's button from the task bar (Windows only).
    virtual void HideTaskbarWindow() = 0;

    // The teacher's guide (guide.html) where Quizora is installed on this
    // computer, or empty when it is not.
    virtual std::filesystem::path TeachersGuide() = 0;
    // Opens an address (a file's, a web page's or a "mailto:" one) in the
    // desktop's browser or mail program; false when there is none to open
    // it. The address is ASCII or UTF-8, as addresses are written.
    virtual bool OpenAddress(const std::string& address) = 0;
};

}  // namespace quizora

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
    // created on first use with owner-only rights; throws when it cannot be
    // made safely (a link, or a folder that belongs to someone else).
    virtual std::filesystem::path MediaScratchFolder() = 0;

    // Takes the single-copy guard named `name`; false when another running
    // copy holds it. An empty name always succeeds. Held until the process ends.
    virtual bool AcquireSingleCopyGuard(const std::string& name) = 0;

    virtual LocalDateTime Now() = 0;
    // A seed taken from the clock; tests fix it so draws are reproducible.
    virtual std::uint32_t RandomSeed() = 0;
    // The user's regional separators, as Windows-1251 text.
    virtual std::string DecimalSeparator() = 0;
    virtual std::string TimeSeparator() = 0;

    // Removes the program's button from the task bar (Windows only).
    virtual void HideTaskbarWindow() = 0;
};

}  // namespace quizora

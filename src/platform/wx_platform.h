#pragma once

#include "platform/platform.h"

namespace quizora {

// The platform of the real program, over wxWidgets and os_services.
class WxPlatform : public Platform {
public:
    MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) override;
    std::optional<std::filesystem::path> AskSaveFile(std::string_view filter, std::string_view defaultExtension) override;
    void ShowFileError(const std::filesystem::path& file, const std::string& reason) override;
    [[noreturn]] void EndProcess() override;
    std::filesystem::path ExecutablePath() override;
    std::filesystem::path TempFolder() override;
    std::filesystem::path MediaScratchFolder() override;
    bool AcquireSingleCopyGuard(const std::string& name) override;
    LocalDateTime Now() override;
    std::int64_t MonotonicMilliseconds() override;
    std::uint32_t RandomSeed() override;
    std::string DecimalSeparator() override;
    std::string TimeSeparator() override;
    void HideTaskbarWindow() override;
    std::filesystem::path TeachersGuide() override;
    bool OpenAddress(const std::string& address) override;

    // The user's character set, taken before the toolkit starts: window
    // titles reach the window manager in it.
    static void UseUserCharacterSet();
    // Takes the rest of the user's locale, once: GTK's stock buttons then
    // speak the user's language and the regional separators follow the
    // user's settings. The program takes it once its first window is up,
    // or earlier when a message or a separator needs it: taken before the
    // toolkit makes its first widgets, it would have GTK translate the
    // description of every property of theirs, a few milliseconds of the
    // start.
    void UseUserLocale();

private:
    std::filesystem::path mediaScratchFolder_;  // found once: a fresh folder must stay the same
    bool userLocale_ = false;
};

}  // namespace quizora

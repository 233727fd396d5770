#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quizora::testing {

// A platform for tests: records what the program asked for and answers
// from queues the test fills. Texts are Windows-1251.
class FakePlatform : public Platform {
public:
    struct Message {
        std::string text;
        MessageIcon icon;
        MessageButtons buttons;
    };

    // Recorded
    std::vector<Message> messages;
    std::vector<std::pair<std::string, std::string>> saveDialogs;  // filter, default extension
    std::vector<std::filesystem::path> fileErrors;
    bool ended = false;
    std::vector<std::string> openedAddresses;

    // Answers: Yes/No questions take the next answer (No when none is queued);
    // save dialogs take the next path (cancel when none is queued).
    std::deque<MessageAnswer> answers;
    std::deque<std::optional<std::filesystem::path>> savePaths;

    // Settings
    std::filesystem::path executablePath;
    std::filesystem::path tempFolder = std::filesystem::temp_directory_path();
    std::set<std::string>* heldGuards = &ownGuards;  // share one set to model two running copies
    bool guardFolderForeign = false;                  // someone else holds the guard's folder
    bool guardPlaceMissing = false;                   // no folder for the guard can be made
    LocalDateTime now{2026, 12, 15, 9, 5, 7, 180};
    std::int64_t monotonicMilliseconds = 0;  // tests move it forward
    std::uint32_t seed = 12345;
    std::string decimalSeparator = ",";
    std::string timeSeparator = ":";
    int hideTaskbarCalls = 0;
    std::filesystem::path teachersGuide;  // empty: none installed
    bool addressesOpen = true;            // false: no browser or mail program

    MessageAnswer ShowMessage(const std::string& text, MessageIcon icon, MessageButtons buttons) override {
        messages.push_back({text, icon, buttons});
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        if (answers.empty()) return MessageAnswer::No;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::filesystem::path> AskSaveFile(std::string_view filter, std::string_view extension) override {
        saveDialogs.emplace_back(std::string(filter), std::string(extension));
        if (savePaths.empty()) return std::nullopt;
        auto path = savePaths.front();
        savePaths.pop_front();
        return path;
    }
    void ShowFileError(const std::filesystem::path& file, const std::string&) override { fileErrors.push_back(file); }
    [[noreturn]] void EndProcess() override {
        ended = true;
        throw ProcessEnded{};
    }
    std::filesystem::path ExecutablePath() override { return executablePath; }
    std::filesystem::path TempFolder() override { return tempFolder; }
    std::filesystem::path MediaScratchFolder() override {
        auto folder = tempFolder / "quizora-media-test";
        std::filesystem::create_directories(folder);
        return folder;
    }
    bool AcquireSingleCopyGuard(const std::string& name) override {
        if (name.empty()) return true;
        if (guardFolderForeign) throw ForeignFolderError(tempFolder / "quizora");
        if (guardPlaceMissing) throw NoGuardPlaceError(tempFolder / "home" / ".cache" / "quizora-guard");
        return heldGuards->insert(name).second;
    }
    LocalDateTime Now() override { return now; }
    std::int64_t MonotonicMilliseconds() override { return monotonicMilliseconds; }
    std::uint32_t RandomSeed() override { return seed; }
    std::string DecimalSeparator() override { return decimalSeparator; }
    std::string TimeSeparator() override { return timeSeparator; }
    void HideTaskbarWindow() override { ++hideTaskbarCalls; }
    std::filesystem::path TeachersGuide() override { return teachersGuide; }
    bool OpenAddress(const std::string& address) override {
        openedAddresses.push_back(address);
        return addressesOpen;
    }

private:
    std::set<std::string> ownGuards;
};

}  // namespace quizora::testing

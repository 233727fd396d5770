#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "app/main_sequence.h"
#include "app/wx_window_host.h"
#include "fake_platform.h"
#include "package/cp1251.h"
#include "package/package_writer.h"
#include "start/personal_data_window.h"
#include "app/program.h"
#include "testing/testing_window.h"
#include "temp_dir.h"

namespace quizora::testing {

// The real windows of the program over a fake platform: the test package is
// written into a fake executable, the windows are created in their order
// (PersonalDataWindow's creation opens the package), and modal windows run through
// `onModal` instead of blocking.
class UiFixture : public ::testing::Test {
protected:
    FakePlatform platform;
    WxWindowHost host;
    Program program{platform, host};
    ProgramWindows windows;
    TempDir dir;
    // Runs a modal window: the test types, clicks and closes it here.
    std::function<void(wxDialog&)> onModal;
    std::vector<wxString> modalTitles;

    void SetUp() override {
        host.SetModalRunner([this](wxDialog& dialog) {
            modalTitles.push_back(dialog.GetTitle());
            dialog.Show();  // as ShowModal does, without its event loop
            if (onModal) onModal(dialog);
            dialog.Hide();
        });
    }

    void TearDown() override {
        windows.DestroyAll();
        host.Clear();
        Flush();
    }

    // Writes an executable carrying `definitionUtf8` (and media) and creates
    // the windows; waits for PersonalDataWindow's start timer unless told not to.
    void Start(const std::string& definitionUtf8, const std::string& itemName = "Тест.qz",
               const std::vector<PackageEntry>& media = {}, bool waitForStartTimer = true) {
        std::vector<PackageEntry> entries{
            DefinitionEntry(cp1251::FromUtf8(itemName), cp1251::FromUtf8(definitionUtf8))};
        for (const auto& entry : media) entries.push_back({cp1251::FromUtf8(entry.name), entry.data});
        platform.executablePath = dir.Write("test.exe", BuildPackagedFile("MZ", entries));
        platform.tempFolder = dir.Path();
        try {
            windows = CreateProgramWindows(program, host);
        } catch (const ProcessEnded&) {
            return;
        }
        if (waitForStartTimer) WaitFor([&] { return !program.personalData.startTimerRunning; });
    }

    // The student types both fields and presses the start button.
    TestingWindow& StartAttempt() {
        windows.personalDataWindow->fullNameEntry->SetValue(Wx("Иванов"));
        windows.personalDataWindow->groupEntry->SetValue(Wx("10А"));
        windows.personalDataWindow->StartClick();
        Flush();
        return *windows.testingWindow;
    }

    // Puts a fresh value in place. Swapping with a named one rather than
    // assigning `{}` keeps MinGW's GCC 12 from a false "may be used
    // uninitialized" on the strings of a temporary aggregate.
    template <typename T>
    static void Renew(T& value) {
        T fresh;
        std::swap(value, fresh);
    }

    // Destroys the windows and forgets every screen, ready for another Start.
    void Reset() {
        windows.DestroyAll();
        host.Clear();
        Flush();
        // A new start is a new process: its package is read afresh, not
        // appended to the last one's.
        Renew(program.package);
        Renew(program.personalData);
        Renew(program.attempt);
        Renew(program.result);
        Renew(program.resultSettings);
        Renew(program.exitPassword);
        Renew(program.rightAnswer);
        Renew(program.startPassword);
        platform.ended = false;
    }

    // Starts again with fresh screens.
    void Restart(const std::string& definitionUtf8, const std::string& itemName = "Тест.qz",
                 const std::vector<PackageEntry>& media = {}) {
        Reset();
        Start(definitionUtf8, itemName, media);
    }

    // Lets pending events run.
    static void Flush() {
        for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }

    // Runs the event loop until `done` holds or `seconds` pass.
    static bool WaitFor(const std::function<bool()>& done, double seconds = 5.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            wxTheApp->Yield(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    static std::string U(std::string_view cp1251Text) { return cp1251::ToUtf8(cp1251Text); }
    static wxString Wx(const char* utf8) { return wxString::FromUTF8(utf8); }
};

}  // namespace quizora::testing

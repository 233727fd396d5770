#pragma once

// Starts a real test executable on Windows and answers it as a student
// does, through window messages to its controls: the Windows counterpart of
// player_process.h, which drives the Linux windows with xdotool.
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <chrono>
#include <cwctype>
#include <filesystem>
#include <string>
#include <thread>

namespace quizora::testing {

class WindowsStudent {
public:
    explicit WindowsStudent(const std::filesystem::path& program) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + program.wstring() + L"\"";
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process_)) {
            CloseHandle(process_.hThread);
        }
    }
    ~WindowsStudent() {
        if (process_.hProcess == nullptr) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
    }
    WindowsStudent(const WindowsStudent&) = delete;
    WindowsStudent& operator=(const WindowsStudent&) = delete;

    bool Started() const { return process_.hProcess != nullptr; }

    // The program's visible top-level window titled exactly `title`,
    // waiting for it; nullptr when none came.
    HWND WaitForWindow(const std::wstring& title, double seconds = 30) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            Search search{process_.dwProcessId, title, nullptr};
            EnumWindows(&MatchTopWindow, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr) return search.found;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return nullptr;
    }

    // The `index`th visible child of `window` of window class `className`
    // ("Edit", "Button", "ListBox"; letter case ignored) that passes
    // `accept`, in the order the program made them.
    template <typename Accept>
    static HWND Child(HWND window, const wchar_t* className, int index, Accept accept) {
        struct Found {
            const wchar_t* className;
            int left;
            Accept& accept;
            HWND child = nullptr;
        } found{className, index, accept};
        EnumChildWindows(
            window,
            [](HWND child, LPARAM data) -> BOOL {
                auto& search = *reinterpret_cast<Found*>(data);
                wchar_t name[64] = {};
                GetClassNameW(child, name, 64);
                if (!IsWindowVisible(child) || _wcsicmp(name, search.className) != 0 || !search.accept(child)) return TRUE;
                if (search.left-- > 0) return TRUE;
                search.child = child;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found.child;
    }
    static HWND Child(HWND window, const wchar_t* className, int index = 0) {
        return Child(window, className, index, [](HWND) { return true; });
    }
    // The visible button of `window` that reads `text`.
    static HWND Button(HWND window, const std::wstring& text) {
        return Child(window, L"Button", 0, [&](HWND button) { return TextOf(button) == text; });
    }
    // The `index`th field of `window` the student can type into.
    static HWND Field(HWND window, int index = 0) {
        return Child(window, L"Edit", index,
                     [](HWND edit) { return (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) == 0 && IsWindowEnabled(edit); });
    }

    static std::wstring TextOf(HWND window) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    // Types `text` into a field as a whole, as a paste would.
    static void Type(HWND field, const std::wstring& text) {
        SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        Settle();
    }
    // Presses a button. Posted, not sent: a press that opens a modal window
    // must not hold the test.
    static void Press(HWND button) {
        PostMessageW(button, BM_CLICK, 0, 0);
        Settle();
    }
    // Ticks entry `item` of a check list as the space bar does.
    static void Tick(HWND list, int item) {
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(item), 0);
        PostMessageW(list, WM_KEYDOWN, VK_SPACE, 0x00390001);
        PostMessageW(list, WM_KEYUP, VK_SPACE, 0xC0390001);
        Settle();
    }

private:
    struct Search {
        DWORD processId;
        const std::wstring& title;
        HWND found;
    };
    static BOOL CALLBACK MatchTopWindow(HWND window, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId != search.processId || !IsWindowVisible(window) || TextOf(window) != search.title) return TRUE;
        search.found = window;
        return FALSE;
    }
    // The program handles what it was sent before the next step.
    static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

    PROCESS_INFORMATION process_{};
};

}  // namespace quizora::testing

#endif

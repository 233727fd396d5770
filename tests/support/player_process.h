#pragma once

// Starts a real test executable and drives it as a student does, through
// xdotool on the X server of the tests (Linux only).
#ifndef _WIN32

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace quizora::testing {

struct ChildProcess {
    pid_t pid = -1;
    std::optional<int> WaitExit(double seconds) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    // Whether the process still runs (one that has ended is reaped here).
    bool Running() const { return waitpid(pid, nullptr, WNOHANG) == 0; }
    void Kill() const {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

inline ChildProcess SpawnProgram(const std::filesystem::path& program) {
    ChildProcess child;
    child.pid = fork();
    if (child.pid == 0) {
        setenv("LANG", "ru_RU.UTF-8", 1);
        setenv("LC_ALL", "ru_RU.UTF-8", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

inline std::string RunXdotool(const std::string& arguments) {
    std::string output;
    if (FILE* pipe = popen(("xdotool " + arguments + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
        pclose(pipe);
    }
    return output;
}

// The id of the first visible window whose title matches `title` (a regular
// expression), of process `pid` when one is given, waiting for it.
inline std::string WaitForWindow(const std::string& title, double seconds = 10, pid_t pid = -1) {
    const std::string ofProcess = pid > 0 ? "--all --pid " + std::to_string(pid) + " " : "";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string id = RunXdotool("search --onlyvisible " + ofProcess + "--name '" + title + "'");
        if (const auto end = id.find('\n'); end != std::string::npos) id.resize(end);
        if (!id.empty()) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// Waits until the keyboard focus is in `window` (an id from WaitForWindow):
// keys typed before it would go elsewhere.
inline bool WaitForFocus(const std::string& window, double seconds = 10) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        std::string focused = RunXdotool("getwindowfocus");
        if (const auto end = focused.find('\n'); end != std::string::npos) focused.resize(end);
        if (focused == window) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

}  // namespace quizora::testing

#endif

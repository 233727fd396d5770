#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace quizora::bench {

// One start of a program, up to its first window on the screen.
struct StartupSample {
    double wallMs = 0;  // from the start of the process until its window was mapped
    double cpuMs = 0;   // user and system time of the process by then
    double peakMB = 0;  // its peak resident memory by then
};

// Starts programs on the X server of DISPLAY and watches the server for the
// first top-level window that each maps: a window is on the screen when the
// server says so, not after a guessed pause.
class FirstWindowWatch {
public:
    FirstWindowWatch();
    ~FirstWindowWatch();
    FirstWindowWatch(const FirstWindowWatch&) = delete;
    FirstWindowWatch& operator=(const FirstWindowWatch&) = delete;

    // Starts `program` (no arguments), waits until a top-level window of
    // its own (_NET_WM_PID) is mapped, then kills it at once, so the figures
    // stop there. Throws std::runtime_error when the program ends or shows
    // nothing within `timeout`.
    StartupSample Measure(const std::filesystem::path& program, std::chrono::seconds timeout);

private:
    bool IsWindowOf(xcb_window_t window, int pid);
    void DropPendingEvents();

    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};

}  // namespace quizora::bench

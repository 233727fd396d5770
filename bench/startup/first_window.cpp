/*
 * Times a program from just before its fork until the X server reports its first window. The
 * constructor subscribes to window events on the root window and looks up the atom that IsWindowOf
 * uses to tie a window to a process. Measure then clears old events, forks and executes the
 * program, and alternates between reading events and checking that the child still lives. Every
 * way out of Measure after a successful fork leaves the child reaped, so one watch can serve many
 * runs in turn.
 */
#include "first_window.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace quizora::bench {
namespace {

using Clock = std::chrono::steady_clock;

// For example, 1 s and 250,000 µs give 1250 ms.
double Milliseconds(const timeval& time) { return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3; }

// Kills the child and collects what the system counted for it.
StartupSample EndChild(int pid, Clock::time_point started, Clock::time_point mapped) {
    kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and returns the usage of that child alone, where getrusage would add
    // up all children waited for so far.
    wait4(pid, &status, 0, &usage);
    StartupSample sample;
    sample.wallMs = std::chrono::duration<double, std::milli>(mapped - started).count();
    sample.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    sample.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
    return sample;
}

}  // namespace

FirstWindowWatch::FirstWindowWatch() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) {
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot connect to the X server of DISPLAY");
    }
    // The programs started must not inherit the connection.
    fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);

    // Every window mapped as a child of the root window is reported.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, screen->root, XCB_CW_EVENT_MASK, &mask);

    const char name[] = "_NET_WM_PID";
    // The name's length is sent without its terminating zero. xcb replies are allocated with
    // malloc, hence std::free as the deleter.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr),
        &std::free);
    if (atom) pidAtom_ = atom->atom;
    xcb_flush(connection_);
}

FirstWindowWatch::~FirstWindowWatch() { xcb_disconnect(connection_); }

bool FirstWindowWatch::IsWindowOf(xcb_window_t window, int pid) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    // No reply, as for a window already destroyed, or a property that is not exactly one 32-bit
    // value means no match.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) return false;
    uint32_t owner = 0;
    std::memcpy(&owner, xcb_get_property_value(reply.get()), sizeof owner);
    return owner == static_cast<uint32_t>(pid);
}

void FirstWindowWatch::DropPendingEvents() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
}

StartupSample FirstWindowWatch::Measure(const std::filesystem::path& program, std::chrono::seconds timeout) {
    // Events left over from an earlier program would otherwise be examined as if this run had
    // caused them.
    DropPendingEvents();
    const auto started = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit keeps the forked copy from running the parent's exit
        // handlers or flushing its buffered output a second time.
        _exit(127);
    }

    const auto deadline = started + timeout;
    pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
    while (Clock::now() < deadline) {
        // The queue is emptied before poll, since xcb may already have read events from the socket
        // while IsWindowOf waited for its reply, and poll would not see those.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // Taken before IsWindowOf, so its round trip to the server is not counted in the
            // start-up time.
            const auto mapped = Clock::now();
            bool found = false;
            // The top bit only marks events sent by another client: 147 and 19 both count as a map
            // notification.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                // Menus and tooltips are override-redirect windows; they are not the window itself.
                found = map->override_redirect == 0 && IsWindowOf(map->window, pid);
            }
            std::free(event);
            if (found) return EndChild(pid, started, mapped);
        }
        if (xcb_connection_has_error(connection_) != 0) break;
        int status = 0;
        // WNOHANG returns at once while the child runs. If it has ended, this call has already
        // reaped it, so no kill is needed.
        if (waitpid(pid, &status, WNOHANG) == pid)
            throw std::runtime_error(program.string() + " ended before it showed a window");
        // An event wakes this early; the 20 ms limit lets the loop notice an ended child or a
        // passed deadline.
        poll(&watched, 1, 20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    throw std::runtime_error(program.string() + " showed no window in time");
}

}  // namespace quizora::bench

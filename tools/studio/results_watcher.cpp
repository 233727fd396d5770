#include "results_watcher.h"

#include <algorithm>

#include "results_folder.h"

namespace quizora::studio {

using Clock = std::chrono::steady_clock;

ResultsWatcher::ResultsWatcher(Publish publish, Timing timing)
    : publish_(std::move(publish)), timing_(timing), thread_([this] { Run(); }) {}

ResultsWatcher::~ResultsWatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void ResultsWatcher::Watch(std::filesystem::path folder) {
    {
        std::lock_guard lock(mutex_);
        newFolder_ = std::move(folder);
    }
    wake_.notify_all();
}

void ResultsWatcher::PreferTest(std::string test) {
    {
        std::lock_guard lock(mutex_);
        if (test == preferredTest_) return;
        preferredTest_ = std::move(test);
        preferenceChanged_ = true;
    }
    wake_.notify_all();
}

void ResultsWatcher::LookNow() {
    {
        std::lock_guard lock(mutex_);
        lookAsked_ = true;
    }
    wake_.notify_all();
}

void ResultsWatcher::Run() {
    // The folder and what was read of it belong to this thread alone.
    std::unique_ptr<ResultsFolder> folder;
    bool shown = false;  // a picture of this folder was published
    Clock::time_point nextPoll = Clock::now();
    Clock::time_point lastLook = Clock::now() - timing_.gap;
    std::unique_lock lock(mutex_);
    while (true) {
        const auto asked = [&] {
            return stopping_ || newFolder_ || preferenceChanged_ || (folder && (lookAsked_ || Clock::now() >= nextPoll));
        };
        if (folder)
            wake_.wait_until(lock, nextPoll, asked);
        else
            wake_.wait(lock, asked);
        if (stopping_) return;
        // A burst of notices makes one look: the rest of the burst waits for the gap.
        if (!newFolder_ && Clock::now() < lastLook + timing_.gap) {
            wake_.wait_until(lock, lastLook + timing_.gap, [&] { return stopping_ || newFolder_.has_value(); });
            if (stopping_) return;
        }
        if (newFolder_) {
            folder = std::make_unique<ResultsFolder>(std::move(*newFolder_));
            newFolder_.reset();
            shown = false;
        }
        const bool preferenceChanged = preferenceChanged_;
        const std::string preferredTest = preferredTest_;
        preferenceChanged_ = false;
        lookAsked_ = false;
        if (!folder) continue;
        lock.unlock();
        const Clock::time_point start = Clock::now();
        const bool changed = folder->Look();
        if (changed || !shown || preferenceChanged) {
            publish_(std::make_shared<const ClassView>(ViewClass(*folder, preferredTest)));
            shown = true;
        }
        // A class so large that a look takes long is looked at less often,
        // so this thread keeps to a fifth of a core and leaves the rest to the window.
        const Clock::time_point end = Clock::now();
        lastLook = end + std::max(Clock::duration::zero(), (end - start) * 4 - timing_.gap);
        nextPoll = end + timing_.pollEvery;
        lock.lock();
    }
}

}  // namespace quizora::studio

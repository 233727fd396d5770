#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "class_view.h"

namespace quizora::studio {

// Reads a class's results folder on a thread of its own, so the editor
// keeps up with the teacher's typing while a class hands in its attempts.
// It looks at the folder every `pollEvery` (a shared network folder sends
// no change notices), and soon after LookNow (a change notice where they
// come); looks that come thick are joined, at most one per `gap` (or per
// four times a look's own time, for a very large class). After a
// look that changed something it hands the whole new picture to `publish`,
// on its own thread.
class ResultsWatcher {
public:
    using Publish = std::function<void(std::shared_ptr<const ClassView>)>;
    struct Timing {
        std::chrono::milliseconds pollEvery{2000};
        std::chrono::milliseconds gap{200};
    };
    ResultsWatcher(Publish publish, Timing timing);
    explicit ResultsWatcher(Publish publish) : ResultsWatcher(std::move(publish), Timing{}) {}
    // Stops the thread; a publish under way ends first.
    ~ResultsWatcher();
    ResultsWatcher(const ResultsWatcher&) = delete;
    ResultsWatcher& operator=(const ResultsWatcher&) = delete;

    // Starts over on `folder`: its files are all read anew.
    void Watch(std::filesystem::path folder);
    // The test open in the editor (UTF-8; empty: none): when the folder
    // holds its attempts, they are the ones shown.
    void PreferTest(std::string test);
    // A change notice: look soon.
    void LookNow();

private:
    void Run();

    Publish publish_;
    Timing timing_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Under the mutex: what the thread is asked to do.
    std::optional<std::filesystem::path> newFolder_;
    std::string preferredTest_;
    bool preferenceChanged_ = false;
    bool lookAsked_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: started once the rest is made
};

}  // namespace quizora::studio

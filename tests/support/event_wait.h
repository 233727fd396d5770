#pragma once

#include <functional>

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace quizora::testing {

// Runs the event loop until `done` or the bound; false when the bound came first.
inline bool WaitFor(const std::function<bool()>& done, long milliseconds = 5000) {
    wxStopWatch clock;
    while (!done()) {
        if (clock.Time() > milliseconds) return false;
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return true;
}

}  // namespace quizora::testing

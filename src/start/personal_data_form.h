#pragma once

#include <string>

namespace quizora {

// Where an entry field of the personal-data window stands in its group: it
// moves right and narrows when a renamed caption is wider than the room the
// design leaves for it.
struct EntryPlacement {
    int left = 64;
    int width = 337;
};

// The personal-data window as the start rules leave it. The two captions and
// the student's entries are the attempt's Student: the window shows them and
// passes the entries on as they are typed.
struct PersonalDataForm {
    std::string startPassword;      // [Questions] "PassTest"
    bool shown = false;             // hidden until the start timer or the start password decides
    bool startTimerRunning = true;  // the one-shot start timer
    EntryPlacement fullName;
    EntryPlacement group;
};

}  // namespace quizora

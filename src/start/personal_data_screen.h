#pragma once

#include <string>

namespace quizora {

// The personal-data window Form2: its fields and what its controls show.
struct PersonalDataScreen {
    // Fields
    std::string StartPassword;  // [Questions] "PassTest"

    // Controls
    bool visible = false;                  // hidden until Timer1Timer or Form9 decides
    bool timer1Running = true;             // the one-shot start timer
    // The two captions and the student's entries are the attempt's
    // Student: the window shows them and keeps the entries current.

    // Left edge and width of the two fields inside the group box; moved when
    // a renamed caption is wider than the room the design leaves for it.
    int fioLeft = 64, fioWidth = 337;
    int groupLeft = 64, groupWidth = 337;
};

}  // namespace quizora

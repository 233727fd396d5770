#pragma once

#include <string>

#include "package/cp1251_literal.h"
#include "package/rda_file.h"

namespace quizora {

// The personal-data window Form2: its fields and what its controls show.
// Texts are Windows-1251.
struct PersonalDataScreen {
    // Fields
    TRDAFile Package;           // the test carried by the executable; lives for the process
    std::string TestName;       // item 0's name less its last three characters
    std::string StartPassword;  // [Questions] "PassTest"
    int SecondsLeft = 0;        // of the overall time limit
    std::string ReportFormat;   // [Questions] "Format"

    // Controls
    bool visible = false;                  // hidden until Timer1Timer or Form9 decides
    bool timer1Running = true;             // the one-shot start timer
    std::string pole1 = W("Ф.И.О");
    std::string pole2 = W("Группа");
    std::string fio;                       // the student's entries, kept current by the window
    std::string group;
    // Left edge and width of the two fields inside the group box; moved when
    // a renamed caption is wider than the room the design leaves for it.
    int fioLeft = 64, fioWidth = 337;
    int groupLeft = 64, groupWidth = 337;
};

// The start-password window Form9 and the exit-password window Form6.
struct PasswordScreen {
    bool visible = false;
    std::string pass;  // what the student typed, kept current by the window
};

}  // namespace quizora

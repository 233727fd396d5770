#pragma once

namespace quizora {

class Program;
class WxWindowHost;
class Form2;
class Form3;
class Form4;
class Form5;
class Form6;
class Form7;
class Form9;
class Form10;

// The program's windows. Form2 is the main window.
struct ProgramWindows {
    Form2* form2 = nullptr;
    Form3* form3 = nullptr;
    Form4* form4 = nullptr;
    Form5* form5 = nullptr;
    Form6* form6 = nullptr;
    Form7* form7 = nullptr;
    Form9* form9 = nullptr;
    Form10* form10 = nullptr;

    // Destroys every window (tests; the program ends its process instead).
    void DestroyAll();
};

// Creates the windows in their fixed order, Form2 first (its creation opens
// the package and may end the program), and hands them to the host.
ProgramWindows CreateProgramWindows(Program& program, WxWindowHost& host);

}  // namespace quizora

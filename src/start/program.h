#pragma once

#include <memory>

#include "package/crypt_mem_ini_file.h"
#include "platform/platform.h"
#include "results/results_screen.h"
#include "start/personal_data_screen.h"
#include "testing/attempt_state.h"
#include "testing/testing_screen.h"

namespace quizora {

class MediaPlayer;

// The modal windows the core asks for.
enum class ModalWindow {
    About,         // Form5
    ExitPassword,  // Form6
    AnswerViewer,  // Form7
    ImageViewer,   // Form10
};

// The windows as the core sees them. Each window shows what its screen in
// Program holds; the host applies the screens to the real controls.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Applies every screen to its window.
    virtual void Refresh() = 0;
    // Applies the screens, then lets pending window messages run. A press
    // or tick that arrives meanwhile finds the attempt's guard set.
    virtual void Pump() = 0;
    // Applies the screens and shows the window modally; returns when it closes.
    virtual void ShowModal(ModalWindow window) = 0;
};

// Everything the running program holds: the state and screens of its
// windows, and the services it uses. Core handlers take it by reference.
class Program {
public:
    Program(Platform& platformServices, WindowHost& windowHost) : platform(platformServices), windows(windowHost) {}

    Platform& platform;
    WindowHost& windows;
    MediaPlayer* player = nullptr;  // Form3's media control; set by the window

    PersonalDataScreen form2;
    TestingScreen form3;
    AttemptState attempt;  // Form3's working state
    ResultsScreen form4;
    PasswordScreen form6;  // exit password
    AnswerViewerScreen form7;
    PasswordScreen form9;  // start password

    // A fresh copy of the test definition from package item 0; handlers
    // build one when they need it and let it go before they return.
    std::unique_ptr<TCryptMemIniFile> OpenDefinition();
};

}  // namespace quizora

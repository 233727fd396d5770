#pragma once

namespace quizora {

class Program;
class WxWindowHost;
class PersonalDataWindow;
class TestingWindow;
class ResultsWindow;
class AboutWindow;
class ExitPasswordWindow;
class AnswerViewerWindow;
class StartPasswordWindow;
class ImageViewerWindow;

// The program's windows. PersonalDataWindow is the main window.
struct ProgramWindows {
    PersonalDataWindow* personalDataWindow = nullptr;
    TestingWindow* testingWindow = nullptr;
    ResultsWindow* resultsWindow = nullptr;
    AboutWindow* aboutWindow = nullptr;
    ExitPasswordWindow* exitPasswordWindow = nullptr;
    AnswerViewerWindow* answerViewerWindow = nullptr;
    StartPasswordWindow* startPasswordWindow = nullptr;
    ImageViewerWindow* imageViewerWindow = nullptr;

    // Destroys every window (tests; the program ends its process instead).
    void DestroyAll();
};

// Creates the windows in their fixed order, PersonalDataWindow first (its creation opens
// the package and may end the program), and hands them to the host.
ProgramWindows CreateProgramWindows(Program& program, WxWindowHost& host);

}  // namespace quizora

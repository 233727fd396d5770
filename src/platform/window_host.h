#pragma once

namespace quizora {

// The modal windows the core asks for.
enum class ModalWindow {
    About,         // AboutWindow
    ExitPassword,  // ExitPasswordWindow
    AnswerViewer,  // AnswerViewerWindow
    ImageViewer,   // ImageViewerWindow
};

// The windows as the core sees them. Each window shows the models the rules
// change; after every command the host has the windows show them again.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Has every window show the models as they stand.
    virtual void Refresh() = 0;
    // Shows the models, then lets pending window messages run. A press
    // or tick that arrives meanwhile finds the attempt's guard set.
    virtual void Pump() = 0;
    // Shows the models and shows the window modally; returns when it closes.
    virtual void ShowModal(ModalWindow window) = 0;
};

}  // namespace quizora

#pragma once

namespace quizora {

// The modal windows the core asks for.
enum class ModalWindow {
    About,         // AboutWindow
    ExitPassword,  // ExitPasswordWindow
    AnswerViewer,  // AnswerViewerWindow
    ImageViewer,   // ImageViewerWindow
};

// The windows as the core sees them. Each window shows what its screen
// holds; the host applies the screens to the real controls.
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

}  // namespace quizora

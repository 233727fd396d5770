#pragma once

namespace quizora {

// A window that shows one screen of the program. ApplyScreen makes the real
// controls show what the screen holds; it changes a control only when its
// content differs, so the student's selection and scrolling survive.
class ScreenWindow {
public:
    virtual ~ScreenWindow() = default;
    virtual void ApplyScreen() = 0;
};

}  // namespace quizora

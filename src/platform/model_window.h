#pragma once

namespace quizora {

// A window that shows the program's models (the attempt, the result, the
// personal-data form, the medium). ShowModel makes the real controls show
// what the models hold; it changes a control only when its content differs,
// so the student's selection and scrolling survive.
class ModelWindow {
public:
    virtual ~ModelWindow() = default;
    virtual void ShowModel() = 0;
};

}  // namespace quizora

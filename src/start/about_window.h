#pragma once

#include <wx/dialog.h>

#include "platform/deferred_top_level.h"

namespace quizora {

// Form5, the About window: the program's name, version and where to reach
// its authors. Its controls are made when it is first shown.
class Form5 : public DeferredDialog {
public:
    Form5();

    bool Show(bool show = true) override;

private:
    void BuildControls();

    bool built_ = false;
};

}  // namespace quizora

#pragma once

#include <wx/dialog.h>

namespace quizora {

// Form5, the About window: the program's name, version and where to reach
// its authors.
class Form5 : public wxDialog {
public:
    Form5();
};

}  // namespace quizora

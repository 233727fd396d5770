#pragma once

#include <wx/app.h>

namespace quizora {

// The player: a test package appended to its own file makes it a test.
class PlayerApp : public wxApp {
public:
    bool OnInit() override;
};

}  // namespace quizora

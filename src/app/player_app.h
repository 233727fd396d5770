#pragma once

#include <wx/app.h>

#include <memory>

#include "app/main_sequence.h"
#include "app/wx_window_host.h"
#include "platform/wx_platform.h"
#include "app/program.h"

namespace quizora {

// The player: a test package appended to its own file makes it a test.
class PlayerApp : public wxApp {
public:
    bool Initialize(int& argCount, wxChar** argValues) override;
    bool OnInit() override;
    int OnExit() override;
    // The windows are laid out left to right, as their Russian texts read,
    // on any desktop. Asking the toolkit would build its table of every
    // language for the first window, a few milliseconds of the start.
    wxLayoutDirection GetLayoutDirection() const override { return wxLayout_LeftToRight; }

private:
    WxPlatform platform_;
    WxWindowHost host_;
    std::unique_ptr<Program> program_;
    ProgramWindows windows_;
};

}  // namespace quizora

#pragma once

#include <wx/dialog.h>

#include "platform/deferred_top_level.h"

namespace quizora {

class Platform;

// AboutWindow, the About window: the program's name, version, the teacher's guide
// and where to write to its authors. Its controls are made when it is
// first shown.
class AboutWindow : public DeferredDialog {
public:
    explicit AboutWindow(Platform& platform);

    bool Show(bool show = true) override;

    // What its two links do: the installed guide in the browser, a new
    // message in the mail program. Where there is none, the student reads
    // a short message instead.
    void OpenGuide();
    void WriteToAuthors();

private:
    void BuildControls();

    Platform& platform_;
    bool built_ = false;
};

}  // namespace quizora

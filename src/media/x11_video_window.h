#pragma once

#include <wx/window.h>

namespace quizora {

// The X window that `window` draws in, made a native window of its own and
// known to the X server, so that another connection (a video sink's) can
// draw into it; 0 when the desktop is not an X11 one.
unsigned long NativeX11Window(wxWindow* window);

}  // namespace quizora

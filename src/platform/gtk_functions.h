#pragma once

#if defined(__WXGTK__)
#include <dlfcn.h>

namespace quizora {

// GTK, GDK and Pango are loaded with wxWidgets. Their calls are looked up in
// the running program rather than linked, so the build needs no headers of
// theirs; null when the program runs without them.
template <typename Function>
Function GtkFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace quizora

#endif

#include "platform/wx_password_field.h"

#include <wx/textctrl.h>

#if defined(__WXMSW__)
#include <windows.h>
#elif defined(__WXGTK__)
#include <dlfcn.h>
#endif

namespace quizora {

void ShowPasswordAsAsterisks(wxTextCtrl* field) {
#if defined(__WXMSW__)
    SendMessageW(static_cast<HWND>(field->GetHandle()), EM_SETPASSWORDCHAR, '*', 0);
#elif defined(__WXGTK__)
    // GTK is already loaded by the toolkit; looked up at run time so the
    // build needs no GTK headers.
    using SetInvisibleChar = void (*)(void* entry, unsigned int character);
    static const auto setInvisibleChar =
        reinterpret_cast<SetInvisibleChar>(dlsym(RTLD_DEFAULT, "gtk_entry_set_invisible_char"));
    if (setInvisibleChar != nullptr && field->GetHandle() != nullptr) setInvisibleChar(field->GetHandle(), '*');
#else
    (void)field;
#endif
}

}  // namespace quizora

/*
 * Sets the mask character on the native control, by a window message on Windows and a GTK function
 * under GTK; elsewhere the field stays as it is.
 */
#include "platform/wx_password_field.h"

#include <wx/textctrl.h>

#if defined(__WXMSW__)
#include <windows.h>
#endif

#include "platform/gtk_functions.h"

namespace quizora {

void ShowPasswordAsAsterisks(wxTextCtrl* field) {
#if defined(__WXMSW__)
    SendMessageW(static_cast<HWND>(field->GetHandle()), EM_SETPASSWORDCHAR, '*', 0);
#elif defined(__WXGTK__)
    using SetInvisibleChar = void (*)(void* entry, unsigned int character);
    // Looked up once; a null result leaves the mask alone.
    static const auto setInvisibleChar = GtkFunction<SetInvisibleChar>("gtk_entry_set_invisible_char");
    if (setInvisibleChar != nullptr && field->GetHandle() != nullptr) setInvisibleChar(field->GetHandle(), '*');
#else
    (void)field;
#endif
}

}  // namespace quizora

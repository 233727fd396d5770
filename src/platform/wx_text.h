#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace quizora {

// Text crosses between the core (Windows-1251 bytes) and the toolkit
// (wxString) only here.
wxString ToWx(std::string_view cp1251Text);
// Characters Windows-1251 cannot hold become "?".
std::string FromWx(const wxString& text);

}  // namespace quizora

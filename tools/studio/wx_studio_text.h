#pragma once

#include <string_view>

#include <wx/string.h>

namespace quizora::studio {

// The editor's own texts are written in the source as UTF-8.
inline wxString U(std::string_view utf8) { return wxString::FromUTF8(utf8.data(), utf8.size()); }

}  // namespace quizora::studio

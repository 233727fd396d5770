#pragma once

#include <string_view>

#include <wx/string.h>

#include "shown_text.h"

namespace quizora::studio {

// The editor's texts, written in the source as UTF-8, on their way to the
// toolkit; see ShownText.
inline wxString U(std::string_view utf8) {
    const std::string shown = ShownText(utf8);
    return wxString::FromUTF8(shown.data(), shown.size());
}

}  // namespace quizora::studio

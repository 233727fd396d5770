#pragma once

#include <wx/stattext.h>

namespace quizora {

// Breaks the label's text into lines of at most `width` pixels, at blanks,
// as the toolkit wraps text, and returns the height of those lines in the
// label's font.
int WrapLabel(wxStaticText& label, int width);

}  // namespace quizora

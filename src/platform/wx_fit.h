#pragma once

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

namespace quizora {

// Window sizes are designed in pixels for narrower fonts than many desktops
// use; these make room for the texts in the desktop's own fonts.

// The client width a window needs so that a window manager's title bar shows
// its whole caption: the text in bold (as title bars mostly draw it) and room
// for the bar's icon and buttons.
int CaptionClientWidth(wxTopLevelWindow& window);

// Wraps `label` at `width` and sizes it to the lines it then has, never less
// than `minHeight`. Returns the label's height.
int FitWrappedLabel(wxStaticText* label, int width, int minHeight);

// Grows `button` to the size its text needs in the desktop's theme, keeping
// its top and its left edge (or its right edge when `keepRightEdge`). Make
// the button with wxBU_EXACTFIT: otherwise the toolkit's standard button
// size counts as a need of the text.
void FitButton(wxButton* button, bool keepRightEdge = false);

}  // namespace quizora

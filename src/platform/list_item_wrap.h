#pragma once

#include <wx/listbox.h>
#include <wx/string.h>

namespace quizora {

// `text` broken at blanks into lines that fit `width` pixels in the font of
// `list`, for a list box whose rows grow to hold several lines (GTK's do);
// a word wider than a line keeps a line of its own. Where a row holds one
// line only, or the width is not known yet, the text comes back as it is.
wxString WrapListItem(const wxListBox& list, const wxString& text, int width);

// The room a row's text has in `list`: its width less the check box of a
// check list and the margins of a row.
int ListItemWidth(const wxListBox& list, bool checkBoxes);

}  // namespace quizora

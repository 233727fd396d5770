/*
 * Wraps greedily: words join the current line while its measured width fits, and finished lines
 * are joined with newlines. ListItemWidth gives a width to wrap to.
 */
#include "platform/list_item_wrap.h"

#include <wx/tokenzr.h>

namespace quizora {

wxString WrapListItem([[maybe_unused]] const wxListBox& list, const wxString& text, [[maybe_unused]] int width) {
#if defined(__WXGTK__)
    if (width <= 0 || list.GetTextExtent(text).x <= width) return text;
    wxString wrapped, line;
    // Empty tokens are kept so that double blanks inside a line survive: "a  b" gives "a", "",
    // "b", rejoined unchanged.
    wxStringTokenizer words(text, " ", wxTOKEN_RET_EMPTY_ALL);
    while (words.HasMoreTokens()) {
        const wxString word = words.GetNextToken();
        const wxString longer = line.empty() ? word : line + " " + word;
        if (line.empty() || list.GetTextExtent(longer).x <= width) {
            line = longer;
            continue;
        }
        wrapped += (wrapped.empty() ? "" : "\n") + line;
        line = word;
    }
    return wrapped + (wrapped.empty() ? "" : "\n") + line;
#else
    return text;
#endif
}

int ListItemWidth(const wxListBox& list, bool checkBoxes) {
    const int margins = list.FromDIP(checkBoxes ? 44 : 16);
    return list.GetClientSize().x - margins;
}

}  // namespace quizora

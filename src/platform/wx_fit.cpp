/*
 * Measures texts in the fonts really in use and sizes windows, labels and buttons to them, with
 * WrapLabel breaking the lines.
 */
#include "platform/wx_fit.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "platform/label_wrap.h"

namespace quizora {

int CaptionClientWidth(wxTopLevelWindow& window) {
    wxClientDC dc(&window);
    dc.SetFont(window.GetFont().Bold());
    return dc.GetTextExtent(window.GetTitle()).x + window.FromDIP(96);
}

int FitWrappedLabel(wxStaticText* label, int width, int minHeight) {
    const int height = std::max(minHeight, WrapLabel(*label, width));
    label->SetSize(width, height);
    return height;
}

void FitButton(wxButton* button, bool keepRightEdge) {
    const wxRect rect = button->GetRect();
    const wxSize best = button->GetBestSize();
    const wxSize size(std::max(rect.width, best.x), std::max(rect.height, best.y));
    // GetRight() is the last column inside the button, hence the 1. At x 100 and 80 wide it gives
    // 179; growing to 100 moves the left edge to 80.
    const int left = keepRightEdge ? rect.GetRight() + 1 - size.x : rect.x;
    button->SetSize(wxRect(wxPoint(left, rect.y), size));
}

}  // namespace quizora

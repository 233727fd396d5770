#pragma once

#include <functional>

#include <wx/listctrl.h>

namespace quizora::studio {

// A report list whose rows are asked for when shown, so a test of
// thousands of questions fills it at once.
class VirtualList : public wxListCtrl {
public:
    using CellText = std::function<wxString(long row, long column)>;
    VirtualList(wxWindow* parent, CellText cellText)
        : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL),
          cellText_(std::move(cellText)) {}

    // The selected row, or -1.
    long Selected() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

    // Selects and shows one row only.
    void SelectRow(long row) {
        for (long selected = Selected(); selected != -1; selected = GetNextItem(selected, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            SetItemState(selected, 0, wxLIST_STATE_SELECTED);
        if (row < 0 || row >= GetItemCount()) return;
        SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        EnsureVisible(row);
    }

    // The row under a point of the control's client area, or -1.
    long RowAt(wxPoint point) const {
#ifndef __WXMSW__
        // The generic list finds rows in its inner window, below the header.
        for (const wxWindow* child : GetChildren()) {
            if (child->GetRect().Contains(point)) {
                point -= child->GetPosition();
                break;
            }
        }
#endif
        int flags = 0;
        return HitTest(point, flags);
    }

protected:
    wxString OnGetItemText(long row, long column) const override { return cellText_(row, column); }

private:
    CellText cellText_;
};

}  // namespace quizora::studio

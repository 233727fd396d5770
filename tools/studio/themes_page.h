#pragma once

#include <functional>
#include <vector>

#include <wx/panel.h>

#include "document/test_document.h"

class wxTextCtrl;

namespace quizora::studio {

class StudioProject;
class VirtualList;

// The themes: each with its number of questions and how many of them to ask
// when questions are chosen by theme.
class ThemesPage : public wxPanel {
public:
    ThemesPage(wxWindow* parent, StudioProject& project, std::function<void()> changed);
    void Reload();

private:
    void ShowSelected();

    StudioProject& project_;
    std::function<void()> changed_;
    std::vector<document::ThemeInfo> themes_;
    VirtualList* list_ = nullptr;
    wxTextCtrl* count_ = nullptr;
    bool loading_ = false;
};

}  // namespace quizora::studio

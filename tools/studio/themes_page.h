#pragma once

#include <functional>
#include <vector>

#include <wx/panel.h>

#include "document/definition_document.h"

class wxButton;
class wxTextCtrl;

namespace quizora::studio {

class StudioDialogs;
class StudioProject;
class VirtualList;

// The themes: each with its number of questions and how many of them to ask
// when questions are chosen by theme.
class ThemesPage : public wxPanel {
public:
    ThemesPage(wxWindow* parent, StudioProject& project, StudioDialogs& dialogs);
    // Shows the document's themes again, the selection kept.
    void Reload();
    // True while a field of the page writes into the document.
    bool Writing() const { return writing_; }
    // Renames the selected theme to the text of the name field; a name
    // that cannot stand is refused with a message.
    void RenameSelected();

    // The controls, for window tests.
    VirtualList* List() const { return list_; }
    wxTextCtrl* NameField() const { return name_; }

private:
    void ShowSelected();

    StudioProject& project_;
    StudioDialogs& dialogs_;
    std::vector<document::ThemeInfo> themes_;
    VirtualList* list_ = nullptr;
    wxTextCtrl* count_ = nullptr;
    wxTextCtrl* name_ = nullptr;
    wxButton* rename_ = nullptr;
    bool loading_ = false;
    bool writing_ = false;
};

}  // namespace quizora::studio

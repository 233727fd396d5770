/*
 * Lists the document's themes and lets the teacher change the question count and the name of the
 * selected one. The list draws from themes_, a copy that must be fetched again after each change
 * of the document. Reload renews the copy and the rows, then ShowSelected fills the fields. A
 * count is written as it is typed, a name only on Enter or the button and after a check. The flag
 * loading_ is set while code fills the fields, writing_ while this page changes the document.
 */
#include "themes_page.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "package/cp1251.h"
#include "platform/wx_text.h"
#include "studio_dialogs.h"
#include "studio_project.h"
#include "virtual_list.h"
#include "wx_studio_text.h"

namespace quizora::studio {

ThemesPage::ThemesPage(wxWindow* parent, StudioProject& project, StudioDialogs& dialogs)
    : wxPanel(parent), project_(project), dialogs_(dialogs) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, wxID_ANY, U("Темы теста и сколько вопросов задать из каждой (когда в настройках "
                                                 "выбрано «по темам»).")),
              0, wxALL, FromDIP(8));
    // The list asks for each cell's text when it draws it. A row beyond themes_ makes at() throw,
    // so the item count must keep in step with the vector.
    list_ = new VirtualList(this, [this](long row, long column) -> wxString {
        const auto& theme = themes_.at(static_cast<std::size_t>(row));
        switch (column) {
            case 0: return theme.name.empty() ? U("(без темы)") : ToWx(theme.name);
            case 1: return wxString::Format("%d", theme.questions);
            // The count is text, shown as it stands; a theme that is not listed gets the
            // placeholder instead.
            default: return theme.listed ? ToWx(theme.count) : U("не задано");
        }
    });
    list_->SetName(U("Темы"));
    list_->AppendColumn(U("Тема"), wxLIST_FORMAT_LEFT, FromDIP(300));
    list_->AppendColumn(U("Вопросов"), wxLIST_FORMAT_RIGHT, FromDIP(90));
    list_->AppendColumn(U("Задать"), wxLIST_FORMAT_RIGHT, FromDIP(90));
    page->Add(list_, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->Add(new wxStaticText(this, wxID_ANY, U("Задать вопросов из выбранной темы:")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
    count_ = new wxTextCtrl(this, wxID_ANY);
    count_->SetName(U("Задать вопросов из выбранной темы"));
    countRow->Add(count_, 0, wxALIGN_CENTER_VERTICAL);
    page->Add(countRow, 0, wxLEFT | wxRIGHT | wxTOP, FromDIP(8));
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_ANY, U("Название выбранной темы:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
                 FromDIP(6));
    // Without the wxTE_PROCESS_ENTER style the field would send no wxEVT_TEXT_ENTER, and Enter
    // would not rename.
    name_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    name_->SetName(U("Название выбранной темы"));
    nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL);
    rename_ = new wxButton(this, wxID_ANY, U("Переименовать"));
    rename_->SetToolTip(U("Переименовать тему во всех вопросах и в списке тем (Enter в поле названия)"));
    nameRow->Add(rename_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(6));
    page->Add(nameRow, 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(page);

    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { ShowSelected(); });
    rename_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RenameSelected(); });
    name_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { RenameSelected(); });
    // Runs at every edit: typing "12" stores "1" and then "12". The text is passed on as typed,
    // without a check that it is a number.
    count_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        const long row = list_->Selected();
        if (loading_ || row < 0 || row >= static_cast<long>(themes_.size())) return;
        const std::string name = themes_[static_cast<std::size_t>(row)].name;
        const std::string count = FromWx(count_->GetValue());
        writing_ = true;
        // Clearing the field removes the theme's count instead of storing an empty one.
        if (count.empty()) {
            project_.Document().RemoveThemeCount(name);
        } else {
            // The last argument is the same for every keystroke in one theme and differs between
            // themes.
            project_.Document().SetThemeCount(name, count, "theme-" + name);
        }
        writing_ = false;
        // Only the copy and this one row are renewed. A full Reload would refill the field while
        // the teacher is typing in it.
        themes_ = project_.Document().Themes();
        list_->RefreshItem(row);
    });
    // Comes last because it uses the list, both fields and the button.
    Reload();
}

void ThemesPage::Reload() {
    // The copy is renewed before the count, so that rows drawn from here on find their theme. The
    // fields come last, as the selection may now lie past the end of a shorter list.
    themes_ = project_.Document().Themes();
    list_->SetItemCount(static_cast<long>(themes_.size()));
    list_->Refresh();
    ShowSelected();
}

void ThemesPage::ShowSelected() {
    loading_ = true;
    const long row = list_->Selected();
    // With three themes, rows 0 to 2 are valid. No selection (a negative row) or a stale one
    // empties and disables the fields.
    const bool valid = row >= 0 && row < static_cast<long>(themes_.size());
    count_->Enable(valid);
    // ChangeValue, unlike SetValue, sends no text event, so showing a count does not write it back
    // to the document.
    count_->ChangeValue(valid ? ToWx(themes_[static_cast<std::size_t>(row)].count) : wxString());
    name_->Enable(valid);
    rename_->Enable(valid);
    name_->ChangeValue(valid ? ToWx(themes_[static_cast<std::size_t>(row)].name) : wxString());
    loading_ = false;
}

void ThemesPage::RenameSelected() {
    const long row = list_->Selected();
    if (row < 0 || row >= static_cast<long>(themes_.size())) return;
    const std::string from = themes_[static_cast<std::size_t>(row)].name;
    // Copied into a string of its own: the trimmed view points into a temporary that is gone after
    // this statement.
    const std::string to(cp1251::TrimView(FromWx(name_->GetValue())));
    using Problem = document::DefinitionDocument::RenameProblem;
    // Each refusal returns before the document is touched and leaves the typed name in the field
    // for correction.
    switch (project_.Document().CheckThemeRename(from, to)) {
        case Problem::Empty: dialogs_.ShowError("Введите название темы: пустое название не годится."); return;
        case Problem::Taken:
            dialogs_.ShowError("Тема «" + cp1251::ToUtf8(to) +
                               "» уже есть (заглавные и строчные буквы не различаются). Выберите другое название.");
            return;
        case Problem::NotAName:
            dialogs_.ShowError("Название темы не может содержать знак «=» и начинаться с «;».");
            return;
        case Problem::None: break;
    }
    writing_ = true;
    project_.Document().RenameTheme(from, to);
    writing_ = false;
    Reload();
    // The renamed theme may stand in another row after the reload, so it is found again by its new
    // name.
    for (std::size_t i = 0; i < themes_.size(); ++i) {
        if (themes_[i].name == to) list_->SelectRow(static_cast<long>(i));
    }
    // Fills the fields even if SelectRow caused no selection event, for instance because the row
    // was already selected.
    ShowSelected();
}

}  // namespace quizora::studio

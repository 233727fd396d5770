#include "themes_page.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx_text.h"
#include "studio_project.h"
#include "virtual_list.h"
#include "wx_studio_text.h"

namespace quizora::studio {

ThemesPage::ThemesPage(wxWindow* parent, StudioProject& project, std::function<void()> changed)
    : wxPanel(parent), project_(project), changed_(std::move(changed)) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, wxID_ANY, U("Темы теста и сколько вопросов задать из каждой (когда в настройках "
                                                 "выбрано «по темам»).")),
              0, wxALL, FromDIP(8));
    list_ = new VirtualList(this, [this](long row, long column) -> wxString {
        const auto& theme = themes_.at(static_cast<std::size_t>(row));
        switch (column) {
            case 0: return theme.name.empty() ? U("(без темы)") : ToWx(theme.name);
            case 1: return wxString::Format("%d", theme.questions);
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
    page->Add(countRow, 0, wxALL, FromDIP(8));
    SetSizer(page);

    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { ShowSelected(); });
    count_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        const long row = list_->Selected();
        if (loading_ || row < 0 || row >= static_cast<long>(themes_.size())) return;
        const std::string name = themes_[static_cast<std::size_t>(row)].name;
        const std::string count = FromWx(count_->GetValue());
        if (count.empty()) {
            project_.Document().RemoveThemeCount(name);
        } else {
            project_.Document().SetThemeCount(name, count, "theme-" + name);
        }
        themes_ = project_.Document().Themes();
        list_->RefreshItem(row);
        changed_();
    });
    Reload();
}

void ThemesPage::Reload() {
    themes_ = project_.Document().Themes();
    list_->SetItemCount(static_cast<long>(themes_.size()));
    list_->Refresh();
    ShowSelected();
}

void ThemesPage::ShowSelected() {
    loading_ = true;
    const long row = list_->Selected();
    const bool valid = row >= 0 && row < static_cast<long>(themes_.size());
    count_->Enable(valid);
    count_->ChangeValue(valid ? ToWx(themes_[static_cast<std::size_t>(row)].count) : wxString());
    loading_ = false;
}

}  // namespace quizora::studio

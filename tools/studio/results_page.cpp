#include "results_page.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/fswatcher.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cli.h"
#include "package/visible_text.h"
#include "results_text.h"
#include "results_watcher.h"
#include "studio_dialogs.h"
#include "virtual_list.h"
#include "wx_studio_text.h"

namespace quizora::studio {

namespace fs = std::filesystem;

namespace {

const char* const FolderSetting = "/Results/folder";

wxString WxPath(const fs::path& path) { return wxString::FromUTF8(pack::ShowPath(path)); }

// A column at least as wide as its heading in the desktop's font, which may be larger than the usual.
void FittedColumn(VirtualList* list, const char* heading, wxListColumnFormat format, int width) {
    list->AppendColumn(U(heading), format, std::max(width, list->GetTextExtent(U(heading)).x + list->FromDIP(24)));
}

}  // namespace

ResultsPage::ResultsPage(wxWindow* parent, StudioDialogs& dialogs, Editor editor, bool remember)
    : wxPanel(parent), dialogs_(dialogs), editor_(std::move(editor)), remember_(remember) {
    auto* page = new wxBoxSizer(wxVERTICAL);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    folderRow->Add(new wxStaticText(this, wxID_ANY, U("Папка результатов класса:")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, FromDIP(6));
    folderField_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    folderField_->SetName(U("Папка результатов класса"));
    folderRow->Add(folderField_, 1, wxALIGN_CENTER_VERTICAL);
    auto* choose = new wxButton(this, wxID_ANY, U("Выбрать папку…"));
    choose->SetToolTip(U("Папка, в которую тест сохраняет отчёты учеников (настройка «Папка автосохранения»)"));
    folderRow->Add(choose, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, FromDIP(6));
    page->Add(folderRow, 0, wxEXPAND | wxALL, FromDIP(8));
    summary_ = new wxStaticText(this, wxID_ANY, "");
    summary_->SetName(U("Итоги класса"));
    page->Add(summary_, 0, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(8));

    // The attempts above the questions, each list as wide as the page (the
    // questions' notes are long); the teacher may move the line between them.
    auto* lists = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
    auto* attemptsPanel = new wxPanel(lists);
    auto* attemptsSizer = new wxBoxSizer(wxVERTICAL);
    attemptsSizer->Add(new wxStaticText(attemptsPanel, wxID_ANY, U("Попытки (последняя сверху):")), 0, wxBOTTOM,
                       FromDIP(4));
    attempts_ = new VirtualList(attemptsPanel, [this](long row, long column) -> wxString {
        if (!view_ || row < 0 || row >= static_cast<long>(view_->attempts.size())) return {};
        return U(AttemptCell(view_->attempts[static_cast<std::size_t>(row)], static_cast<AttemptColumn>(column),
                             severalDays_));
    });
    attempts_->SetName(U("Попытки"));
    attempts_->AppendColumn(U("Ученик"), wxLIST_FORMAT_LEFT, FromDIP(190));
    FittedColumn(attempts_, "Окончил", wxLIST_FORMAT_LEFT, FromDIP(72));
    FittedColumn(attempts_, "Баллы", wxLIST_FORMAT_RIGHT, FromDIP(64));
    FittedColumn(attempts_, "%", wxLIST_FORMAT_RIGHT, FromDIP(48));
    FittedColumn(attempts_, "Оценка", wxLIST_FORMAT_RIGHT, FromDIP(48));
    FittedColumn(attempts_, "Зачёт", wxLIST_FORMAT_LEFT, FromDIP(48));
    attemptsSizer->Add(attempts_, 1, wxEXPAND | wxRIGHT | wxBOTTOM, FromDIP(4));  // room for the list's own edge
    attemptsPanel->SetSizer(attemptsSizer);

    auto* itemsPanel = new wxPanel(lists);
    auto* itemsSizer = new wxBoxSizer(wxVERTICAL);
    itemsSizer->Add(new wxStaticText(itemsPanel, wxID_ANY, U("Вопросы (двойной щелчок - открыть вопрос в редакторе):")), 0,
                    wxTOP | wxBOTTOM, FromDIP(4));
    items_ = new VirtualList(itemsPanel, [this](long row, long column) -> wxString {
        if (!view_ || row < 0 || row >= static_cast<long>(view_->statistics.items.size())) return {};
        const int question = static_cast<ItemColumn>(column) == ItemColumn::Question ? QuestionOfItem(row) : -1;
        return U(ItemCell(view_->statistics.items[static_cast<std::size_t>(row)], static_cast<ItemColumn>(column),
                          question + 1));
    });
    items_->SetName(U("Вопросы класса"));
    items_->AppendColumn(U("Раздел"), wxLIST_FORMAT_LEFT, FromDIP(80));
    FittedColumn(items_, "№", wxLIST_FORMAT_RIGHT, FromDIP(36));
    FittedColumn(items_, "Попыток", wxLIST_FORMAT_RIGHT, 0);
    FittedColumn(items_, "Решили, %", wxLIST_FORMAT_RIGHT, 0);
    FittedColumn(items_, "Различение, %", wxLIST_FORMAT_RIGHT, 0);
    items_->AppendColumn(U("На что посмотреть"), wxLIST_FORMAT_LEFT, FromDIP(320));
    itemsSizer->Add(items_, 1, wxEXPAND | wxRIGHT | wxBOTTOM, FromDIP(4));
    itemsPanel->SetSizer(itemsSizer);
    lists->SetMinimumPaneSize(FromDIP(80));
    lists->SetSashGravity(0.5);
    lists->SplitHorizontally(attemptsPanel, itemsPanel);
    // The line goes in the middle once the page has its size (after the
    // splitter has moved it for that size itself).
    lists->Bind(wxEVT_SIZE, [lists, placed = false](wxSizeEvent& event) mutable {
        event.Skip();
        if (placed || event.GetSize().y < lists->FromDIP(200)) return;
        placed = true;
        lists->CallAfter([lists] { lists->SetSashPosition(lists->GetSize().y / 2); });
    });
    page->Add(lists, 1, wxEXPAND | wxALL, FromDIP(8));

    page->Add(new wxStaticText(this, wxID_ANY, U("Файлы, которые не показаны:")), 0, wxLEFT | wxRIGHT, FromDIP(8));
    warnings_ = new VirtualList(this, [this](long row, long) -> wxString {
        if (!view_ || row < 0 || row >= static_cast<long>(view_->warnings.size())) return {};
        return U(VisibleText(view_->warnings[static_cast<std::size_t>(row)]));
    });
    warnings_->SetName(U("Файлы, которые не показаны"));
    warnings_->AppendColumn(U("Файл и причина"), wxLIST_FORMAT_LEFT, FromDIP(900));
    warnings_->SetMinSize(wxSize(-1, warnings_->GetCharHeight() * 5));  // the header and two rows and a half
    page->Add(warnings_, 0, wxEXPAND | wxALL, FromDIP(8));
    SetSizer(page);

    choose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ChooseFolder(); });
    items_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { OpenItem(event.GetIndex()); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        summary_->SetLabel(U(ClassSummary(view_.get())));
        summary_->Wrap(std::max(GetClientSize().x - FromDIP(16), FromDIP(100)));
    });
    Bind(wxEVT_FSWATCHER, &ResultsPage::OnChangeNotice, this);

    // The watcher's pictures reach the window through its event queue.
    watcher_ = std::make_unique<ResultsWatcher>([this](std::shared_ptr<const ClassView> view) {
        CallAfter([this, view] { ShowView(view); });
    });
    ShowView(nullptr);
    if (remember_) {
        const wxString folder = wxConfig::Get()->Read(FolderSetting, wxString());
        if (!folder.empty()) WatchFolder(pack::ArgPath(folder.utf8_string()));
    }
}

ResultsPage::~ResultsPage() {
    // No picture may arrive once the page starts to go.
    watcher_.reset();
}

void ResultsPage::ChooseFolder() {
    if (const auto folder = dialogs_.ChooseFolder("Папка результатов класса")) WatchFolder(*folder);
}

void ResultsPage::WatchFolder(const fs::path& folder) {
    folder_ = folder;
    folderField_->ChangeValue(WxPath(folder));
    // Nothing of the folder before stays on screen while the new one is read.
    auto empty = std::make_shared<ClassView>();
    empty->folder = folder;
    ShowView(std::move(empty));
    watcher_->Watch(folder);
    StartChangeNotices(folder);
    if (remember_) {
        wxConfig::Get()->Write(FolderSetting, WxPath(folder));
        wxConfig::Get()->Flush();
    }
}

// Change notices bring a look at once; where none come (a network folder)
// the watcher still looks every two seconds. A toolkit without them, or a
// folder they cannot be had for, costs nothing but the wait.
void ResultsPage::StartChangeNotices(const fs::path& folder) {
    changeNotices_.reset();
    if (wxEventLoopBase::GetActive() == nullptr) {
        // The notices need a running event loop: the editor's main loop
        // makes them when it starts, unless another folder was chosen by then.
        CallAfter([this, folder] {
            if (wxEventLoopBase::GetActive() != nullptr && folder_ == folder)
                StartChangeNotices(folder);
        });
        return;
    }
    wxLogNull quiet;  // the toolkit's own English complaints are kept from the teacher
    changeNotices_ = std::make_unique<wxFileSystemWatcher>();
    changeNotices_->SetOwner(this);
    if (!changeNotices_->Add(wxFileName::DirName(WxPath(folder)))) changeNotices_.reset();
}

void ResultsPage::OnChangeNotice(wxFileSystemWatcherEvent&) { watcher_->LookNow(); }

void ResultsPage::PreferTest(const std::string& test) { watcher_->PreferTest(test); }

void ResultsPage::ShowView(std::shared_ptr<const ClassView> view) {
    // A picture of a folder left meanwhile is not shown.
    if (view && view->folder != folder_) return;
    view_ = std::move(view);
    severalDays_ = view_ && SeveralDays(*view_);
    summary_->SetLabel(U(ClassSummary(view_.get())));
    summary_->Wrap(std::max(GetClientSize().x - FromDIP(16), FromDIP(100)));
    attempts_->SetItemCount(view_ ? static_cast<long>(view_->attempts.size()) : 0);
    attempts_->Refresh();
    items_->SetItemCount(view_ ? static_cast<long>(view_->statistics.items.size()) : 0);
    items_->Refresh();
    warnings_->SetItemCount(view_ ? static_cast<long>(view_->warnings.size()) : 0);
    warnings_->Refresh();
    Layout();
}

void ResultsPage::QuestionsChanged() {
    if (view_ && !view_->statistics.items.empty()) items_->Refresh();
}

int ResultsPage::QuestionOfItem(long row) {
    if (!view_ || row < 0 || row >= static_cast<long>(view_->statistics.items.size())) return -1;
    const std::uint64_t revision = editor_.revision();
    if (revision != sectionsRevision_) {
        questionOfSection_.clear();
        sectionsRevision_ = revision;
    }
    const std::string& section = view_->statistics.items[static_cast<std::size_t>(row)].section;
    const auto [place, added] = questionOfSection_.try_emplace(section, -1);
    if (added) place->second = editor_.questionOfSection(section);
    return place->second;
}

void ResultsPage::OpenItem(long row) {
    const int question = QuestionOfItem(row);
    if (question >= 0) {
        editor_.openQuestion(question);
        return;
    }
    if (view_ && row >= 0 && row < static_cast<long>(view_->statistics.items.size()))
        dialogs_.ShowInfo("В открытом тесте нет вопроса «" +
                          VisibleText(view_->statistics.items[static_cast<std::size_t>(row)].section) +
                          "». Откройте в редакторе тест, ответы на который показаны.");
}

}  // namespace quizora::studio

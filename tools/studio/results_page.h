#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <wx/panel.h>

#include "class_view.h"

class wxFileSystemWatcherBase;  // wxFileSystemWatcher is a name for the system's own kind
class wxFileSystemWatcherEvent;
class wxStaticText;
class wxTextCtrl;

namespace quizora::studio {

class ResultsWatcher;
class StudioDialogs;
class VirtualList;

// The class's results while the lesson runs and after it: the attempts as
// they arrive in the results folder, the marks, and each question's
// figures with what a teacher should look at. The folder is read on the
// watcher's thread; the page only shows the pictures it hands over.
class ResultsPage : public wxPanel {
public:
    struct Editor {
        // The question of a section (UTF-8) in the open test, from 0; -1: none.
        std::function<int(const std::string& section)> questionOfSection;
        // Shows a question in the editor's form.
        std::function<void(int question)> openQuestion;
        // Grows with every change of the open test.
        std::function<std::uint64_t()> revision;
    };
    // `remember`: the folder is kept in the editor's settings between runs.
    ResultsPage(wxWindow* parent, StudioDialogs& dialogs, Editor editor, bool remember);
    ~ResultsPage() override;

    // Asks for the folder; the button's command.
    void ChooseFolder();
    // Starts watching `folder`, forgetting the one before.
    void WatchFolder(const std::filesystem::path& folder);
    // The test open in the editor (UTF-8): its attempts are preferred.
    void PreferTest(const std::string& test);
    // The open test changed: the questions' numbers are shown again.
    void QuestionsChanged();
    // Opens the question of a row of the item table in the editor.
    void OpenItem(long row);

    // For window tests.
    const ClassView* View() const { return view_.get(); }
    VirtualList* AttemptList() const { return attempts_; }
    VirtualList* ItemList() const { return items_; }
    VirtualList* WarningList() const { return warnings_; }
    wxStaticText* SummaryText() const { return summary_; }

private:
    void ShowView(std::shared_ptr<const ClassView> view);
    void StartChangeNotices(const std::filesystem::path& folder);
    void OnChangeNotice(wxFileSystemWatcherEvent& event);
    int QuestionOfItem(long row);

    StudioDialogs& dialogs_;
    Editor editor_;
    bool remember_;
    std::filesystem::path folder_;  // the folder watched; empty: none yet
    std::shared_ptr<const ClassView> view_;
    bool severalDays_ = false;
    // The sections' questions in the open test, as of `sectionsRevision_`.
    std::map<std::string, int> questionOfSection_;
    std::uint64_t sectionsRevision_ = ~std::uint64_t{0};

    wxTextCtrl* folderField_ = nullptr;
    wxStaticText* summary_ = nullptr;
    VirtualList* attempts_ = nullptr;
    VirtualList* items_ = nullptr;
    VirtualList* warnings_ = nullptr;
    std::unique_ptr<wxFileSystemWatcherBase> changeNotices_;
    std::unique_ptr<ResultsWatcher> watcher_;  // last: stopped before the rest goes
};

}  // namespace quizora::studio

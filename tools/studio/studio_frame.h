#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

#include "studio_project.h"

class wxFileHistory;
class wxNotebook;
class wxSearchCtrl;
class wxSplitterWindow;

namespace quizora::studio {

class QuestionForm;
class ResultsPage;
class SettingsPage;
class StudioDialogs;
class ThemesPage;
class VirtualList;

// The editor's main window: the question list and the form of the selected
// question, the settings, the themes, and the findings of the checker below.
class StudioFrame : public wxFrame {
public:
    struct Options {
        std::filesystem::path player;         // this system's player; empty: none found
        std::filesystem::path windowsPlayer;  // quizora.exe beside the editor on another system; may be empty
        std::filesystem::path guide;          // the teacher's guide (guide.html); may be empty
        std::filesystem::path example;        // the folder of the example test; may be empty
        // Recent files, the window's place and size and its panes' sizes
        // are kept between runs (window tests keep none).
        bool rememberBetweenRuns = true;
        // Where they are kept; empty: the user's own settings of the editor.
        std::filesystem::path settingsFile;
    };
    // `dialogs` null: the real dialogs.
    StudioFrame(Options options, std::unique_ptr<StudioDialogs> dialogs = nullptr);
    ~StudioFrame() override;

    StudioProject& Project() { return project_; }
    // Opens a definition or a built test; a file that cannot be opened
    // throws and leaves what was open.
    void OpenFile(const std::filesystem::path& file);
    // As OpenFile, but tells the teacher why a file cannot be opened.
    void OpenFileOrSayWhy(const std::filesystem::path& file);

    // The commands, as the menu runs them.
    void NewTest();
    void ImportBank();
    void ExportBank();
    // Copies the example test into a folder the teacher chooses and opens it.
    void OpenExample();
    void ShowGuide();
    bool Save();
    bool SaveAs(const std::string& title = "Сохранить определение теста");
    void BuildTest();
    void TryInPlayer();
    // When a trial's player ends: offers to open the folder its automatic
    // saving went to, when it holds anything.
    void TrialEnded(const std::filesystem::path& results);
    int AddQuestion(AnswerMode mode);
    void DuplicateQuestion();
    // Asks first, as the list's Delete key does; `ask` false: at once.
    void DeleteQuestion(bool ask = false);
    void MoveQuestion(int by);
    void Undo();
    void Redo();
    // Asks about unsaved changes; false when the teacher cancels.
    bool ConfirmDiscard();

    // For window tests.
    QuestionForm* Form() const { return form_; }
    SettingsPage* Settings() const { return settings_; }
    ThemesPage* Themes() const { return themes_; }
    ResultsPage* Results() const { return results_; }
    VirtualList* QuestionList() const { return questions_; }
    wxSearchCtrl* QuestionSearch() const { return search_; }
    VirtualList* FindingsList() const { return findingsList_; }
    wxSplitterWindow* FindingsSplitter() const { return splitter_; }
    wxNotebook* Pages() const { return pages_; }
    const std::vector<checker::Finding>& Findings() const { return findings_; }
    void RefreshFindings();
    void SelectQuestion(int question);
    // Goes to the page of questions and shows `question` in the form.
    void ShowQuestion(int question);
    // The question whose section is named `section` (UTF-8), or -1.
    int QuestionOfSection(const std::string& section) const;
    void GoToFinding(long row);
    // The full text of a finding, as its tooltip shows it.
    std::string FindingTip(long row) const;
    // The question a row of the list shows (the search may hide some).
    int QuestionOfRow(long row) const;
    void FilterQuestions(const std::string& text);

private:
    void BuildMenu();
    void BuildWindows();
    void BindListKeys();
    void OnDocumentChanged();
    void ReloadAll();
    void UpdateTitle();
    void ShowQuestionRows();
    long RowOfQuestion(int question) const;
    void AddRecent(const std::filesystem::path& file);
    void RunGuardedCommand(const std::function<void()>& command);
    void ShowFindingsOnFields();
    void PlaceWindow();
    void RememberWindow();

    Options options_;
    std::unique_ptr<StudioDialogs> dialogs_;
    StudioProject project_;
    std::vector<checker::Finding> findings_;
    std::vector<char> marks_;  // per question: 'E' error, 'W' warning, 0 none
    std::vector<int> rows_;    // the questions the list shows, in order
    std::string filter_;       // upper-cased Windows-1251 text the shown questions contain
    std::vector<std::filesystem::path> scratchFolders_;
    std::unique_ptr<wxFileHistory> recent_;
    wxTimer findingsTimer_;
    int dragged_ = -1;  // the question being dragged in the list
    long tipRow_ = -1;  // the finding whose text the tooltip shows

    wxNotebook* pages_ = nullptr;
    wxSplitterWindow* splitter_ = nullptr;
    wxSplitterWindow* questionsSplitter_ = nullptr;
    VirtualList* questions_ = nullptr;
    wxSearchCtrl* search_ = nullptr;
    QuestionForm* form_ = nullptr;
    SettingsPage* settings_ = nullptr;
    ThemesPage* themes_ = nullptr;
    ResultsPage* results_ = nullptr;
    VirtualList* findingsList_ = nullptr;
};

}  // namespace quizora::studio

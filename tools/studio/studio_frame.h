#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

#include "studio_project.h"

class wxFileHistory;
class wxNotebook;
class wxSplitterWindow;

namespace quizora::studio {

class QuestionForm;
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
        bool rememberRecentFiles = true;
    };
    // `dialogs` null: the real dialogs.
    StudioFrame(Options options, std::unique_ptr<StudioDialogs> dialogs = nullptr);
    ~StudioFrame() override;

    StudioProject& Project() { return project_; }
    void OpenFile(const std::filesystem::path& file);

    // The commands, as the menu runs them.
    void NewTest();
    void ImportBank();
    bool Save();
    bool SaveAs();
    void BuildTest();
    void TryInPlayer();
    // When a trial's player ends: offers to open the folder its automatic
    // saving went to, when it holds anything.
    void TrialEnded(const std::filesystem::path& results);
    int AddQuestion(AnswerMode mode);
    void DuplicateQuestion();
    void DeleteQuestion();
    void MoveQuestion(int by);
    void Undo();
    void Redo();
    // Asks about unsaved changes; false when the teacher cancels.
    bool ConfirmDiscard();

    // For window tests.
    QuestionForm* Form() const { return form_; }
    SettingsPage* Settings() const { return settings_; }
    ThemesPage* Themes() const { return themes_; }
    VirtualList* QuestionList() const { return questions_; }
    VirtualList* FindingsList() const { return findingsList_; }
    wxNotebook* Pages() const { return pages_; }
    const std::vector<pack::Finding>& Findings() const { return findings_; }
    void RefreshFindings();
    void SelectQuestion(int question);
    void GoToFinding(long row);

private:
    void BuildMenu();
    void BuildWindows();
    void OnDocumentChanged();
    void ReloadAll();
    void UpdateTitle();
    void AddRecent(const std::filesystem::path& file);
    void RunGuardedCommand(const std::function<void()>& command);
    void ShowFindingsOnFields();

    Options options_;
    std::unique_ptr<StudioDialogs> dialogs_;
    StudioProject project_;
    std::vector<pack::Finding> findings_;
    std::vector<char> marks_;  // per question: 'E' error, 'W' warning, 0 none
    std::vector<std::filesystem::path> scratchFolders_;
    std::unique_ptr<wxFileHistory> recent_;
    wxTimer findingsTimer_;
    int dragged_ = -1;  // the question being dragged in the list

    wxNotebook* pages_ = nullptr;
    VirtualList* questions_ = nullptr;
    QuestionForm* form_ = nullptr;
    SettingsPage* settings_ = nullptr;
    ThemesPage* themes_ = nullptr;
    VirtualList* findingsList_ = nullptr;
};

}  // namespace quizora::studio

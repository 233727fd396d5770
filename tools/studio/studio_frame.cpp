/*
 * Runs the editor's main window: menus, the questions, settings, themes and results pages, and the
 * checker's findings below them. Menu, button and list key commands go through RunGuardedCommand,
 * which shows a failure as a message. Edits go to project_.Document(), whose change notice calls
 * OnDocumentChanged to refresh the views and start a short timer for the next check. Commands that
 * replace the whole document call ReloadAll afterwards. rows_ maps list rows to question indexes
 * under the search filter, while findings_ and marks_ hold the result of the last check.
 */
#include "studio_frame.h"

#include <functional>
#include <random>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/display.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/process.h>
#include <wx/srchctrl.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "cli.h"
#include "document/question_fields.h"
#include "editor_terms.h"
#include "package/cp1251.h"
#include "package/system_error_text.h"
#include "package/visible_text.h"
#include "platform/wx_text.h"
#include "question_form.h"
#include "results_page.h"
#include "settings_page.h"
#include "studio_dialogs.h"
#include "themes_page.h"
#include "virtual_list.h"
#include "wx_studio_text.h"

namespace quizora::studio {

namespace fs = std::filesystem;

namespace {

// The player of a trial, which says when it ends.
class TrialProcess : public wxProcess {
public:
    explicit TrialProcess(std::function<void()> ended) : ended_(std::move(ended)) {}
    // The object owns itself once the player has started, so it deletes itself here, as wxProcess
    // does by default. The deletion comes last because ended_ is a member.
    void OnTerminate(int, int) override {
        ended_();
        delete this;
    }

private:
    std::function<void()> ended_;
};

// Numbered from above wxID_HIGHEST so that they cannot clash with the toolkit's own ids, which the
// same menus use.
enum CommandId {
    IdOpenTest = wxID_HIGHEST + 1,
    IdImport,
    IdExport,
    IdExample,
    IdGuide,
    IdBuild,
    IdTry,
    IdAddChoice,
    IdAddTyped,
    IdAddOrdering,
    IdDuplicate,
    IdDeleteQuestion,
    IdMoveUp,
    IdMoveDown,
    IdNextPage,
};

#ifdef _WIN32
const char* const TestWildcard = "Тест (*.exe)|*.exe";
#else
const char* const TestWildcard = "Тест|*";
#endif
const char* const DefinitionWildcard = "Определение теста (*.ini)|*.ini;*.INI|Все файлы|*";

wxString WxPath(const fs::path& path) { return wxString::FromUTF8(pack::ShowPath(path)); }

// Opens a local page in the browser; false when there is none. The
// toolkit's own English message is kept from the teacher.
bool OpenInBrowser(const fs::path& page) {
    // Silences the toolkit's log messages until the function returns. A file URL needs a full
    // path, so a relative one is made absolute first.
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(wxFileName::FileNameToURL(wxFileName(WxPath(fs::absolute(page)))));
}

}  // namespace

// The order of the steps matters. The dialogs come first because the pages are given a reference
// to them. The change notice is set after the windows are built because OnDocumentChanged uses
// each page. Placing the window comes last and needs the splitters.
StudioFrame::StudioFrame(Options options, std::unique_ptr<StudioDialogs> dialogs)
    : wxFrame(nullptr, wxID_ANY, "Quizora Studio"), options_(std::move(options)), dialogs_(std::move(dialogs)) {
    if (!dialogs_) dialogs_ = std::make_unique<WxStudioDialogs>(this);
    BuildMenu();
    BuildWindows();
    project_.SetChangeNotice([this] { OnDocumentChanged(); });
    findingsTimer_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RefreshFindings(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be refused skips the question, as the answer could not stop it.
        if (event.CanVeto() && !ConfirmDiscard()) {
            event.Veto();
            return;
        }
        // Sizes and sash positions are read while the window still exists.
        RememberWindow();
        Destroy();
    });
    ReloadAll();
    PlaceWindow();
}

StudioFrame::~StudioFrame() {
    // Removes the folders made by TryInPlayer. Errors are ignored: a player still running may hold
    // its file, and a destructor must not throw.
    for (const auto& folder : scratchFolders_) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    if (recent_ && options_.rememberBetweenRuns) {
        recent_->Save(*wxConfig::Get());
        wxConfig::Get()->Flush();
    }
}

void StudioFrame::BuildMenu() {
    auto* file = new wxMenu;
    file->Append(wxID_NEW, U("&Новый тест\tCtrl+N"));
    file->Append(wxID_OPEN, U("&Открыть…\tCtrl+O"));
    file->Append(IdOpenTest, U("Открыть собранный &тест…\tCtrl+Shift+O"));
    file->Append(IdExample, U("Открыть &пример…"));
    file->Append(IdImport, U("&Импорт из GIFT, Aiken, Moodle XML…\tCtrl+I"));
    file->Append(IdExport, U("&Экспорт в GIFT или Moodle XML…"));
    auto* recentMenu = new wxMenu;
    file->AppendSubMenu(recentMenu, U("Недавние файлы"));
    file->AppendSeparator();
    file->Append(wxID_SAVE, U("&Сохранить\tCtrl+S"));
    file->Append(wxID_SAVEAS, U("Сохранить &как…\tCtrl+Shift+S"));
    file->AppendSeparator();
    file->Append(IdTry, U("&Проверить в плеере\tF5"));
    file->Append(IdBuild, U("Со&брать тест…\tCtrl+B"));
    file->AppendSeparator();
    file->Append(wxID_EXIT, U("В&ыход\tCtrl+Q"));

    auto* edit = new wxMenu;
    edit->Append(wxID_UNDO, U("&Отменить\tCtrl+Z"));
    edit->Append(wxID_REDO, U("&Повторить\tCtrl+Y"));
    edit->AppendSeparator();
    edit->Append(IdNextPage, U("Следующая &вкладка\tCtrl+PgDn"));

    auto* question = new wxMenu;
    question->Append(IdAddChoice, U("Добавить: &выбор вариантов\tCtrl+1"));
    question->Append(IdAddTyped, U("Добавить: в&вод ответа\tCtrl+2"));
    question->Append(IdAddOrdering, U("Добавить: &порядок\tCtrl+3"));
    question->Append(IdDuplicate, U("&Дублировать\tCtrl+D"));
    question->Append(IdDeleteQuestion, U("&Удалить\tCtrl+Delete"));
    question->AppendSeparator();
    question->Append(IdMoveUp, U("Переместить &выше\tAlt+Up"));
    question->Append(IdMoveDown, U("Переместить &ниже\tAlt+Down"));

    auto* help = new wxMenu;
    help->Append(IdGuide, U("&Руководство учителя\tF1"));

    auto* bar = new wxMenuBar;
    bar->Append(file, U("&Файл"));
    bar->Append(edit, U("&Правка"));
    bar->Append(question, U("&Вопрос"));
    bar->Append(help, U("Спр&авка"));
    SetMenuBar(bar);

    // Keeps eight files, whose menu ids run upwards from wxID_FILE1; the handler at the end of
    // this function relies on that.
    recent_ = std::make_unique<wxFileHistory>(8);
    recent_->UseMenu(recentMenu);
    if (options_.rememberBetweenRuns) {
        // Set returns the previous configuration object, which the caller then owns; deleting it
        // is harmless when it is null. A given settings file takes the place of the platform's
        // usual store.
        delete wxConfig::Set(options_.settingsFile.empty()
                                 ? static_cast<wxConfigBase*>(new wxConfig("quizora-studio"))
                                 : new wxFileConfig("", "", WxPath(options_.settingsFile), "", wxCONFIG_USE_LOCAL_FILE));
        recent_->Load(*wxConfig::Get());
    }

    // Binds a menu id, and with it the item's shortcut, to a command run under the guard. The
    // command is copied into the handler because it must outlive this function.
    const auto on = [this](int id, std::function<void()> command) {
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { RunGuardedCommand(command); }, id);
    };
    on(wxID_NEW, [this] { NewTest(); });
    on(wxID_OPEN, [this] {
        // Unsaved changes are asked about before a file is chosen. Cancelling either dialog leaves
        // the present test open.
        if (!ConfirmDiscard()) return;
        if (const auto chosen = dialogs_->ChooseFileToOpen("Открыть определение теста", DefinitionWildcard))
            OpenFile(*chosen);
    });
    on(IdOpenTest, [this] {
        if (!ConfirmDiscard()) return;
        const auto test = dialogs_->ChooseFileToOpen("Открыть собранный тест", TestWildcard);
        if (!test) return;
        // Both the test and the folder are chosen before the project is touched, so a cancel at
        // either point changes nothing.
        const auto folder = dialogs_->ChooseFolder("Папка, в которой создать папку теста с определением и медиафайлами");
        if (!folder) return;
        project_.OpenTest(*test, *folder);
        AddRecent(project_.File());
        ReloadAll();
    });
    on(IdImport, [this] { ImportBank(); });
    on(IdExport, [this] { ExportBank(); });
    on(IdExample, [this] { OpenExample(); });
    on(IdGuide, [this] { ShowGuide(); });
    on(wxID_SAVE, [this] { Save(); });
    on(wxID_SAVEAS, [this] { SaveAs(); });
    on(IdTry, [this] { TryInPlayer(); });
    on(IdBuild, [this] { BuildTest(); });
    // Goes through the close handler set in the constructor, which asks about unsaved changes.
    on(wxID_EXIT, [this] { Close(); });
    on(wxID_UNDO, [this] { Undo(); });
    on(wxID_REDO, [this] { Redo(); });
    on(IdNextPage, [this] { pages_->AdvanceSelection(); });
    on(IdAddChoice, [this] { AddQuestion(AnswerMode::Choice); });
    on(IdAddTyped, [this] { AddQuestion(AnswerMode::Typed); });
    on(IdAddOrdering, [this] { AddQuestion(AnswerMode::Ordering); });
    on(IdDuplicate, [this] { DuplicateQuestion(); });
    on(IdDeleteQuestion, [this] { DeleteQuestion(); });
    // In the variants of a question the keys move the variant instead.
    on(IdMoveUp, [this] {
        // The form is asked first; the whole question moves only when the form reports that it did
        // not take the key.
        if (!form_->MoveVariantWithKeys(-1)) MoveQuestion(-1);
    });
    on(IdMoveDown, [this] {
        if (!form_->MoveVariantWithKeys(1)) MoveQuestion(1);
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        // The ids are consecutive, so wxID_FILE2 gives entry 1. The path is copied out before the
        // command runs because saving the present test under a new name adds to the history and
        // shifts its entries.
        const wxString recentFile = recent_->GetHistoryFile(static_cast<std::size_t>(event.GetId() - wxID_FILE1));
        RunGuardedCommand([this, recentFile] {
            if (!ConfirmDiscard()) return;
            OpenFile(pack::ArgPath(recentFile.utf8_string()));
        });
    }, wxID_FILE1, wxID_FILE9);
}

void StudioFrame::BuildWindows() {
    auto* root = new wxPanel(this);
    splitter_ = new wxSplitterWindow(root, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
    // Pages are numbered in the order they are added: questions 0, settings 1, themes 2, results
    // 3. ShowQuestion, AddQuestion and GoToFinding select pages by these numbers, so a change of
    // order must be made there too.
    pages_ = new wxNotebook(splitter_, wxID_ANY);

    // Page "Вопросы": the list with its search and buttons, and the form,
    // side by side; the teacher may move the line between them.
    questionsSplitter_ = new wxSplitterWindow(pages_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
    auto* listPanel = new wxPanel(questionsSplitter_);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(listPanel, wxID_ANY, U("Вопросы:")), 0, wxLEFT | wxTOP, FromDIP(6));
    search_ = new wxSearchCtrl(listPanel, wxID_ANY);
    search_->SetDescriptiveText(U("Найти по тексту вопроса"));
    search_->SetName(U("Найти вопрос по тексту"));
    search_->ShowCancelButton(true);
    left->Add(search_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, FromDIP(6));
    // The list is virtual: it stores no text and asks for each cell when it draws it. The answer
    // is read from the document at that moment, so a change needs only a refresh and, if rows came
    // or went, a new item count.
    questions_ = new VirtualList(listPanel, [this](long row, long column) -> wxString {
        const int q = QuestionOfRow(row);
        if (q < 0) return {};
        const auto& document = project_.Document();
        switch (column) {
            case 0: return wxString::Format("%d", q + 1);
            case 1: {
                // The beginning of the text, on one line.
                std::string text = document::EditableQuestionText(document.QuestionValue(q, "Vopros").value_or(""),
                                                                  document.Version3());
                for (char& c : text) c = (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
                if (text.size() > 80) text = text.substr(0, 80) + "…";
                return ToWx(text);
            }
            case 2: return U(InfoOf(document.Question(q).mode).shortName);
            case 3: return ToWx(document.QuestionValue(q, "Theme").value_or(""));
            case 4: return ToWx(document.QuestionValue(q, "Ball").value_or(""));
            default: {
                // marks_ dates from the last check, so a question added since then may lie past
                // its end; it shows no mark until the next check.
                const char mark = static_cast<std::size_t>(q) < marks_.size() ? marks_[static_cast<std::size_t>(q)] : 0;
                return mark == 'E' ? U("ошибка") : mark == 'W' ? U("замечание") : wxString();
            }
        }
    });
    questions_->SetName(U("Вопросы"));
    questions_->AppendColumn(U("№"), wxLIST_FORMAT_RIGHT, FromDIP(36));
    questions_->AppendColumn(U("Текст"), wxLIST_FORMAT_LEFT, FromDIP(170));
    questions_->AppendColumn(U("Режим"), wxLIST_FORMAT_LEFT, FromDIP(66));
    questions_->AppendColumn(U("Тема"), wxLIST_FORMAT_LEFT, FromDIP(90));
    questions_->AppendColumn(U("Баллы"), wxLIST_FORMAT_RIGHT, FromDIP(50));
    questions_->AppendColumn(U("Проблема"), wxLIST_FORMAT_LEFT, FromDIP(80));
    left->Add(questions_, 1, wxEXPAND | wxALL, FromDIP(6));
    auto* buttons = new wxGridSizer(2, FromDIP(wxSize(4, 4)));
    // Makes one button of the two-column grid. The command is copied into the handler, and errors
    // go through the same guard as the menu's.
    const auto button = [&](const char* label, const char* tip, std::function<void()> command) {
        auto* b = new wxButton(listPanel, wxID_ANY, U(label));
        b->SetToolTip(U(tip));
        // The buttons take no keyboard focus: Enter typed after an import
        // or a click must never add a question. Each has its keys.
        b->SetCanFocus(false);
        b->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { RunGuardedCommand(command); });
        buttons->Add(b, 0, wxEXPAND);
    };
    button("+ Выбор", "Добавить вопрос с выбором вариантов (Ctrl+1)", [this] { AddQuestion(AnswerMode::Choice); });
    button("+ Ввод", "Добавить вопрос с вводом ответа (Ctrl+2)", [this] { AddQuestion(AnswerMode::Typed); });
    button("+ Порядок", "Добавить вопрос на порядок (Ctrl+3)", [this] { AddQuestion(AnswerMode::Ordering); });
    button("Дублировать", "Дублировать вопрос (Ctrl+D)", [this] { DuplicateQuestion(); });
    button("Выше", "Переместить вопрос выше (Alt+Вверх)", [this] { MoveQuestion(-1); });
    button("Ниже", "Переместить вопрос ниже (Alt+Вниз)", [this] { MoveQuestion(1); });
    // Asks before deleting, because a click can easily be a slip.
    button("Удалить", "Удалить вопрос (Delete в списке, Ctrl+Delete)", [this] { DeleteQuestion(true); });
    left->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(6));
    listPanel->SetSizer(left);
    // The form can call this to have the test saved; it returns false when the teacher cancels the
    // file dialog.
    form_ = new QuestionForm(questionsSplitter_, project_, *dialogs_,
                             [this] { return SaveAs("Сначала сохраните тест: медиафайлы хранятся в его папке"); });
    questionsSplitter_->SetMinimumPaneSize(FromDIP(200));
    // With gravity 0 a wider window gives all the extra width to the form, and the list keeps its
    // own.
    questionsSplitter_->SetSashGravity(0.0);
    questionsSplitter_->SplitVertically(listPanel, form_, FromDIP(370));
    pages_->AddPage(questionsSplitter_, U("Вопросы"));

    settings_ = new SettingsPage(pages_, project_);
    pages_->AddPage(settings_, U("Настройки"));
    themes_ = new ThemesPage(pages_, project_, *dialogs_);
    pages_->AddPage(themes_, U("Темы"));
    // The results page reaches the questions only through these callbacks: from a section name to
    // a question's index, from an index to the form, and to the document's revision.
    ResultsPage::Editor editor{[this](const std::string& section) { return QuestionOfSection(section); },
                               [this](int question) { ShowQuestion(question); },
                               [this] { return project_.Document().Revision(); }};
    results_ = new ResultsPage(pages_, *dialogs_, std::move(editor), options_.rememberBetweenRuns);
    pages_->AddPage(results_, U("Результаты"));

    // The findings of the checker, below every page, in the editor's words:
    // where, what, and the file's line and key for those who edit it by hand.
    auto* findingsPanel = new wxPanel(splitter_);
    auto* findingsSizer = new wxBoxSizer(wxVERTICAL);
    findingsSizer->Add(new wxStaticText(findingsPanel, wxID_ANY,
                                        U("Находки проверки (двойной щелчок - перейти; полный текст - в подсказке):")),
                       0, wxLEFT | wxTOP, FromDIP(6));
    findingsList_ = new VirtualList(findingsPanel, [this](long row, long column) -> wxString {
        // The list's item count is set from findings_ in RefreshFindings; the two must change
        // together, or at() throws for a row that is gone.
        const auto& finding = findings_.at(static_cast<std::size_t>(row));
        const FindingText text = DescribeFinding(finding, project_.Document().QuestionOfLine(finding.line));
        switch (column) {
            case 0: return finding.severity == checker::Severity::Error ? U("ошибка") : U("замечание");
            case 1: return U(text.where);
            case 2: return U(text.what);
            default: return U(text.details);
        }
    });
    findingsList_->SetName(U("Находки проверки"));
    // Wide enough for the longer of the two words, with 24 units to spare, whatever the font.
    const int kindWidth = std::max(findingsList_->GetTextExtent(U("замечание")).x,
                                   findingsList_->GetTextExtent(U("ошибка")).x) + FromDIP(24);
    findingsList_->AppendColumn(U("Вид"), wxLIST_FORMAT_LEFT, kindWidth);
    findingsList_->AppendColumn(U("Где"), wxLIST_FORMAT_LEFT, FromDIP(230));
    findingsList_->AppendColumn(U("Что не так"), wxLIST_FORMAT_LEFT, FromDIP(900));
    findingsList_->AppendColumn(U("Подробности для файла"), wxLIST_FORMAT_LEFT, FromDIP(220));
    findingsSizer->Add(findingsList_, 1, wxEXPAND | wxALL, FromDIP(6));
    findingsPanel->SetSizer(findingsSizer);

    splitter_->SetMinimumPaneSize(FromDIP(80));
    // With gravity 1 the pages above take up any change of height, so the findings pane keeps its
    // own.
    splitter_->SetSashGravity(1.0);
    // A negative position counts from the bottom: the findings pane starts 150 units high.
    splitter_->SplitHorizontally(pages_, findingsPanel, -FromDIP(150));
    auto* rootSizer = new wxBoxSizer(wxVERTICAL);
    rootSizer->Add(splitter_, 1, wxEXPAND);
    root->SetSizer(rootSizer);

    // Each selection, by mouse, by keyboard or from code, brings the question into the form. The
    // event gives a row, which under a search differs from the question's index.
    questions_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { form_->Show(QuestionOfRow(event.GetIndex())); });
    findingsList_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { GoToFinding(event.GetIndex()); });
    // A long finding shows in full when the mouse rests on it.
    const auto tip = [this](wxMouseEvent& event) {
        // The event is passed on so that the list still handles the mouse in its own way.
        event.Skip();
        // The event may come from a child window inside the list, whose coordinates start
        // elsewhere. Such a point is converted through screen coordinates to the list's before the
        // row is looked up.
        wxPoint point = event.GetPosition();
        if (event.GetEventObject() != findingsList_)
            point = findingsList_->ScreenToClient(static_cast<wxWindow*>(event.GetEventObject())->ClientToScreen(point));
        const long row = findingsList_->RowAt(point);
        // Motion within one row changes nothing, so the tip is neither rebuilt nor set again at
        // each small movement.
        if (row == tipRow_) return;
        tipRow_ = row;
        findingsList_->SetToolTip(row < 0 ? wxString() : U(FindingTip(row)));
        // The tip is set on the children too, since the window under the mouse is the one that
        // shows it.
        for (wxWindow* child : findingsList_->GetChildren()) child->SetToolTip(row < 0 ? wxString() : U(FindingTip(row)));
    };
    findingsList_->Bind(wxEVT_MOTION, tip);
    for (wxWindow* child : findingsList_->GetChildren()) child->Bind(wxEVT_MOTION, tip);

    search_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { FilterQuestions(search_->GetValue().utf8_string()); });
    // Clear sends a text event, so the handler above empties the filter and all questions come
    // back.
    search_->Bind(wxEVT_SEARCH_CANCEL, [this](wxCommandEvent&) { search_->Clear(); });
    BindListKeys();

    // A question dragged within the list goes where the mouse lets it go.
    questions_->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent& event) {
        // Keeps the question's index rather than its row. The mouse is captured so that a release
        // outside the list still arrives and ends the drag.
        dragged_ = QuestionOfRow(event.GetIndex());
        questions_->CaptureMouse();
    });
    questions_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        if (dragged_ < 0) return;
        if (questions_->HasCapture()) questions_->ReleaseMouse();
        // Both ends of the move are question indexes, not rows. If a search shows questions 2, 5
        // and 7, dropping the first row on the third moves question 2 to index 7. A release off
        // the rows gives -1 and moves nothing.
        const int target = QuestionOfRow(questions_->RowAt(event.GetPosition()));
        const int from = dragged_;
        // Cleared before the move and before any early return, so the next ordinary click is not
        // taken for a drop.
        dragged_ = -1;
        if (target < 0 || target == from) return;
        RunGuardedCommand([this, from, target] {
            project_.Document().MoveQuestion(from, target);
            SelectQuestion(target);
        });
    });
    // The toolkit requires this event to be handled by a window that captures the mouse. The drag
    // is simply given up.
    questions_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragged_ = -1; });
}

// The list's commands work while the list has the keyboard: the list would
// otherwise take Ctrl+I for a Tab and Delete for nothing.
void StudioFrame::BindListKeys() {
    // This event comes before the list's own handling of the key, which is what lets these
    // commands win.
    questions_->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        const int modifiers = event.GetModifiers();
        std::function<void()> command;
        if (modifiers == wxMOD_CONTROL) {
            if (key == '1') command = [this] { AddQuestion(AnswerMode::Choice); };
            if (key == '2') command = [this] { AddQuestion(AnswerMode::Typed); };
            if (key == '3') command = [this] { AddQuestion(AnswerMode::Ordering); };
            if (key == 'I') command = [this] { ImportBank(); };
            if (key == 'D') command = [this] { DuplicateQuestion(); };
            if (key == WXK_DELETE) command = [this] { DeleteQuestion(); };
        } else if (modifiers == wxMOD_NONE && (key == WXK_DELETE || key == WXK_NUMPAD_DELETE)) {
            // A plain Delete asks first, like the button.
            command = [this] { DeleteQuestion(true); };
        }
        // Any other key is passed on, so arrows, typing and the remaining menu shortcuts work as
        // usual.
        if (!command) {
            event.Skip();
            return;
        }
        RunGuardedCommand(command);
    });
}

// Exceptions must not escape into the toolkit's event loop, so commands are free to throw and end
// up as an error message here. What a command did before it threw is not undone.
void StudioFrame::RunGuardedCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        // As quizora-pack prints it: a name in it cannot forge a line or turn the text around.
        dialogs_->ShowError(VisibleText(error.what()));
    }
}

// Besides the title, with a star for unsaved changes, this tells the results page which test is
// open and enables Undo and Redo. It is therefore called after each change, save or load.
void StudioFrame::UpdateTitle() {
    const auto& document = project_.Document();
    SetTitle(ToWx(project_.TestName()) + (document.Modified() ? "*" : "") + " - Quizora Studio");
    results_->PreferTest(cp1251::ToUtf8(project_.TestName()));
    if (auto* bar = GetMenuBar()) {
        bar->Enable(wxID_UNDO, document.CanUndo());
        bar->Enable(wxID_REDO, document.CanRedo());
    }
}

// Every change of the document, wherever it was made (a field, a command,
// undo, another page), comes here: each view shows the document as it is,
// except the one being typed into, which already does.
void StudioFrame::OnDocumentChanged() {
    ShowQuestionRows();
    if (!form_->Writing()) form_->Show(form_->Question());
    if (!settings_->Writing()) settings_->Reload();
    if (!themes_->Writing()) themes_->Reload();
    results_->QuestionsChanged();
    UpdateTitle();
    // One check after the typing pauses, not one per key.
    findingsTimer_.StartOnce(150);
}

// Rebuilds rows_ from the document and the filter, then tells the list its new length. The
// question in the form is listed even when it does not match the search, so the teacher does not
// lose the row being edited.
void StudioFrame::ShowQuestionRows() {
    const auto& document = project_.Document();
    const int count = document.QuestionCount();
    rows_.clear();
    for (int q = 0; q < count; ++q) {
        bool shown = filter_.empty() || q == form_->Question();
        if (!shown) {
            const std::string text = document::EditableQuestionText(document.QuestionValue(q, "Vopros").value_or(""),
                                                                    document.Version3());
            // filter_ is already in capitals, so the text is put in capitals too and the search
            // ignores letter case.
            shown = cp1251::UpperCase(text).find(filter_) != std::string::npos;
        }
        if (shown) rows_.push_back(q);
    }
    questions_->SetItemCount(static_cast<long>(rows_.size()));
    questions_->Refresh();
    const long row = RowOfQuestion(form_->Question());
    // The selection is touched only when it is on another row, which saves showing the form again
    // for nothing.
    if (row >= 0 && row != questions_->Selected()) questions_->SelectRow(row);
}

// Gives -1 for a row outside the list; callers treat that as "no question".
int StudioFrame::QuestionOfRow(long row) const {
    return row >= 0 && row < static_cast<long>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : -1;
}

// Gives -1 when the search hides the question or there is none.
long StudioFrame::RowOfQuestion(int question) const {
    const auto found = std::find(rows_.begin(), rows_.end(), question);
    return found == rows_.end() ? -1 : static_cast<long>(found - rows_.begin());
}

void StudioFrame::FilterQuestions(const std::string& text) {
    // The search text becomes Windows-1251 in capitals without outer spaces: " кот " is searched
    // as "КОТ". Blanks alone give an empty filter, which shows all questions.
    filter_ = cp1251::UpperCase(cp1251::TrimView(cp1251::FromUtf8(text)));
    ShowQuestionRows();
}

void StudioFrame::ReloadAll() {
    const int question = form_->Question();
    ShowQuestionRows();
    // Keeps the present question where possible. No question becomes the first one, and index 7 in
    // a test of five becomes 4. An empty test gives -1, which leaves the form without a question.
    SelectQuestion(std::min(question < 0 ? 0 : question, project_.Document().QuestionCount() - 1));
    settings_->Reload();
    themes_->Reload();
    UpdateTitle();
    // A newly loaded document is checked at once instead of after the timer's pause.
    RefreshFindings();
}

// The form has to change first: ShowQuestionRows lets through the question the form shows, so a
// hidden row appears only after that. The findings are handed out again because they belong to the
// question now in the form.
void StudioFrame::SelectQuestion(int question) {
    form_->Show(question);
    ShowFindingsOnFields();
    if (RowOfQuestion(question) < 0 && question >= 0) ShowQuestionRows();  // hidden by the search: shown anyway
    questions_->SelectRow(RowOfQuestion(question));
}

void StudioFrame::ShowQuestion(int question) {
    pages_->SetSelection(0);
    SelectQuestion(question);
}

// The name comes in as UTF-8 and is compared in the document's encoding, ignoring letter case.
// Gives the first match, or -1 when the open test has no such section.
int StudioFrame::QuestionOfSection(const std::string& section) const {
    const std::string name = cp1251::FromUtf8(section);
    const auto& document = project_.Document();
    for (int q = 0; q < document.QuestionCount(); ++q) {
        if (cp1251::EqualsNoCase(document.QuestionName(q), name)) return q;
    }
    return -1;
}

// Splits the last check's findings by the question their line falls in. Those of the question in
// the form go to its fields, and those outside any question in the Questions section go to the
// settings. The rest appear only in the list below.
void StudioFrame::ShowFindingsOnFields() {
    std::vector<std::pair<std::string, std::string>> ofQuestion, ofSettings;
    for (const auto& finding : findings_) {
        const int question = project_.Document().QuestionOfLine(finding.line);
        if (question >= 0 && question == form_->Question())
            ofQuestion.emplace_back(finding.key, finding.message);
        else if (question < 0 && cp1251::EqualsNoCase(finding.section, "Questions"))
            ofSettings.emplace_back(finding.key, finding.message);
    }
    form_->ShowFindings(ofQuestion);
    settings_->ShowFindings(ofSettings);
}

// Runs the check now and spreads its result to both lists and the fields. A waiting timer is
// stopped first, since this check already covers what it was started for.
void StudioFrame::RefreshFindings() {
    findingsTimer_.Stop();
    findings_ = project_.Check();
    // One mark per question, zero for no finding. The index from QuestionOfLine is used directly
    // below, so the array must be sized from the same document.
    marks_.assign(static_cast<std::size_t>(project_.Document().QuestionCount()), 0);
    for (const auto& finding : findings_) {
        const int q = project_.Document().QuestionOfLine(finding.line);
        if (q < 0) continue;
        char& mark = marks_[static_cast<std::size_t>(q)];
        // An error outranks a warning in either order: an E replaces a W, and a W is set only
        // where there is no mark.
        if (finding.severity == checker::Severity::Error) mark = 'E';
        else if (mark == 0) mark = 'W';
    }
    // Forgets the row under the mouse, because the same row may now hold another finding and need
    // a new tip.
    tipRow_ = -1;
    findingsList_->SetItemCount(static_cast<long>(findings_.size()));
    findingsList_->Refresh();
    questions_->Refresh();
    ShowFindingsOnFields();
}

// Builds three parts: the place with a colon, what is wrong, and the file's details in brackets. A
// row outside the list gives an empty text.
std::string StudioFrame::FindingTip(long row) const {
    if (row < 0 || row >= static_cast<long>(findings_.size())) return {};
    const auto& finding = findings_[static_cast<std::size_t>(row)];
    const FindingText text = DescribeFinding(finding, project_.Document().QuestionOfLine(finding.line));
    return text.where + ":\n" + text.what + "\n(" + text.details + ")";
}

// Tries the places in order: the question the line falls in, then a setting with that key, then
// the themes page. A finding that fits none of them leaves the view as it is.
void StudioFrame::GoToFinding(long row) {
    if (row < 0 || row >= static_cast<long>(findings_.size())) return;
    const auto& finding = findings_[static_cast<std::size_t>(row)];
    const int question = project_.Document().QuestionOfLine(finding.line);
    const std::string key = cp1251::FromUtf8(finding.key);
    if (question >= 0) {
        // The question is shown first, so the form looks for the key among that question's fields.
        ShowQuestion(question);
        form_->FocusKey(key);
    } else if (wxWindow* control = settings_->Control(key)) {
        // The page must be in front before its control can take the keyboard.
        pages_->SetSelection(1);
        control->SetFocus();
    } else if (cp1251::EqualsNoCase(finding.section, "Themes")) {
        pages_->SetSelection(2);
    }
}

// Takes both a definition and a built test; the latter also needs a folder to be unpacked into,
// and cancelling that choice keeps the present test. It does not ask about unsaved changes, which
// the menu commands do before they call it.
void StudioFrame::OpenFile(const fs::path& file) {
    if (StudioProject::IsTestExecutable(file)) {
        const auto folder = dialogs_->ChooseFolder("Папка, в которой создать папку теста с определением и медиафайлами");
        if (!folder) return;
        project_.OpenTest(file, *folder);
    } else {
        project_.Open(file);
    }
    // The path comes from the project and not from the argument, since a built test is opened into
    // the chosen folder.
    AddRecent(project_.File());
    // Leaves the old question behind, so ReloadAll starts the new test at its first question.
    form_->Show(-1);
    ReloadAll();
    questions_->SetFocus();
}

void StudioFrame::OpenFileOrSayWhy(const fs::path& file) {
    RunGuardedCommand([&] { OpenFile(file); });
}

void StudioFrame::AddRecent(const fs::path& file) {
    // Stored as a full path, because a relative one would mean another file when the editor is
    // next started from elsewhere. A test never saved has an empty path and is not listed.
    if (recent_ && !file.empty()) recent_->AddFileToHistory(WxPath(fs::absolute(file)));
}

void StudioFrame::NewTest() {
    if (!ConfirmDiscard()) return;
    project_.New();
    form_->Show(-1);
    ReloadAll();
}

void StudioFrame::ImportBank() {
    if (!ConfirmDiscard()) return;
    const auto bank = dialogs_->ChooseFileToOpen("Импорт банка вопросов",
                                                 "Банки вопросов (*.txt;*.gift;*.xml)|*.txt;*.gift;*.xml;*.TXT;*.GIFT;*.XML|"
                                                 "Все файлы|*");
    if (!bank) return;
    // The name offered comes from the bank: "bank.gift" suggests "bank.ini". Nothing is imported
    // until both files are chosen.
    const auto definition = dialogs_->ChooseFileToSave("Сохранить новое определение теста", DefinitionWildcard,
                                                       pack::ShowPath(bank->stem()) + ".ini");
    if (!definition) return;
    const auto losses = project_.Import(*bank, *definition);
    AddRecent(project_.File());
    form_->Show(-1);
    ReloadAll();
    questions_->SetFocus();
    if (losses.empty()) return;
    std::string text = "Не всё удалось перенести:";
    // At most 20 losses are listed, so the message fits the screen; with 25 there are 20 lines and
    // then an ellipsis.
    for (std::size_t i = 0; i < losses.size() && i < 20; ++i) text += "\n" + VisibleText(losses[i]);
    if (losses.size() > 20) text += "\n…";
    dialogs_->ShowInfo(text);
}

void StudioFrame::ExportBank() {
    // Unsaved changes are not asked about here, because exporting leaves the open document in
    // place.
    const auto output = dialogs_->ChooseFileToSave("Экспорт вопросов",
                                                   "Moodle XML (*.xml)|*.xml|GIFT (*.gift)|*.gift",
                                                   cp1251::ToUtf8(project_.TestName()) + ".xml");
    if (!output) return;
    const auto losses = project_.Export(*output);
    std::string text = "Вопросы выгружены: " + pack::ShowPath(*output);
    if (!losses.empty()) text += "\nНе всё удалось перенести:";
    for (std::size_t i = 0; i < losses.size() && i < 20; ++i) text += "\n" + losses[i];
    if (losses.size() > 20) text += "\n…";
    dialogs_->ShowInfo(text);
}

void StudioFrame::OpenExample() {
    std::error_code error;
    // The form of the call with an error code does not throw, so an unreadable path gets the same
    // message as a missing example.
    if (options_.example.empty() || !fs::is_directory(options_.example, error)) {
        dialogs_->ShowError("Пример не установлен вместе с редактором.");
        return;
    }
    if (!ConfirmDiscard()) return;
    const auto folder = dialogs_->ChooseFolder("Папка, в которую скопировать пример теста");
    if (!folder) return;
    // The example is copied: the installed one stays as it is, and the copy
    // is the teacher's to change.
    fs::path definition;
    for (const auto& entry : fs::directory_iterator(options_.example)) {
        // Only the files directly in the example's folder are copied; subfolders are passed over.
        if (!entry.is_regular_file()) continue;
        const fs::path target = *folder / entry.path().filename();
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
        // The error code is turned into an exception that names the file; the command guard shows
        // it and the loop ends there.
        if (error) throw pack::InputError(pack::ShowPath(target) + ": " + ErrorCodeText(error));
        if (entry.path().extension() == ".ini") definition = target;
    }
    // Without a definition among the copied files there would be nothing to open.
    if (definition.empty()) throw pack::InputError(pack::ShowPath(options_.example) + ": в примере нет определения теста");
    OpenFile(definition);
}

void StudioFrame::ShowGuide() {
    std::error_code error;
    if (options_.guide.empty() || !fs::is_regular_file(options_.guide, error)) {
        dialogs_->ShowError("Руководство учителя не установлено вместе с редактором.");
        return;
    }
    // When no browser opens, the message names the file so that the teacher can open it by hand.
    if (!OpenInBrowser(options_.guide))
        dialogs_->ShowError("Не удалось открыть руководство: на компьютере не найден браузер. Файл руководства: " +
                            pack::ShowPath(options_.guide));
}

// Returns false only when the teacher cancels choosing a name; a failed write leaves as an
// exception. ConfirmDiscard relies on this difference.
bool StudioFrame::Save() {
    if (project_.File().empty()) return SaveAs();
    project_.Save();
    UpdateTitle();
    return true;
}

bool StudioFrame::SaveAs(const std::string& title) {
    const auto file = dialogs_->ChooseFileToSave(title, DefinitionWildcard, cp1251::ToUtf8(project_.TestName()) + ".ini");
    if (!file) return false;
    // If saving throws, the lines below do not run, so the recent files and the title stay as they
    // were.
    project_.SaveAs(*file);
    AddRecent(*file);
    UpdateTitle();
    RefreshFindings();  // media are now looked up in the new folder
    form_->Show(form_->Question());
    return true;
}

// True means the caller may replace or close the document. Choosing to save and then cancelling
// the file dialog gives false, so the command stops and the changes stay.
bool StudioFrame::ConfirmDiscard() {
    if (!project_.Document().Modified()) return true;
    switch (dialogs_->AskAboutUnsaved(cp1251::ToUtf8(project_.TestName()))) {
        case StudioDialogs::Unsaved::Save: return Save();
        case StudioDialogs::Unsaved::Discard: return true;
        default: return false;
    }
}

void StudioFrame::BuildTest() {
    if (options_.player.empty()) {
        dialogs_->ShowError("Плеер quizora не найден рядом с редактором: собрать тест нельзя.");
        return;
    }
    // The definition's name is the test's name in the student's title bar,
    // protocol and statement: a test never saved has none yet.
    if (project_.File().empty() && !SaveAs("Сохраните тест: его название увидят ученики")) return;
    std::string name = cp1251::ToUtf8(project_.TestName());
#ifdef _WIN32
    name += ".exe";
#endif
    const auto output = dialogs_->ChooseFileToSave("Собрать тест", TestWildcard, name);
    if (!output) return;
    project_.Build(*output, options_.player);
    std::string done = "Тест собран: " + VisibleText(pack::ShowPath(*output));
    // With a Windows player at hand the same test is built a second time. The ending is appended
    // to the chosen path, so a test "Test" gets "Test.exe" beside it.
    if (!options_.windowsPlayer.empty()) {
        fs::path windows = *output;
        windows += ".exe";
        project_.Build(windows, options_.windowsPlayer);
        done += "\nДля Windows: " + VisibleText(pack::ShowPath(windows));
    }
    dialogs_->ShowInfo(done);
}

void StudioFrame::TryInPlayer() {
    if (options_.player.empty()) {
        dialogs_->ShowError("Плеер quizora не найден рядом с редактором.");
        return;
    }
    std::random_device seed;
    // The random number gives each trial a folder of its own, so a second trial does not write
    // over a player still running from the first.
    const fs::path folder = fs::temp_directory_path() / ("quizora-studio-try-" + std::to_string(seed()));
    fs::create_directories(folder);
    // Noted before the build, so the destructor removes the folder even if building throws.
    scratchFolders_.push_back(folder);
    fs::path test = folder / pack::ArgPath(cp1251::ToUtf8(project_.TestName()));
#ifdef _WIN32
    test += ".exe";
#endif
    // The results lie inside the scratch folder and are removed with it when the editor closes.
    const fs::path results = folder / pack::ArgPath("Результаты пробы");
    project_.BuildTrial(test, options_.player, results);
    // Told when the player ends, unless the editor has closed by then.
    auto* process = new TrialProcess([frame = wxWeakRef<StudioFrame>(this), results] {
        if (frame) frame->TrialEnded(results);
    });
    // The path is quoted because folder names may hold spaces. When the start fails, OnTerminate
    // is never called, so the process object has to be deleted here; otherwise it deletes itself.
    if (wxExecute("\"" + WxPath(test) + "\"", wxEXEC_ASYNC, process) <= 0) {
        delete process;
        dialogs_->ShowError("Не удалось запустить плеер: " + VisibleText(pack::ShowPath(test)));
    }
}

void StudioFrame::TrialEnded(const fs::path& results) {
    std::error_code error;
    // Nothing is asked when the trial left no results or the folder cannot be read. The error is
    // looked at after the call that sets it.
    if (fs::is_empty(results, error) || error) return;
    if (dialogs_->Confirm("Результаты пробы сохранены в папку редактора, а не в папку класса:\n" +
                          VisibleText(pack::ShowPath(results)) + "\nОткрыть её?", "Открыть"))
        wxLaunchDefaultApplication(WxPath(results));
}

// The document is given the present question as the reference for the place and returns the new
// index. The page comes to the front before the text field takes the focus, so the teacher can
// type at once.
int StudioFrame::AddQuestion(AnswerMode mode) {
    const int question = project_.Document().AddQuestion(mode, form_->Question());
    pages_->SetSelection(0);
    SelectQuestion(question);
    form_->TextField()->SetFocus();
    return question;
}

void StudioFrame::DuplicateQuestion() {
    if (form_->Question() < 0) return;
    SelectQuestion(project_.Document().DuplicateQuestion(form_->Question()));
}

void StudioFrame::DeleteQuestion(bool ask) {
    const int question = form_->Question();
    if (question < 0) return;
    if (ask && !dialogs_->Confirm("Удалить вопрос " + std::to_string(question + 1) + "? Отменить удаление можно "
                                  "командой «Правка → Отменить» (Ctrl+Z).",
                                  "Удалить"))
        return;
    project_.Document().DeleteQuestion(question);
    // The next question moves into the freed index and is selected. Deleting the last of five,
    // index 4, selects 3; deleting the only question gives -1 and an empty form.
    SelectQuestion(std::min(question, project_.Document().QuestionCount() - 1));
}

// Does nothing without a question or at either end of the test. The step counts questions of the
// whole test, so under a search the neighbour passed over may be hidden.
void StudioFrame::MoveQuestion(int by) {
    const int question = form_->Question();
    const int to = question + by;
    if (question < 0 || to < 0 || to >= project_.Document().QuestionCount()) return;
    project_.Document().MoveQuestion(question, to);
    SelectQuestion(to);
}

void StudioFrame::Undo() {
    project_.Document().Undo();
    // The document's change notice starts the delayed check; this stops the timer and checks right
    // away. Redo does the same.
    RefreshFindings();
}

void StudioFrame::Redo() {
    project_.Document().Redo();
    RefreshFindings();
}

// The window opens where and as large as it was left; the first time, at a
// size that fits the screen it opens on (a laptop's 1366 × 768 included).
void StudioFrame::PlaceWindow() {
    SetMinClientSize(FromDIP(wxSize(760, 480)));
    SetClientSize(FromDIP(wxSize(1060, 800)));
    // If the window is on no known display, the first one is used.
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    wxSize size = GetSize();
    // Cuts width and height separately to the usable area: on a 768-high screen the 800 asked for
    // is reduced, while a width that fits stays.
    size.DecTo(area.GetSize());
    SetSize(size);
    CentreOnScreen();
    if (!options_.rememberBetweenRuns) return;
    wxConfigBase& config = *wxConfig::Get();
    long x = 0, y = 0, width = 0, height = 0;
    // All four numbers must be present; a partly written place is ignored and the default size
    // stays.
    if (config.Read("/Window/x", &x) && config.Read("/Window/y", &y) && config.Read("/Window/width", &width) &&
        config.Read("/Window/height", &height)) {
        // The point tested below lies slightly inside the top left corner, so the window is put
        // back only if that corner is on a screen and can be reached with the mouse.
        const wxRect saved(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
        // A place on a screen no longer there is not taken.
        if (wxDisplay::GetFromPoint(saved.GetTopLeft() + wxPoint(FromDIP(40), FromDIP(10))) != wxNOT_FOUND) SetSize(saved);
    }
    // Comes after the normal size is set, so that leaving the maximised state returns to that
    // size.
    if (config.ReadBool("/Window/maximized", false)) Maximize();
    long findings = 0;
    // The saved number is the height of the lower pane, and a negative sash position counts from
    // the bottom. With a splitter 700 high and the sash at 550, 150 is saved and set again as
    // -150.
    if (config.Read("/Window/findings", &findings) && findings > 0)
        splitter_->SetSashPosition(-static_cast<int>(findings));
    long list = 0;
    if (config.Read("/Window/list", &list) && list > 0) questionsSplitter_->SetSashPosition(static_cast<int>(list));
}

void StudioFrame::RememberWindow() {
    if (!options_.rememberBetweenRuns) return;
    wxConfigBase& config = *wxConfig::Get();
    config.Write("/Window/maximized", IsMaximized());
    // A maximised or minimised window does not have its normal rectangle, so the last normal one
    // is left in the settings.
    if (!IsMaximized() && !IsIconized()) {
        const wxRect rect = GetRect();
        config.Write("/Window/x", static_cast<long>(rect.x));
        config.Write("/Window/y", static_cast<long>(rect.y));
        config.Write("/Window/width", static_cast<long>(rect.width));
        config.Write("/Window/height", static_cast<long>(rect.height));
    }
    // The findings pane by its height, which stays when the window grows.
    config.Write("/Window/findings", static_cast<long>(splitter_->GetSize().y - splitter_->GetSashPosition()));
    // The list is the left pane, so the sash position is its width and can be stored as it is.
    config.Write("/Window/list", static_cast<long>(questionsSplitter_->GetSashPosition()));
    config.Flush();
}

}  // namespace quizora::studio

#include "studio_frame.h"

#include <random>

#include <wx/button.h>
#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "cli.h"
#include "package/cp1251.h"
#include "package/visible_text.h"
#include "platform/wx_text.h"
#include "question_form.h"
#include "settings_page.h"
#include "studio_dialogs.h"
#include "themes_page.h"
#include "virtual_list.h"
#include "wx_studio_text.h"

namespace quizora::studio {

namespace fs = std::filesystem;

namespace {

enum CommandId {
    IdOpenTest = wxID_HIGHEST + 1,
    IdImport,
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

const char* ModeShortName(AnswerMode mode) {
    switch (mode) {
        case AnswerMode::Typed: return "ввод";
        case AnswerMode::Ordering: return "порядок";
        default: return "выбор";
    }
}

#ifdef _WIN32
const char* const TestWildcard = "Тест (*.exe)|*.exe";
#else
const char* const TestWildcard = "Тест|*";
#endif
const char* const DefinitionWildcard = "Определение теста (*.ini)|*.ini;*.INI|Все файлы|*";

wxString WxPath(const fs::path& path) { return wxString::FromUTF8(pack::ShowPath(path)); }

}  // namespace

StudioFrame::StudioFrame(Options options, std::unique_ptr<StudioDialogs> dialogs)
    : wxFrame(nullptr, wxID_ANY, "Quizora Studio"), options_(std::move(options)), dialogs_(std::move(dialogs)) {
    if (!dialogs_) dialogs_ = std::make_unique<WxStudioDialogs>(this);
    BuildMenu();
    BuildWindows();
    findingsTimer_.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { RefreshFindings(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto() && !ConfirmDiscard()) {
            event.Veto();
            return;
        }
        Destroy();
    });
    ReloadAll();
    // Sizes follow the desktop's font: the frame fits what its sizers ask.
    SetMinClientSize(FromDIP(wxSize(760, 520)));
    SetClientSize(FromDIP(wxSize(1060, 800)));
}

StudioFrame::~StudioFrame() {
    for (const auto& folder : scratchFolders_) {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    if (recent_ && options_.rememberRecentFiles) {
        recent_->Save(*wxConfig::Get());
        wxConfig::Get()->Flush();
    }
}

void StudioFrame::BuildMenu() {
    auto* file = new wxMenu;
    file->Append(wxID_NEW, U("&Новый тест\tCtrl+N"));
    file->Append(wxID_OPEN, U("&Открыть…\tCtrl+O"));
    file->Append(IdOpenTest, U("Открыть собранный &тест…\tCtrl+Shift+O"));
    file->Append(IdImport, U("&Импорт из GIFT, Aiken, Moodle XML…\tCtrl+I"));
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

    auto* bar = new wxMenuBar;
    bar->Append(file, U("&Файл"));
    bar->Append(edit, U("&Правка"));
    bar->Append(question, U("&Вопрос"));
    SetMenuBar(bar);

    recent_ = std::make_unique<wxFileHistory>(8);
    recent_->UseMenu(recentMenu);
    if (options_.rememberRecentFiles) {
        wxConfig::Set(new wxConfig("quizora-studio"));
        recent_->Load(*wxConfig::Get());
    }

    const auto on = [this](int id, std::function<void()> command) {
        Bind(wxEVT_MENU, [this, command](wxCommandEvent&) { RunGuardedCommand(command); }, id);
    };
    on(wxID_NEW, [this] { NewTest(); });
    on(wxID_OPEN, [this] {
        if (!ConfirmDiscard()) return;
        if (const auto chosen = dialogs_->ChooseFileToOpen("Открыть определение теста", DefinitionWildcard))
            OpenFile(*chosen);
    });
    on(IdOpenTest, [this] {
        if (!ConfirmDiscard()) return;
        const auto test = dialogs_->ChooseFileToOpen("Открыть собранный тест", TestWildcard);
        if (!test) return;
        const auto folder = dialogs_->ChooseFolder("Папка, в которой создать папку теста с определением и медиафайлами");
        if (!folder) return;
        project_.OpenTest(*test, *folder);
        AddRecent(project_.File());
        ReloadAll();
    });
    on(IdImport, [this] { ImportBank(); });
    on(wxID_SAVE, [this] { Save(); });
    on(wxID_SAVEAS, [this] { SaveAs(); });
    on(IdTry, [this] { TryInPlayer(); });
    on(IdBuild, [this] { BuildTest(); });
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
        if (!form_->MoveVariantWithKeys(-1)) MoveQuestion(-1);
    });
    on(IdMoveDown, [this] {
        if (!form_->MoveVariantWithKeys(1)) MoveQuestion(1);
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        const wxString recentFile = recent_->GetHistoryFile(static_cast<std::size_t>(event.GetId() - wxID_FILE1));
        RunGuardedCommand([this, recentFile] {
            if (!ConfirmDiscard()) return;
            OpenFile(pack::ArgPath(recentFile.utf8_string()));
        });
    }, wxID_FILE1, wxID_FILE9);
}

void StudioFrame::BuildWindows() {
    auto* root = new wxPanel(this);
    auto* splitter = new wxSplitterWindow(root, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE | wxSP_3D);
    pages_ = new wxNotebook(splitter, wxID_ANY);

    // Page "Вопросы": the list with its buttons, and the form.
    auto* questionsPage = new wxPanel(pages_);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(questionsPage, wxID_ANY, U("Вопросы:")), 0, wxLEFT | wxTOP, FromDIP(6));
    questions_ = new VirtualList(questionsPage, [this](long row, long column) -> wxString {
        const int q = static_cast<int>(row);
        if (q >= project_.Document().QuestionCount()) return {};
        const auto& document = project_.Document();
        switch (column) {
            case 0: return wxString::Format("%ld", row + 1);
            case 1: return U(ModeShortName(document.Question(q).mode));
            case 2: return ToWx(document.QuestionValue(q, "Theme").value_or(""));
            case 3: return ToWx(document.QuestionValue(q, "Ball").value_or(""));
            default: {
                const char mark = static_cast<std::size_t>(q) < marks_.size() ? marks_[static_cast<std::size_t>(q)] : 0;
                return mark == 'E' ? U("ошибка") : mark == 'W' ? U("замечание") : wxString();
            }
        }
    });
    questions_->SetName(U("Вопросы"));
    questions_->AppendColumn(U("№"), wxLIST_FORMAT_RIGHT, FromDIP(40));
    questions_->AppendColumn(U("Режим"), wxLIST_FORMAT_LEFT, FromDIP(70));
    questions_->AppendColumn(U("Тема"), wxLIST_FORMAT_LEFT, FromDIP(110));
    questions_->AppendColumn(U("Баллы"), wxLIST_FORMAT_RIGHT, FromDIP(50));
    questions_->AppendColumn(U("Проблема"), wxLIST_FORMAT_LEFT, FromDIP(80));
    left->Add(questions_, 1, wxEXPAND | wxALL, FromDIP(6));
    auto* buttons = new wxGridSizer(2, FromDIP(wxSize(4, 4)));
    const auto button = [&](const char* label, const char* tip, std::function<void()> command) {
        auto* b = new wxButton(questionsPage, wxID_ANY, U(label));
        b->SetToolTip(U(tip));
        b->Bind(wxEVT_BUTTON, [this, command](wxCommandEvent&) { RunGuardedCommand(command); });
        buttons->Add(b, 0, wxEXPAND);
    };
    button("+ Выбор", "Добавить вопрос с выбором вариантов (Ctrl+1)", [this] { AddQuestion(AnswerMode::Choice); });
    button("+ Ввод", "Добавить вопрос с вводом ответа (Ctrl+2)", [this] { AddQuestion(AnswerMode::Typed); });
    button("+ Порядок", "Добавить вопрос на порядок (Ctrl+3)", [this] { AddQuestion(AnswerMode::Ordering); });
    button("Дублировать", "Дублировать вопрос (Ctrl+D)", [this] { DuplicateQuestion(); });
    button("Выше", "Переместить вопрос выше (Alt+Вверх)", [this] { MoveQuestion(-1); });
    button("Ниже", "Переместить вопрос ниже (Alt+Вниз)", [this] { MoveQuestion(1); });
    button("Удалить", "Удалить вопрос (Ctrl+Delete)", [this] { DeleteQuestion(); });
    left->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(6));
    form_ = new QuestionForm(questionsPage, project_, *dialogs_, [this] { OnDocumentChanged(); });
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(left, 0, wxEXPAND);
    columns->Add(form_, 1, wxEXPAND);
    questionsPage->SetSizer(columns);
    pages_->AddPage(questionsPage, U("Вопросы"));

    settings_ = new SettingsPage(pages_, project_, [this] { OnDocumentChanged(); });
    pages_->AddPage(settings_, U("Настройки"));
    themes_ = new ThemesPage(
        pages_, project_, *dialogs_, [this] { OnDocumentChanged(); },
        [this] {
            questions_->Refresh();
            form_->Show(form_->Question());
            OnDocumentChanged();
        });
    pages_->AddPage(themes_, U("Темы"));

    // The findings of the checker, below every page.
    auto* findingsPanel = new wxPanel(splitter);
    auto* findingsSizer = new wxBoxSizer(wxVERTICAL);
    findingsSizer->Add(new wxStaticText(findingsPanel, wxID_ANY, U("Находки проверки (двойной щелчок - перейти):")), 0,
                       wxLEFT | wxTOP, FromDIP(6));
    findingsList_ = new VirtualList(findingsPanel, [this](long row, long column) -> wxString {
        const auto& finding = findings_.at(static_cast<std::size_t>(row));
        switch (column) {
            case 0: return finding.severity == pack::Severity::Error ? U("ошибка") : U("предупреждение");
            case 1: return wxString::Format("%d", finding.line);
            case 2: {
                const int q = project_.Document().QuestionOfLine(finding.line);
                return q >= 0 ? wxString::Format("%d", q + 1) : wxString();
            }
            default:
                return U((finding.section.empty() ? "" : "[" + finding.section + "] ") +
                         (finding.key.empty() ? "" : finding.key + ": ") + finding.message);
        }
    });
    findingsList_->SetName(U("Находки проверки"));
    findingsList_->AppendColumn(U("Вид"), wxLIST_FORMAT_LEFT, FromDIP(110));
    findingsList_->AppendColumn(U("Строка"), wxLIST_FORMAT_RIGHT, FromDIP(60));
    findingsList_->AppendColumn(U("Вопрос"), wxLIST_FORMAT_RIGHT, FromDIP(60));
    findingsList_->AppendColumn(U("Что не так"), wxLIST_FORMAT_LEFT, FromDIP(1400));
    findingsSizer->Add(findingsList_, 1, wxEXPAND | wxALL, FromDIP(6));
    findingsPanel->SetSizer(findingsSizer);

    splitter->SetMinimumPaneSize(FromDIP(80));
    splitter->SetSashGravity(1.0);
    splitter->SplitHorizontally(pages_, findingsPanel, -FromDIP(130));
    auto* rootSizer = new wxBoxSizer(wxVERTICAL);
    rootSizer->Add(splitter, 1, wxEXPAND);
    root->SetSizer(rootSizer);

    questions_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { form_->Show(static_cast<int>(event.GetIndex())); });
    findingsList_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) { GoToFinding(event.GetIndex()); });

    // A question dragged within the list goes where the mouse lets it go.
    questions_->Bind(wxEVT_LIST_BEGIN_DRAG, [this](wxListEvent& event) {
        dragged_ = static_cast<int>(event.GetIndex());
        questions_->CaptureMouse();
    });
    questions_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        event.Skip();
        if (dragged_ < 0) return;
        if (questions_->HasCapture()) questions_->ReleaseMouse();
        const long target = questions_->RowAt(event.GetPosition());
        const int from = dragged_;
        dragged_ = -1;
        if (target < 0 || target == from) return;
        RunGuardedCommand([this, from, target] {
            project_.Document().MoveQuestion(from, static_cast<int>(target));
            questions_->Refresh();
            SelectQuestion(static_cast<int>(target));
            OnDocumentChanged();
        });
    });
    questions_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragged_ = -1; });
}

void StudioFrame::RunGuardedCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& error) {
        // As quizora-pack prints it: a name in it cannot forge a line or turn the text around.
        dialogs_->ShowError(VisibleText(error.what()));
    }
}

void StudioFrame::UpdateTitle() {
    const auto& document = project_.Document();
    SetTitle(ToWx(project_.TestName()) + (document.Modified() ? "*" : "") + " - Quizora Studio");
    if (auto* bar = GetMenuBar()) {
        bar->Enable(wxID_UNDO, document.CanUndo());
        bar->Enable(wxID_REDO, document.CanRedo());
    }
}

void StudioFrame::OnDocumentChanged() {
    questions_->SetItemCount(project_.Document().QuestionCount());
    const long row = questions_->Selected();
    if (row >= 0) questions_->RefreshItem(row);
    UpdateTitle();
    // One check after the typing pauses, not one per key.
    findingsTimer_.StartOnce(150);
}

void StudioFrame::ReloadAll() {
    const int question = form_->Question();
    questions_->SetItemCount(project_.Document().QuestionCount());
    questions_->Refresh();
    SelectQuestion(std::min(question < 0 ? 0 : question, project_.Document().QuestionCount() - 1));
    settings_->Reload();
    themes_->Reload();
    UpdateTitle();
    RefreshFindings();
}

void StudioFrame::SelectQuestion(int question) {
    questions_->SelectRow(question);
    form_->Show(question);
}

void StudioFrame::RefreshFindings() {
    findingsTimer_.Stop();
    findings_ = project_.Check();
    marks_.assign(static_cast<std::size_t>(project_.Document().QuestionCount()), 0);
    for (const auto& finding : findings_) {
        const int q = project_.Document().QuestionOfLine(finding.line);
        if (q < 0) continue;
        char& mark = marks_[static_cast<std::size_t>(q)];
        if (finding.severity == pack::Severity::Error) mark = 'E';
        else if (mark == 0) mark = 'W';
    }
    findingsList_->SetItemCount(static_cast<long>(findings_.size()));
    findingsList_->Refresh();
    questions_->Refresh();
}

void StudioFrame::GoToFinding(long row) {
    if (row < 0 || row >= static_cast<long>(findings_.size())) return;
    const auto& finding = findings_[static_cast<std::size_t>(row)];
    const int question = project_.Document().QuestionOfLine(finding.line);
    const std::string key = cp1251::FromUtf8(finding.key);
    if (question >= 0) {
        pages_->SetSelection(0);
        SelectQuestion(question);
        form_->FocusKey(key);
    } else if (wxWindow* control = settings_->Control(key)) {
        pages_->SetSelection(1);
        control->SetFocus();
    } else if (cp1251::EqualsNoCase(finding.section, "Themes")) {
        pages_->SetSelection(2);
    }
}

void StudioFrame::OpenFile(const fs::path& file) {
    if (StudioProject::IsTestExecutable(file)) {
        const auto folder = dialogs_->ChooseFolder("Папка, в которой создать папку теста с определением и медиафайлами");
        if (!folder) return;
        project_.OpenTest(file, *folder);
    } else {
        project_.Open(file);
    }
    AddRecent(project_.File());
    form_->Show(-1);
    ReloadAll();
}

void StudioFrame::AddRecent(const fs::path& file) {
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
    const auto definition = dialogs_->ChooseFileToSave("Сохранить новое определение теста", DefinitionWildcard,
                                                       pack::ShowPath(bank->stem()) + ".ini");
    if (!definition) return;
    const auto losses = project_.Import(*bank, *definition);
    AddRecent(project_.File());
    form_->Show(-1);
    ReloadAll();
    if (losses.empty()) return;
    std::string text = "Не всё удалось перенести:";
    for (std::size_t i = 0; i < losses.size() && i < 20; ++i) text += "\n" + VisibleText(losses[i]);
    if (losses.size() > 20) text += "\n…";
    dialogs_->ShowInfo(text);
}

bool StudioFrame::Save() {
    if (project_.File().empty()) return SaveAs();
    project_.Save();
    UpdateTitle();
    return true;
}

bool StudioFrame::SaveAs() {
    const auto file = dialogs_->ChooseFileToSave("Сохранить определение теста", DefinitionWildcard,
                                                 cp1251::ToUtf8(project_.TestName()) + ".ini");
    if (!file) return false;
    project_.SaveAs(*file);
    AddRecent(*file);
    UpdateTitle();
    RefreshFindings();  // media are now looked up in the new folder
    form_->Show(form_->Question());
    return true;
}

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
    std::string name = cp1251::ToUtf8(project_.TestName());
#ifdef _WIN32
    name += ".exe";
#endif
    const auto output = dialogs_->ChooseFileToSave("Собрать тест", TestWildcard, name);
    if (!output) return;
    project_.Build(*output, options_.player);
    std::string done = "Тест собран: " + VisibleText(pack::ShowPath(*output));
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
    const fs::path folder = fs::temp_directory_path() / ("quizora-studio-try-" + std::to_string(seed()));
    fs::create_directories(folder);
    scratchFolders_.push_back(folder);
    fs::path test = folder / pack::ArgPath(cp1251::ToUtf8(project_.TestName()));
#ifdef _WIN32
    test += ".exe";
#endif
    project_.Build(test, options_.player);
    if (wxExecute("\"" + WxPath(test) + "\"", wxEXEC_ASYNC) <= 0)
        dialogs_->ShowError("Не удалось запустить плеер: " + VisibleText(pack::ShowPath(test)));
}

int StudioFrame::AddQuestion(AnswerMode mode) {
    const int question = project_.Document().AddQuestion(mode, form_->Question());
    questions_->SetItemCount(project_.Document().QuestionCount());
    questions_->Refresh();
    pages_->SetSelection(0);
    SelectQuestion(question);
    OnDocumentChanged();
    form_->TextField()->SetFocus();
    return question;
}

void StudioFrame::DuplicateQuestion() {
    if (form_->Question() < 0) return;
    const int question = project_.Document().DuplicateQuestion(form_->Question());
    questions_->SetItemCount(project_.Document().QuestionCount());
    questions_->Refresh();
    SelectQuestion(question);
    OnDocumentChanged();
}

void StudioFrame::DeleteQuestion() {
    const int question = form_->Question();
    if (question < 0) return;
    project_.Document().DeleteQuestion(question);
    questions_->SetItemCount(project_.Document().QuestionCount());
    questions_->Refresh();
    SelectQuestion(std::min(question, project_.Document().QuestionCount() - 1));
    OnDocumentChanged();
}

void StudioFrame::MoveQuestion(int by) {
    const int question = form_->Question();
    const int to = question + by;
    if (question < 0 || to < 0 || to >= project_.Document().QuestionCount()) return;
    project_.Document().MoveQuestion(question, to);
    questions_->Refresh();
    SelectQuestion(to);
    OnDocumentChanged();
}

void StudioFrame::Undo() {
    project_.Document().Undo();
    ReloadAll();
}

void StudioFrame::Redo() {
    project_.Document().Redo();
    ReloadAll();
}

}  // namespace quizora::studio

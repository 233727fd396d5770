// The editor's window: a teacher makes a test from nothing through its
// controls, builds it, and a student takes the built test to the end.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "analysis/attempt_record.h"
#include "document/definition_document.h"
#include "encoded_picture.h"
#include "event_wait.h"
#include "media_preview.h"
#include "media_samples.h"
#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/package_writer.h"
#include "package/package_archive.h"
#include "player_process.h"
#include "question_form.h"
#include "settings_page.h"
#include "studio_fake_dialogs.h"
#include "studio_frame.h"
#include "windows_student.h"
#include "temp_dir.h"
#include "themes_page.h"
#include "virtual_list.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;
using studio::StudioFrame;
using studio::VirtualList;
using testing::U8Path;

void Flush() {
    for (int i = 0; i < 5; ++i) wxTheApp->Yield(true);
}

wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }

using testing::WaitFor;

wxButton* FindButton(wxWindow* root, const wxString& label) {
    for (wxWindow* child : root->GetChildren()) {
        if (auto* button = dynamic_cast<wxButton*>(child); button && button->GetLabel() == label) return button;
        if (wxButton* found = FindButton(child, label)) return found;
    }
    return nullptr;
}

// A press of the button labelled `label`, as a click delivers it.
void Press(wxWindow* root, const char* label) {
    wxButton* button = FindButton(root, U(label));
    ASSERT_NE(button, nullptr) << label;
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    Flush();
}

// Typing into a field: its text changes and it tells its handlers.
void Type(wxTextCtrl* field, const char* utf8) {
    field->SetValue(U(utf8));
    Flush();
}

void Choose(wxChoice* choice, int index) {
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->ProcessWindowEvent(event);
    Flush();
}

void Tick(wxCheckListBox* list, unsigned index) {
    list->Check(index, true);
    wxCommandEvent event(wxEVT_CHECKLISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(static_cast<int>(index));
    list->ProcessWindowEvent(event);
    Flush();
}

void AddVariants(studio::QuestionForm* form, std::initializer_list<const char*> texts) {
    for (const char* text : texts) {
        Type(form->VariantField(), text);
        Press(form, "Добавить вариант");
    }
}

class StudioWindow : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<testing::FakeStudioDialogs>();
        dialogs = fake.get();
        StudioFrame::Options options;
        options.player = QUIZORA_PLAYER_PATH;
        options.rememberBetweenRuns = false;
        frame = new StudioFrame(options, std::move(fake));
        frame->Show();
        Flush();
    }
    void TearDown() override {
        if (frame->Project().Document().Modified()) dialogs->unsaved.push_back(testing::FakeStudioDialogs::Unsaved::Discard);
        frame->Close();
        Flush();
    }

    testing::TempDir dir;
    testing::FakeStudioDialogs* dialogs = nullptr;
    StudioFrame* frame = nullptr;
};

TEST_F(StudioWindow, ATeacherMakesATestFromNothingAndAStudentTakesItToTheEnd) {
    const fs::path definition = dir.Path() / U8Path("Физика.ini");
    const fs::path results = dir.Path() / "results";
    fs::create_directories(results);
    fs::create_directories(dir.Path() / "source");
    const auto picture = dir.Write("source/рычаг.png", testing::EncodedPicture(wxBITMAP_TYPE_PNG, 40, 30));

    // Saved first, so that media have a folder to be copied into.
    dialogs->files.push_back(definition);
    ASSERT_TRUE(frame->SaveAs());
    auto* form = frame->Form();

    Press(frame, "+ Ввод");
    Type(form->TextField(), "Сколько ног у паука?");
    Type(form->ExpectedField(), "8");
    Type(form->PointsField(), "2");
    form->ThemeField()->SetValue(U("Механика"));
    Flush();

    Press(frame, "+ Выбор");
    Type(form->TextField(), "Сколько будет\n2 + 2?");
    AddVariants(form, {"3", "4", "5"});
    Tick(form->ChoiceVariants(), 1);
    dialogs->files.push_back(picture);
    Press(form, "Выбрать файл…");
    EXPECT_EQ(form->MediaField()->GetValue(), U("рычаг.png"));

    Press(frame, "+ Порядок");
    Type(form->TextField(), "Расставьте по возрастанию");
    AddVariants(form, {"один", "два", "три"});

    auto* settings = frame->Settings();
    Choose(dynamic_cast<wxChoice*>(settings->Control("GeneralTime")), 1);  // the whole test
    Type(dynamic_cast<wxTextCtrl*>(settings->Control("Time")), "5");
    Type(dynamic_cast<wxTextCtrl*>(settings->Control("PassTest")), "111");
    Type(dynamic_cast<wxTextCtrl*>(settings->Control("Parol")), "222");
    Type(dynamic_cast<wxTextCtrl*>(settings->Control("AutoSavePath")), testing::Utf8(results).c_str());
    Type(dynamic_cast<wxTextCtrl*>(settings->Control("Discipline")), "Физика");
    auto* answers = dynamic_cast<wxCheckBox*>(settings->Control("Answers"));
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->GetLabel(), U("Сохранять ответы для анализа"));
    answers->SetValue(true);
    wxCommandEvent ticked(wxEVT_CHECKBOX, answers->GetId());
    ticked.SetInt(1);
    ticked.SetEventObject(answers);
    answers->GetEventHandler()->ProcessEvent(ticked);

    frame->RefreshFindings();
    for (const auto& finding : frame->Findings())
        EXPECT_NE(finding.severity, checker::Severity::Error) << finding.line << ": " << finding.message;
    EXPECT_EQ(frame->QuestionList()->GetItemCount(), 3);
    ASSERT_TRUE(frame->Save());
    EXPECT_FALSE(frame->Project().Document().Modified());
    EXPECT_TRUE(fs::exists(dir.Path() / U8Path("рычаг.png")));

    // What was saved reads as the teacher meant it.
    IniFile saved;
    saved.SetText(testing::ReadBytes(definition));
    std::vector<std::string> sections;
    saved.ReadSections(sections);
    ASSERT_EQ(sections.size(), 5u);
    const auto read = [&](int section, const char* key) {
        return cp1251::ToUtf8(saved.ReadString(sections[static_cast<std::size_t>(section)], key, "<none>"));
    };
    EXPECT_EQ(read(0, "GeneralTime"), "da");
    EXPECT_EQ(read(0, "PassTest"), "111");
    EXPECT_EQ(read(0, "Answers"), "da");
    EXPECT_EQ(read(2, "TypeOtvet"), "1");
    EXPECT_EQ(read(2, "KeyBoard"), "8");
    EXPECT_EQ(read(2, "Theme"), "Механика");
    EXPECT_EQ(read(3, "Vopros"), "Сколько будет#2 + 2?");
    EXPECT_EQ(read(3, "NumberOtvet"), "3");
    EXPECT_EQ(read(3, "TrueOtvet"), "2");
    EXPECT_EQ(read(3, "Media"), "рычаг.png");
    EXPECT_EQ(read(4, "TypeOtvet"), "2");
    EXPECT_EQ(read(4, "Str"), "один#два#три#");

    // "Собрать тест".
    const fs::path test = dir.Path() / U8Path("Физика");
    dialogs->files.push_back(test);
    frame->BuildTest();
    EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front();
    ASSERT_EQ(dialogs->infos.size(), 1u);
    PackageArchive package;
    package.LoadFromFile(test);
    ASSERT_EQ(package.Count(), 2);
    EXPECT_EQ(cp1251::ToUtf8(package.Items(0).Name), "Физика.qz");
    EXPECT_EQ(cp1251::ToUtf8(package.Items(1).Name), "рычаг.png");

#ifndef _WIN32
    // A student takes the built test.
    ASSERT_FALSE(testing::RunXdotool("version").empty()) << "xdotool is needed (scripts/install-deps.sh)";
    const auto student = testing::SpawnProgram(test);
    const std::string lock = testing::WaitForWindow("^Блокировка паролем$");
    ASSERT_FALSE(lock.empty()) << "the start password was not asked";
    testing::RunXdotool("type --delay 100 '111'");
    testing::RunXdotool("key Return");
    const std::string personalDataWindow = testing::WaitForWindow("^Ввод персональных данных$");
    ASSERT_FALSE(personalDataWindow.empty());
    testing::RunXdotool("mousemove --window " + personalDataWindow + " 92 122 click 1");
    // Latin letters and digits: xdotool types them without rebinding keys,
    // which a busy machine can outrun.
    testing::RunXdotool("type --delay 100 'Petrov'");
    testing::RunXdotool("mousemove --window " + personalDataWindow + " 92 154 click 1");
    testing::RunXdotool("type --delay 100 '9B'");
    testing::RunXdotool("mousemove --window " + personalDataWindow + " 364 252 click 1");
    const std::string testingWindow = testing::WaitForWindow("^Quizora - \\[Физика\\]$");
    ASSERT_FALSE(testingWindow.empty()) << "the testing window did not appear";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    testing::RunXdotool("type --delay 100 '8'");
    testing::RunXdotool("key Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The check list of the second question: its first entry has the focus.
    testing::RunXdotool("key Down space Return");
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // The ordering question: Next by the keyboard.
    // The ordering question: its list has no Enter key, so "Далее->" is
    // clicked, in the window's bottom right corner.
    const std::string geometry = testing::RunXdotool("getwindowgeometry " + testingWindow);
    int width = 0;
    int height = 0;
    const auto size = geometry.find("Geometry: ");
    ASSERT_NE(size, std::string::npos) << geometry;
    ASSERT_EQ(std::sscanf(geometry.c_str() + size, "Geometry: %dx%d", &width, &height), 2) << geometry;
    testing::RunXdotool("mousemove --window " + testingWindow + " " + std::to_string(width - 56) + " " +
                        std::to_string(height - 27) + " click 1");
#else
    // A student takes the built test in the Windows player.
    testing::WindowsStudent student(test);
    ASSERT_TRUE(student.Started());
    const HWND lock = student.WaitForWindow(L"Блокировка паролем");
    ASSERT_NE(lock, nullptr) << "the start password was not asked";
    student.Type(student.Field(lock), L"111");
    student.Press(student.Button(lock, L"Принять"));
    const HWND personalDataWindow = student.WaitForWindow(L"Ввод персональных данных");
    ASSERT_NE(personalDataWindow, nullptr);
    student.Type(student.Field(personalDataWindow, 0), L"Petrov");
    student.Type(student.Field(personalDataWindow, 1), L"9B");
    student.Press(student.Button(personalDataWindow, L"Начать тестирование"));
    const HWND testingWindow = student.WaitForWindow(L"Quizora - [Физика]");
    ASSERT_NE(testingWindow, nullptr) << "the testing window did not appear";
    student.Type(student.Field(testingWindow), L"8");
    student.Press(student.Button(testingWindow, L"Далее->"));
    student.Tick(student.Child(testingWindow, L"ListBox"), 1);
    student.Press(student.Button(testingWindow, L"Далее->"));
    student.Press(student.Button(testingWindow, L"Далее->"));  // the order as it stands
#endif

    const auto report = results / U8Path("Физика_Petrov.txt");
    const auto answersFile = results / U8Path("Физика_Petrov.json");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(fs::exists(report) && fs::exists(answersFile)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
#ifndef _WIN32
    student.Kill();
#endif
    ASSERT_TRUE(fs::exists(report)) << "the test did not end";
    const std::string text = cp1251::ToUtf8(testing::ReadBytes(report));
    EXPECT_NE(text.find("Количество вопросов = 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Вопрос № 1 = верно"), std::string::npos) << text;
    EXPECT_NE(text.find("Вопрос № 2 = верно"), std::string::npos) << text;
    // The answers, with the times of this computer's clock and its offset from UTC.
    std::string why;
    const auto record = ReadAttemptRecord(testing::ReadBytes(answersFile), why);
    ASSERT_TRUE(record) << why;
    ASSERT_EQ(record->questions.size(), 3u);
    EXPECT_EQ(record->questions[0].typed, "8");
    EXPECT_EQ(record->questions[1].ticked, (std::vector<int>{2}));
    EXPECT_EQ(record->questions[2].mode, AnswerMode::Ordering);
    const std::regex isoTime(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(record->started, isoTime)) << record->started;
    EXPECT_TRUE(std::regex_match(record->finished, isoTime)) << record->finished;
    EXPECT_LE(record->started, record->finished);
}

// A setting that does nothing says so on its own field: a time typed while
// "Ограничение времени" stays unset, two equal variants of a question.
TEST_F(StudioWindow, AFindingShowsOnItsField) {
    Press(frame, "+ Выбор");
    auto* form = frame->Form();
    Type(form->TextField(), "Сколько будет 2 + 2?");
    AddVariants(form, {"4", "4"});
    auto* time = dynamic_cast<wxTextCtrl*>(frame->Settings()->Control("Time"));
    Type(time, "20");
    frame->RefreshFindings();

    long timeRow = -1;
    for (std::size_t i = 0; i < frame->Findings().size(); ++i) {
        if (frame->Findings()[i].rule == "time-no-limit") timeRow = static_cast<long>(i);
    }
    ASSERT_GE(timeRow, 0);
    EXPECT_TRUE(time->GetToolTipText().StartsWith(U("без GeneralTime время не ограничено"))) << time->GetToolTipText();
    EXPECT_TRUE(form->ChoiceVariants()->GetToolTipText().Contains(U("ученик не отличит их"))) << form->ChoiceVariants()->GetToolTipText();
    EXPECT_EQ(form->TextField()->GetToolTipText(), "");
    frame->GoToFinding(timeRow);
    Flush();
    EXPECT_EQ(frame->Pages()->GetSelection(), 1);

    // With a limit chosen the time works, and its field says nothing more.
    Choose(dynamic_cast<wxChoice*>(frame->Settings()->Control("GeneralTime")), 1);
    frame->RefreshFindings();
    EXPECT_EQ(time->GetToolTipText(), "");
}

// When a trial's player ends, the editor offers the folder that its
// automatic saving went to, if anything was saved there.
TEST_F(StudioWindow, AfterATrialTheEditorOffersItsResultsFolder) {
    const fs::path results = dir.Path() / U8Path("Результаты пробы");
    frame->TrialEnded(results);
    EXPECT_TRUE(dialogs->questions.empty()) << "nothing was saved";
    fs::create_directories(results);
    dir.Write("Результаты пробы/Тест_Петров.txt", "report");
    dialogs->confirms.push_back(false);
    frame->TrialEnded(results);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_NE(dialogs->questions[0].find("не в папку класса"), std::string::npos) << dialogs->questions[0];
    EXPECT_NE(dialogs->questions[0].find(testing::Utf8(results)), std::string::npos) << dialogs->questions[0];
}

TEST_F(StudioWindow, AFindingLeadsToItsQuestionAndUndoTakesBackTheEdit) {
    Press(frame, "+ Выбор");
    Press(frame, "+ Ввод");
    auto* form = frame->Form();
    Type(form->TextField(), "Столица Франции?");
    Type(form->ExpectedField(), "Париж");
    frame->SelectQuestion(0);
    frame->RefreshFindings();
    // The choice question has no text and no variants: its findings lead to it.
    long row = -1;
    for (std::size_t i = 0; i < frame->Findings().size() && row < 0; ++i) {
        if (frame->Project().Document().QuestionOfLine(frame->Findings()[i].line) == 0) row = static_cast<long>(i);
    }
    ASSERT_GE(row, 0);
    frame->SelectQuestion(1);
    frame->GoToFinding(row);
    EXPECT_EQ(form->Question(), 0);
    EXPECT_EQ(frame->Pages()->GetSelection(), 0);

    frame->SelectQuestion(1);
    EXPECT_EQ(form->ExpectedField()->GetValue(), U("Париж"));
    frame->Undo();  // the typing of one field undoes as one step
    EXPECT_EQ(frame->Project().Document().QuestionValue(1, "KeyBoard"), "");
    frame->Redo();
    EXPECT_EQ(form->ExpectedField()->GetValue(), U("Париж"));
}

TEST_F(StudioWindow, AThemeIsRenamedOnTheThemesPageAndAClashIsRefused) {
    const fs::path file = dir.Write("themes.ini", "[Themes]\r\nMechanics=1\r\n[Q1]\r\nTheme=Mechanics\r\nKeyBoard=a\r\n[Q2]\r\nKeyBoard=b\r\n"
                              "[Q3]\r\nTheme=Optics\r\nKeyBoard=c\r\n");
    frame->OpenFile(file);
    frame->Pages()->SetSelection(2);
    auto* themes = frame->Themes();
    themes->List()->SelectRow(0);
    Flush();
    EXPECT_EQ(themes->NameField()->GetValue(), U("Mechanics"));

    themes->NameField()->SetValue(U("Статика"));
    Press(themes, "Переименовать");
    const auto& document = frame->Project().Document();
    const std::string statics = cp1251::FromUtf8("Статика");
    EXPECT_EQ(document.QuestionValue(0, "Theme"), statics);
    EXPECT_EQ(document.QuestionValue(1, "Theme"), std::nullopt);  // still inherits it
    ASSERT_EQ(document.Themes().size(), 2u);
    EXPECT_EQ(document.Themes()[0].name, statics);
    EXPECT_EQ(document.Themes()[0].questions, 2);
    EXPECT_EQ(document.Themes()[0].count, "1");
    EXPECT_EQ(frame->Form()->ThemeField()->GetValue(), U("Статика"));  // the form shows question 1
    EXPECT_TRUE(dialogs->errors.empty());

    // A name another theme has, in any letter case, is refused and changes nothing.
    const std::string before = document.Bytes();
    themes->NameField()->SetValue(U("optics"));
    Press(themes, "Переименовать");
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_NE(dialogs->errors[0].find("уже есть"), std::string::npos);
    themes->NameField()->SetValue("  ");
    Press(themes, "Переименовать");
    EXPECT_EQ(dialogs->errors.size(), 2u);
    EXPECT_EQ(document.Bytes(), before);

    frame->Undo();  // the rename was one step
    EXPECT_EQ(document.Themes()[0].name, "Mechanics");
    EXPECT_EQ(document.QuestionValue(0, "Theme"), "Mechanics");
}

// The right order of an ordering question is set with the mouse, and with
// Alt+Up/Down from the keyboard.
TEST_F(StudioWindow, TheRightOrderIsSetByDraggingAndByKeys) {
    Press(frame, "+ Порядок");
    auto* form = frame->Form();
    AddVariants(form, {"один", "два", "три"});
    const auto order = [&] {
        std::string texts;
        for (const auto& variant : frame->Project().Document().Question(0).variants) texts += variant.text + " ";
        return cp1251::ToUtf8(texts);
    };
    ASSERT_EQ(order(), "один два три ");
    frame->Raise();
    wxListBox* list = form->OrderVariants();
    ASSERT_TRUE(WaitFor([&] { return list->IsShownOnScreen(); }));

    // The middle of each row, found as the list finds rows.
    std::vector<wxPoint> rows;
    for (int y = 0; y < list->GetClientSize().y && rows.size() < 3; ++y) {
        if (list->HitTest(wxPoint(10, y)) == static_cast<int>(rows.size())) {
            int bottom = y;
            while (list->HitTest(wxPoint(10, bottom + 1)) == static_cast<int>(rows.size())) ++bottom;
            rows.push_back(list->ClientToScreen(wxPoint(20, (y + bottom) / 2)));
            y = bottom;
        }
    }
    ASSERT_EQ(rows.size(), 3u);

    wxUIActionSimulator mouse;
    const auto drag = [&] {
        mouse.MouseMove(rows[0]);
        Flush();
        mouse.MouseDown();
        Flush();
        for (int step = 1; step <= 8; ++step) {
            mouse.MouseMove(rows[0] + (rows[2] - rows[0]) * step / 8);
            Flush();
        }
        mouse.MouseUp();
    };
    // On a busy machine wine now and then loses a simulated drag whole (the
    // list never sees the button go down): a drag that moved nothing is
    // made again, at most twice.
    for (int tries = 0; tries < 3 && order() == "один два три "; ++tries) {
        drag();
        WaitFor([&] { return order() != "один два три "; });
    }
    ASSERT_TRUE(WaitFor([&] { return order() == "два три один "; })) << order();
    EXPECT_EQ(list->GetSelection(), 2);
    EXPECT_EQ(frame->Project().Document().QuestionValue(0, "Str"), cp1251::FromUtf8("два#три#один#"));

    list->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == list; }));
    wxUIActionSimulator keys;
    keys.Char(WXK_UP, wxMOD_ALT);
    ASSERT_TRUE(WaitFor([&] { return order() == "два один три "; })) << order();
    EXPECT_EQ(frame->Project().Document().QuestionCount(), 1);
    frame->Undo();
    EXPECT_EQ(order(), "два три один ");
}

// A sound is played in the form; a file that cannot be played says so there.
TEST_F(StudioWindow, TheQuestionsSoundPlaysInTheForm) {
    dialogs->files.push_back(dir.Path() / "sound.ini");
    ASSERT_TRUE(frame->SaveAs());
    Press(frame, "+ Ввод");
    auto* form = frame->Form();
    const auto sound = dir.Write("source.wav", testing::SilentWav(300));
    dialogs->files.push_back(sound);
    Press(form, "Выбрать файл…");
    ASSERT_EQ(form->MediaField()->GetValue(), "source.wav");

    studio::MediaPreview& preview = form->Preview();
    ASSERT_TRUE(preview.Button()->IsShown());
    EXPECT_EQ(preview.Button()->GetLabel(), U("▶ Прослушать"));
    Press(form, "▶ Прослушать");
    EXPECT_EQ(preview.Button()->GetLabel(), U("■ Остановить"));
#ifndef _WIN32
    // Under wine the DirectShow backend tells neither of playing nor of the
    // end, so this part is checked with GStreamer only.
    EXPECT_TRUE(WaitFor([&] { return preview.Played(); }));
    // A short sound ends by itself and the button offers it again.
    EXPECT_TRUE(WaitFor([&] { return preview.Button()->GetLabel() == U("▶ Прослушать"); }));
#endif

    // Not a sound at all, though named like one.
    dir.Write("broken.wav", "not a sound");
    Type(form->MediaField(), "broken.wav");
    Press(form, "▶ Прослушать");
    EXPECT_TRUE(WaitFor([&] { return preview.Status()->GetLabel().Contains(U("не удаётся воспроизвести")); }, 15000));
    EXPECT_FALSE(preview.Played());

    Type(form->MediaField(), "picture.png");  // not offered for a picture
    EXPECT_FALSE(preview.Button()->IsShown());
}

TEST_F(StudioWindow, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
    Press(frame, "+ Ввод");
    EXPECT_TRUE(frame->GetTitle().StartsWith(U("Новый тест*")));
    dialogs->unsaved.push_back(testing::FakeStudioDialogs::Unsaved::Cancel);
    frame->NewTest();
    EXPECT_EQ(frame->Project().Document().QuestionCount(), 1);  // cancelled: nothing lost

    const fs::path file = dir.Path() / "saved.ini";
    dialogs->unsaved.push_back(testing::FakeStudioDialogs::Unsaved::Save);
    dialogs->files.push_back(file);  // a new test is saved under a name first
    frame->NewTest();
    EXPECT_EQ(frame->Project().Document().QuestionCount(), 0);
    EXPECT_NE(testing::ReadBytes(file).find("TypeOtvet=1"), std::string::npos);
}

// "Открыть собранный тест" on a crafted test: nothing written, one message
// with every cause, and the names in it shown as they are, not as they
// would like to read.
TEST_F(StudioWindow, ACraftedTestIsRefusedWithOneMessageAndTouchesNothing) {
    const std::string rightToLeft = "\xE2\x80\xAE";
    const fs::path test = dir.Write("crafted" + rightToLeft + "exe.test",
                                    BuildPackagedFile("MZ", {DefinitionEntry("T.qz", "[Q]\r\n"),
                                                             {".bashrc", "echo owned"},
                                                             {"NUL.png", "x"}}));
    dir.Write(".bashrc", "the teacher's own");
    dialogs->files = {test, dir.Path()};
    const int open = frame->GetMenuBar()->FindMenuItem(U("Файл"), U("Открыть собранный тест…"));
    ASSERT_NE(open, wxNOT_FOUND);
    wxCommandEvent event(wxEVT_MENU, open);
    frame->ProcessWindowEvent(event);

    ASSERT_EQ(dialogs->errors.size(), 1u);
    const std::string& message = dialogs->errors[0];
    EXPECT_NE(message.find("crafted\\u202eexe.test: тест не распакован"), std::string::npos) << message;
    EXPECT_NE(message.find("\".bashrc\" (элемент 1): скрытое имя"), std::string::npos) << message;
    EXPECT_NE(message.find("\"NUL.png\" (элемент 2): имя устройства Windows"), std::string::npos) << message;
    EXPECT_EQ(message.find(rightToLeft), std::string::npos);
    EXPECT_EQ(testing::ReadBytes(dir.Path() / ".bashrc"), "the teacher's own");
    EXPECT_FALSE(fs::exists(dir.Path() / "T"));
    EXPECT_TRUE(frame->Project().File().empty());
}

// A medium chosen before the test was first saved: the editor asks where
// to save the test, then copies the medium beside it.
TEST_F(StudioWindow, AMediumChosenBeforeTheFirstSaveAsksWhereToSaveTheTest) {
    fs::create_directories(dir.Path() / "source");
    const auto picture = dir.Write("source/рычаг.png", testing::EncodedPicture(wxBITMAP_TYPE_PNG, 40, 30));
    Press(frame, "+ Ввод");
    auto* form = frame->Form();
    const fs::path definition = dir.Path() / U8Path("Рычаги.ini");
    dialogs->files = {definition, picture};
    Press(form, "Выбрать файл…");
    ASSERT_EQ(dialogs->titles.size(), 2u);
    EXPECT_NE(dialogs->titles[0].find("Сначала сохраните тест"), std::string::npos) << dialogs->titles[0];
    EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front();
    EXPECT_EQ(form->MediaField()->GetValue(), U("рычаг.png"));
    EXPECT_TRUE(fs::exists(dir.Path() / U8Path("рычаг.png")));
    EXPECT_EQ(frame->Project().File(), definition);
    EXPECT_TRUE(frame->GetTitle().StartsWith(U("Рычаги")));
}

// A file that cannot be opened is said so, in Russian, and what was open
// stays as it was.
TEST_F(StudioWindow, AFileThatCannotBeOpenedIsSaidSoAndWhatWasOpenStays) {
    Press(frame, "+ Ввод");
    Type(frame->Form()->TextField(), "Первый вопрос");
    const wxString title = frame->GetTitle();
    frame->OpenFileOrSayWhy(dir.Path() / U8Path("Нет такого.ini"));
    frame->OpenFileOrSayWhy(dir.Write("letter.ini", "Дорогие коллеги!\nТест в пятницу.\n"));
    ASSERT_EQ(dialogs->errors.size(), 2u);
    for (const auto& error : dialogs->errors) EXPECT_TRUE(cp1251::IsValidUtf8(error)) << error;
    EXPECT_NE(dialogs->errors[0].find("Нет такого.ini: файл не найден"), std::string::npos) << dialogs->errors[0];
    EXPECT_NE(dialogs->errors[1].find("это не определение теста"), std::string::npos) << dialogs->errors[1];
    EXPECT_EQ(frame->GetTitle(), title);
    EXPECT_EQ(frame->Form()->TextField()->GetValue(), U("Первый вопрос"));
    EXPECT_EQ(frame->Project().Document().QuestionCount(), 1);
}

// The question list, the themes and the form show the document as it is
// after every edit, wherever it was made.
TEST_F(StudioWindow, EveryViewShowsTheDocumentAfterEveryEdit) {
    Press(frame, "+ Ввод");
    auto* form = frame->Form();
    Type(form->TextField(), "Столица Франции?");
    form->ThemeField()->SetValue(U("География"));
    Flush();
    VirtualList* themes = frame->Themes()->List();
    ASSERT_EQ(themes->GetItemCount(), 1);
    EXPECT_EQ(themes->GetItemText(0, 0), U("География"));
    EXPECT_EQ(themes->GetItemText(0, 1), "1");
    VirtualList* questions = frame->QuestionList();
    EXPECT_EQ(questions->GetItemText(0, 1), U("Столица Франции?"));
    EXPECT_EQ(questions->GetItemText(0, 3), U("География"));

    // Renamed on the themes page: the form and the list follow.
    frame->Pages()->SetSelection(2);
    themes->SelectRow(0);
    Flush();
    frame->Themes()->NameField()->SetValue(U("Страны"));
    Press(frame->Themes(), "Переименовать");
    EXPECT_EQ(form->ThemeField()->GetValue(), U("Страны"));
    EXPECT_EQ(questions->GetItemText(0, 3), U("Страны"));

    // Undone: every view shows the theme before.
    frame->Undo();
    EXPECT_EQ(themes->GetItemText(0, 0), U("География"));
    EXPECT_EQ(form->ThemeField()->GetValue(), U("География"));
    frame->Undo();
    EXPECT_EQ(form->ThemeField()->GetValue(), U(""));
    EXPECT_NE(themes->GetItemText(0, 0), U("География"));
}

// No trailing blanks reach the file from typing; a "#" in the text is
// pointed out with what the student will see.
TEST_F(StudioWindow, TypingKeepsTheFileCleanAndAHashIsPointedOut) {
    const fs::path file = dir.Path() / "clean.ini";
    dialogs->files.push_back(file);
    ASSERT_TRUE(frame->SaveAs());
    Press(frame, "+ Ввод");
    auto* form = frame->Form();
    Type(form->TextField(), "Сколько ");
    Type(form->ExpectedField(), "8 ");
    Type(form->PointsField(), " 2");
    EXPECT_FALSE(form->HashNote()->IsShown());
    Type(form->TextField(), "Сколько ног#у паука? ");
    EXPECT_TRUE(form->HashNote()->IsShown());
    EXPECT_NE(form->HashNote()->GetLabel().Find(U("Сколько ног\nу паука?")), wxNOT_FOUND) << form->HashNote()->GetLabel();
    EXPECT_EQ(form->TextField()->GetValue(), U("Сколько ног#у паука? "));  // the field keeps what is typed
    ASSERT_TRUE(frame->Save());
    const std::string saved = cp1251::ToUtf8(testing::ReadBytes(file));
    EXPECT_NE(saved.find("Vopros=Сколько ног#у паука?\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("KeyBoard=8\r\nBall=2\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(" \r\n"), std::string::npos) << saved;
}

// Findings name the question by its number and the field by its label; the
// file's line and key are in the details and in the tooltip.
TEST_F(StudioWindow, FindingsSpeakOfQuestionsAndFields) {
    frame->OpenFile(dir.Write("f.ini", "[Questions]\r\n[Вопрос1]\r\nTypeOtvet=1\r\nVopros=a\r\nKeyBoard=b\r\nBall=1\r\n"
                                       "[Вопрос4]\r\nTypeOtvet=1\r\nVopros=c\r\nKeyBoard=d\r\nBall=x\r\n"));
    frame->RefreshFindings();
    long row = -1;
    for (std::size_t i = 0; i < frame->Findings().size(); ++i) {
        if (frame->Findings()[i].rule == "ball-invalid") row = static_cast<long>(i);
    }
    ASSERT_GE(row, 0);
    VirtualList* list = frame->FindingsList();
    EXPECT_EQ(list->GetItemText(row, 0), U("ошибка"));
    EXPECT_EQ(list->GetItemText(row, 1), U("Вопрос 2, поле «Баллы»"));
    EXPECT_EQ(list->GetItemText(row, 2).Find("Ball"), wxNOT_FOUND) << list->GetItemText(row, 2);
    EXPECT_EQ(list->GetItemText(row, 3), U("строка 11, [Вопрос4] Ball"));
    const std::string tip = frame->FindingTip(row);
    EXPECT_NE(tip.find("никогда не засчитывается"), std::string::npos) << tip;
    EXPECT_NE(tip.find("строка 11"), std::string::npos) << tip;
    frame->GoToFinding(row);
    EXPECT_EQ(frame->Form()->Question(), 1);
}

// The list shows each question's text and finds questions by it; its
// commands work from the keyboard there, and Enter never adds a question.
TEST_F(StudioWindow, TheListShowsTextFiltersAndTakesItsKeys) {
    frame->OpenFile(dir.Write("list.ini", "[Questions]\r\n[1]\r\nTypeOtvet=1\r\nVopros=Столица Франции?\r\nKeyBoard=Париж\r\n"
                                          "[2]\r\nTypeOtvet=1\r\nVopros=Столица Италии?\r\nKeyBoard=Рим\r\n"
                                          "[3]\r\nTypeOtvet=1\r\nVopros=Сколько ног у паука?\r\nKeyBoard=8\r\n"));
    VirtualList* list = frame->QuestionList();
    EXPECT_EQ(list->GetItemText(2, 1), U("Сколько ног у паука?"));
    frame->QuestionSearch()->SetValue(U("столица"));
    Flush();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(frame->QuestionOfRow(1), 1);
    frame->QuestionSearch()->SetValue(U("ИТАЛ"));
    Flush();
    ASSERT_EQ(list->GetItemCount(), 2);  // the question on the form stays in sight
    frame->SelectQuestion(1);
    frame->QuestionSearch()->SetValue(U("итал"));
    Flush();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(frame->QuestionOfRow(0), 1);
    frame->QuestionSearch()->SetValue("");
    Flush();
    ASSERT_EQ(list->GetItemCount(), 3);

    frame->Raise();
    list->SetFocus();
    const auto listHasFocus = [&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus == list || (focus != nullptr && focus->GetParent() == list);
    };
    ASSERT_TRUE(WaitFor(listHasFocus));
    auto& document = frame->Project().Document();
    wxUIActionSimulator keys;
    keys.Char('2', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return document.QuestionCount() == 4; }));
    list->SetFocus();
    ASSERT_TRUE(WaitFor(listHasFocus));
    dialogs->confirms = {false, true};
    keys.Char(WXK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return dialogs->questions.size() == 1; }));
    EXPECT_EQ(document.QuestionCount(), 4);  // not confirmed
    keys.Char(WXK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return document.QuestionCount() == 3; }));

    const auto bank = dir.Write("bank.txt", "Какая планета ближе всех к Солнцу?\nA. Меркурий\nB. Венера\nANSWER: A\n\n"
                                            "Какая планета больше всех?\nA. Юпитер\nB. Марс\nANSWER: A\n");
    dialogs->unsaved.push_back(testing::FakeStudioDialogs::Unsaved::Discard);
    dialogs->files = {bank, dir.Path() / "bank.ini"};
    keys.Char('I', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return frame->Project().File() == dir.Path() / "bank.ini"; }));
    ASSERT_EQ(frame->Project().Document().QuestionCount(), 2);
    keys.Char(WXK_RETURN);
    Flush();
    EXPECT_EQ(frame->Project().Document().QuestionCount(), 2);
}

// The definition's name is the test's name for the students: a test never
// saved is named before it is built.
TEST_F(StudioWindow, ATestNeverSavedIsNamedBeforeItIsBuilt) {
    Press(frame, "+ Ввод");
    Type(frame->Form()->TextField(), "Формула воды?");
    Type(frame->Form()->ExpectedField(), "H2O");
    Type(frame->Form()->PointsField(), "1");
    const fs::path test = dir.Path() / U8Path("Химия");
    dialogs->files = {dir.Path() / U8Path("Химия.ini"), test};
    frame->BuildTest();
    ASSERT_EQ(dialogs->titles.size(), 2u);
    EXPECT_NE(dialogs->titles[0].find("название"), std::string::npos) << dialogs->titles[0];
    PackageArchive package;
    package.LoadFromFile(test);
    ASSERT_GE(package.Count(), 1);
    EXPECT_EQ(cp1251::ToUtf8(package.Items(0).Name), "Химия.qz");
}

// The window opens as large and where it was left, with its panes as the
// teacher set them.
TEST_F(StudioWindow, TheWindowAndItsPanesAreRememberedBetweenRuns) {
    StudioFrame::Options options;
    options.settingsFile = dir.Path() / "settings.ini";
    auto* first = new StudioFrame(options, std::make_unique<testing::FakeStudioDialogs>());
    first->Show();
    Flush();
    first->SetSize(wxRect(60, 50, 900, 640));
    Flush();
    first->FindingsSplitter()->SetSashPosition(first->FindingsSplitter()->GetSize().y - 220);
    Flush();
    const int findings = first->FindingsSplitter()->GetSize().y - first->FindingsSplitter()->GetSashPosition();
    first->Close();
    Flush();

    auto* second = new StudioFrame(options, std::make_unique<testing::FakeStudioDialogs>());
    second->Show();
    Flush();
    EXPECT_EQ(second->GetSize(), wxSize(900, 640));
    EXPECT_EQ(second->FindingsSplitter()->GetSize().y - second->FindingsSplitter()->GetSashPosition(), findings);
    second->Close();
    Flush();
}

// "Файл → Экспорт" writes the questions as quizora-pack export does; the
// example is copied where the teacher says and opened there; the guide's
// absence is said in Russian.
TEST_F(StudioWindow, ExportExampleAndGuide) {
    frame->OpenFile(dir.Write("bank.ini", "[Questions]\r\n[1]\r\nTypeOtvet=1\r\nVopros=Столица Франции?\r\nKeyBoard=Париж\r\nBall=1\r\n"
                                          "[2]\r\nTypeOtvet=2\r\nVopros=По порядку\r\nNumberOtvet=2\r\n1=a\r\n2=b\r\nStr=a#b#\r\nBall=1\r\n"));
    const fs::path gift = dir.Path() / "bank.gift";
    dialogs->files.push_back(gift);
    frame->ExportBank();
    const std::string written = testing::ReadBytes(gift);
    EXPECT_NE(written.find("Столица Франции?"), std::string::npos) << written;
    EXPECT_NE(written.find("Париж"), std::string::npos) << written;
    ASSERT_EQ(dialogs->infos.size(), 1u);
    EXPECT_NE(dialogs->infos[0].find("Не всё удалось перенести"), std::string::npos) << dialogs->infos[0];  // GIFT has no ordering

    frame->ShowGuide();  // none given to this window
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0], "Руководство учителя не установлено вместе с редактором.");
}

TEST_F(StudioWindow, TheExampleIsCopiedAndOpened) {
    frame->Close();
    Flush();
    auto fake = std::make_unique<testing::FakeStudioDialogs>();
    dialogs = fake.get();
    StudioFrame::Options options;
    options.rememberBetweenRuns = false;
    options.example = dir.Path() / "installed";
    fs::create_directories(options.example);
    dir.Write("installed/Пример.ini", "[Questions]\r\n[1]\r\nTypeOtvet=1\r\nVopros=?\r\nKeyBoard=a\r\nBall=1\r\nMedia=p.png\r\n");
    dir.Write("installed/p.png", testing::EncodedPicture(wxBITMAP_TYPE_PNG, 10, 10));
    frame = new StudioFrame(options, std::move(fake));
    frame->Show();
    Flush();
    fs::create_directories(dir.Path() / "mine");
    dialogs->files.push_back(dir.Path() / "mine");
    frame->OpenExample();
    EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front();
    EXPECT_EQ(frame->Project().File(), dir.Path() / "mine" / U8Path("Пример.ini"));
    EXPECT_TRUE(fs::exists(dir.Path() / "mine" / "p.png"));
    EXPECT_EQ(frame->Project().Document().QuestionCount(), 1);
}

}  // namespace
}  // namespace quizora

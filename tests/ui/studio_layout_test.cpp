// The editor on a laptop's screen (1366 × 768): every page, and the form of
// each answer mode, at the window's default size, with the desktop's font
// as it is and 25 % larger. Nothing may end beyond
// the right edge of what is in sight; forms taller than the window scroll.
// Pictures of every page are kept for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/srchctrl.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "attempt_files.h"
#include "encoded_picture.h"
#include "layout_check.h"
#include "question_form.h"
#include "results_page.h"
#include "studio_fake_dialogs.h"
#include "settings_page.h"
#include "studio_frame.h"
#include "temp_dir.h"
#include "virtual_list.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;
using studio::StudioFrame;

void Settle() {
    wxStopWatch clock;
    while (clock.Time() < 300) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// The screen rectangle of `window` that is in sight: its client area cut
// by every parent's. Inside a scrolled window only the part below the
// visible area may lie outside it (the teacher scrolls down to it).
struct Sight {
    wxRect rect;
    bool scrollsDown = false;
};

Sight SightOf(wxWindow* window) {
    Sight sight;
    sight.rect = wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    // Left and right, top and bottom are cut apart: a part scrolled out of
    // sight below still has its left and right edges.
    int left = sight.rect.GetLeft(), right = sight.rect.GetRight();
    int top = sight.rect.GetTop(), bottom = sight.rect.GetBottom();
    for (wxWindow* parent = window->GetParent(); parent != nullptr && !parent->IsTopLevel(); parent = parent->GetParent()) {
        const wxRect client(parent->ClientToScreen(wxPoint(0, 0)), parent->GetClientSize());
        left = std::max(left, client.GetLeft());
        right = std::min(right, client.GetRight());
        top = std::max(top, client.GetTop());
        bottom = std::min(bottom, client.GetBottom());
    }
    sight.rect = wxRect(wxPoint(left, top), wxPoint(right, bottom));
    for (wxWindow* w = window; w != nullptr && !w->IsTopLevel(); w = w->GetParent()) {
        if (dynamic_cast<wxScrolledWindow*>(w) != nullptr) sight.scrollsDown = true;
    }
    return sight;
}

std::string Describe(const wxWindow& window) {
    std::string text = wxString(window.GetClassInfo()->GetClassName()).utf8_string();
    const wxString label = window.GetLabel().empty() ? window.GetName() : window.GetLabel();
    if (!label.empty()) text += " \"" + label.utf8_string() + "\"";
    return text;
}

// Every control shown on screen lies in sight of its parent.
void CollectProblems(wxWindow* parent, std::vector<std::string>& problems) {
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen()) continue;
        const Sight sight = SightOf(parent);
        const wxRect rect(child->GetScreenPosition(), child->GetSize());
        const bool right = rect.GetRight() > sight.rect.GetRight();
        const bool left = rect.GetLeft() < sight.rect.GetLeft() && !sight.scrollsDown;
        const bool below = !sight.scrollsDown && rect.GetBottom() > sight.rect.GetBottom();
        if (right || left || below)
            problems.push_back(Describe(*child) + " at " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                               std::to_string(rect.width) + "x" + std::to_string(rect.height) + " leaves the sight " +
                               std::to_string(sight.rect.x) + "," + std::to_string(sight.rect.y) + " " +
                               std::to_string(sight.rect.width) + "x" + std::to_string(sight.rect.height) + " of " +
                               Describe(*parent));
        // Lists, search fields and pickers lay out their own insides.
        if (dynamic_cast<wxListCtrl*>(child) || dynamic_cast<wxSearchCtrl*>(child)) continue;
        CollectProblems(child, problems);
    }
}

class StudioLayout : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<testing::FakeStudioDialogs>();
        dialogs = fake.get();
        StudioFrame::Options options;
        options.rememberBetweenRuns = false;
        frame = new StudioFrame(options, std::move(fake));
        // The default size as it comes out on a 1366 × 768 screen.
        wxSize size = frame->GetSize();
        size.DecTo(wxSize(1366, 768));
        frame->SetSize(size);
        frame->Show();
        Settle();
    }
    void TearDown() override {
        if (frame->Project().Document().Modified()) dialogs->unsaved.push_back(testing::FakeStudioDialogs::Unsaved::Discard);
        frame->Close();
        Settle();
    }

    // Under a larger desktop font (GDK_DPI_SCALE=1.25, as the test command
    // runs it once more) the pictures are kept apart.
    void Check(std::string name) {
        if (const char* scale = std::getenv("GDK_DPI_SCALE"); scale != nullptr && *scale != 0)
            name += std::string("-font-") + scale;
        frame->Layout();
        Settle();
        std::vector<std::string> problems;
        CollectProblems(frame, problems);
        EXPECT_TRUE(problems.empty()) << name << testing::LayoutCheck::Joined(problems);
        testing::SaveScreenshot(*frame, name);
    }

    // The results page with a class's attempts at the open test, one file
    // of another test, a damaged file, and long names.
    void ShowClassResults(const std::string& test) {
        const fs::path folder = dir.Path() / "class";
        fs::create_directories(folder);
        const char* students[] = {"Иванова Александра Владимировна", "Петров Пётр", "Сидоров Николай Константинович",
                                  "Кузнецова Мария", "Смирнов Алексей"};
        for (int i = 0; i < 5; ++i) {
            AttemptRecord record = testing::SampleAttempt(test, students[i], {1, i % 2, i % 3 == 0 ? 1 : 0}, 20 + i);
            record.questions[0].section = "1", record.questions[1].section = "2", record.questions[2].section = "3";
            testing::SaveAttemptFile(folder, std::string(students[i]) + ".json", record);
        }
        testing::SaveAttemptFile(folder, "Другой класс.json", testing::SampleAttempt("Химия", "Ученик", {1}));
        dir.Write("class/Повреждённый файл ответов ученика из соседнего класса.json", "{");
        auto* page = frame->Results();
        page->WatchFolder(folder);
        frame->Pages()->SetSelection(frame->Pages()->FindPage(page));
        wxStopWatch clock;
        while ((page->AttemptList()->GetItemCount() < 5 || page->WarningList()->GetItemCount() < 2) && clock.Time() < 10000) {
            wxTheApp->Yield(true);
            wxMilliSleep(10);
        }
        EXPECT_EQ(page->AttemptList()->GetItemCount(), 5);
        EXPECT_EQ(page->WarningList()->GetItemCount(), 2);
    }

    testing::TempDir dir;
    testing::FakeStudioDialogs* dialogs = nullptr;
    StudioFrame* frame = nullptr;
};

TEST_F(StudioLayout, EveryPageFitsALaptopScreen) {
    EXPECT_LE(frame->GetSize().y, 768);
    dir.Write("picture.png", testing::EncodedPicture(wxBITMAP_TYPE_PNG, 300, 200));
    frame->OpenFile(dir.Write("Планеты.ini",
                              "[Questions]\r\nGeneralTime=da\r\nTime=10\r\n[Version]\r\nVersion=3\r\n"
                              "[1]\r\nTypeOtvet=0\r\nVopros=Какая планета ближе всех к Солнцу?#Выберите один вариант.\r\n"
                              "NumberOtvet=4\r\n1=Меркурий\r\n2=Венера\r\n3=Земля\r\n4=Марс\r\nTrueOtvet=1\r\nBall=1\r\n"
                              "Theme=Планеты земной группы\r\nMedia=picture.png\r\n"
                              "[2]\r\nTypeOtvet=1\r\nVopros=Как называется самая большая планета?\r\nKeyBoard=Юпитер\r\nBall=1\r\n"
                              "[3]\r\nTypeOtvet=2\r\nVopros=Расположите планеты в порядке удаления от Солнца.\r\n"
                              "NumberOtvet=4\r\n1=Меркурий\r\n2=Венера\r\n3=Земля\r\n4=Марс\r\n"
                              "Str=Меркурий#Венера#Земля#Марс#\r\nBall=2\r\nBall=x\r\n"));
    const char* modes[] = {"studio-questions-choice", "studio-questions-typed", "studio-questions-ordering"};
    for (int question = 0; question < 3; ++question) {
        frame->SelectQuestion(question);
        Check(modes[question]);
    }
    frame->Pages()->SetSelection(1);
    Check("studio-settings");
    // Further down, the results: the check box of the attempt file among them.
    auto* settings = frame->Settings();
    int unit = 1;
    settings->GetScrollPixelsPerUnit(nullptr, &unit);
    const int below = settings->Control("Answers")->GetScreenPosition().y - settings->GetScreenPosition().y;
    settings->Scroll(0, settings->GetViewStart().y + (below - settings->GetClientSize().y / 2) / std::max(unit, 1));
    Check("studio-settings-results");
    frame->Pages()->SetSelection(2);
    Check("studio-themes");
    ShowClassResults("Планеты");
    Check("studio-results");
}

// The pictures of the teacher's guide ("Первый тест в редакторе"): a small
// test as a teacher begins it, one question still without its answer. They
// are taken at the desktop's own font only; under a window manager the
// later run, with its title bars, replaces the bare one.
TEST_F(StudioLayout, GuidePictures) {
    frame->OpenFile(dir.Write("Астрономия.ini",
                              "[Questions]\r\nNazad=yes\r\nGeneralTime=da\r\nTime=15\r\n[Version]\r\nVersion=3\r\n"
                              "[1]\r\nTypeOtvet=0\r\nVopros=Какая планета ближе всех к Солнцу?\r\n"
                              "NumberOtvet=4\r\n1=Меркурий\r\n2=Венера\r\n3=Земля\r\n4=Марс\r\nTrueOtvet=1\r\nBall=1\r\n"
                              "Theme=Планеты\r\n"
                              "[2]\r\nTypeOtvet=2\r\nVopros=Расположите планеты в порядке удаления от Солнца.\r\n"
                              "NumberOtvet=4\r\n1=Меркурий\r\n2=Венера\r\n3=Земля\r\n4=Марс\r\n"
                              "Str=Меркурий#Венера#Земля#Марс#\r\nBall=2\r\nTheme=Планеты\r\n"
                              "[3]\r\nTypeOtvet=1\r\nVopros=Как называется самая большая планета?\r\nBall=1\r\n"
                              "Theme=Планеты\r\n"));
    ASSERT_FALSE(frame->Findings().empty()) << "the third question has no answer yet";
    const char* scale = std::getenv("GDK_DPI_SCALE");
    const bool keep = scale == nullptr || *scale == 0;
    const auto take = [&](const std::string& name) {
        frame->Layout();
        Settle();
        if (keep) testing::SaveScreenshotIn(*frame, QUIZORA_GUIDE_PICTURES, name);
    };
    frame->SelectQuestion(0);
    take("studio-question");
    frame->Pages()->SetSelection(1);
    take("studio-settings");
    frame->Pages()->SetSelection(0);
    frame->FindingsList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    frame->GoToFinding(0);
    take("studio-finding");
    ShowClassResults("Астрономия");
    take("studio-results");
}

}  // namespace
}  // namespace quizora

// The editor's results page during a lesson: attempts saved into the
// class's folder after it was chosen show up, a half-written file does not,
// a damaged one is named, and a question of the item table opens in the
// editor at a double click.
#include <gtest/gtest.h>

#include <functional>

#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "attempt_files.h"
#include "event_wait.h"
#include "layout_check.h"
#include "question_form.h"
#include "results_page.h"
#include "studio_fake_dialogs.h"
#include "studio_frame.h"
#include "temp_dir.h"
#include "virtual_list.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;
using studio::StudioFrame;
using testing::SampleAttempt;
using testing::SaveAttemptFile;

// Long enough for two of the page's looks at the folder, which polls every
// two seconds where no change notice comes.
constexpr long FolderLooks = 10000;

bool WaitFor(const std::function<bool()>& done, long milliseconds = FolderLooks) {
    return testing::WaitFor(done, milliseconds);
}

std::string Cell(studio::VirtualList* list, long row, long column) {
    return list->GetItemText(row, static_cast<int>(column)).utf8_string();
}

std::string Rows(studio::VirtualList* list) {
    std::string text;
    for (long row = 0; row < list->GetItemCount(); ++row) text += Cell(list, row, 0) + "\n";
    return text;
}

// The screen point in the middle of a row, found as the list finds rows.
std::optional<wxPoint> RowMiddle(studio::VirtualList* list, long row) {
    const int x = list->GetClientSize().x / 4;
    for (int y = 0; y < list->GetClientSize().y; ++y) {
        if (list->RowAt(wxPoint(x, y)) != row) continue;
        int bottom = y;
        while (list->RowAt(wxPoint(x, bottom + 1)) == row) ++bottom;
        return list->ClientToScreen(wxPoint(x, (y + bottom) / 2));
    }
    return std::nullopt;
}

class StudioResults : public ::testing::Test {
protected:
    void SetUp() override {
        auto fake = std::make_unique<testing::FakeStudioDialogs>();
        dialogs = fake.get();
        StudioFrame::Options options;
        options.rememberBetweenRuns = false;
        frame = new StudioFrame(options, std::move(fake));
        frame->Show();
        frame->OpenFile(dir.Write("Химия.ini",
                                  "[Questions]\r\n"
                                  "[Вопрос1]\r\nTypeOtvet=1\r\nVopros=Формула воды?\r\nKeyBoard=H2O\r\nBall=1\r\n"
                                  "[Вопрос2]\r\nTypeOtvet=1\r\nVopros=Символ золота?\r\nKeyBoard=Au\r\nBall=1\r\n"
                                  "[Вопрос3]\r\nTypeOtvet=1\r\nVopros=Символ железа?\r\nKeyBoard=Fe\r\nBall=1\r\n"));
        fs::create_directories(folder);
        WaitFor([] { return false; }, 200);
    }
    void TearDown() override {
        if (frame->Project().Document().Modified()) dialogs->unsaved.push_back(testing::FakeStudioDialogs::Unsaved::Discard);
        frame->Close();
        WaitFor([] { return false; }, 100);
    }

    testing::TempDir dir;
    fs::path folder = dir.Path() / testing::U8Path("9А");
    testing::FakeStudioDialogs* dialogs = nullptr;
    StudioFrame* frame = nullptr;
};

TEST_F(StudioResults, AttemptsArriveWhileTheFolderIsOpenAndAQuestionOpensAtADoubleClick) {
    auto* page = frame->Results();
    frame->Pages()->SetSelection(frame->Pages()->FindPage(page));
    SaveAttemptFile(folder, "Аня.json", SampleAttempt("Химия", "Аня", {1, 1, 1}, 10));
    dialogs->files.push_back(folder);
    page->ChooseFolder();
    ASSERT_TRUE(WaitFor([&] { return page->AttemptList()->GetItemCount() == 1; }));

    // During the lesson: two attempts, a save still under way, a damaged file.
    SaveAttemptFile(folder, "Борис.json", SampleAttempt("Химия", "Борис", {1, 0, 0}, 12));
    SaveAttemptFile(folder, "Вера.json", SampleAttempt("Химия", "Вера", {1, 1, 0}, 14));
    const std::string half = WriteAttemptRecord(SampleAttempt("Химия", "Глеб", {0, 0, 0}, 15));
    dir.Write("9А/.quizora-777.tmp", half.substr(0, half.size() / 2));
    dir.Write("9А/Дима.json", "{\"format\": \"quizora-attempt\", \"version\": 1, \"test\": \"Хим");
    ASSERT_TRUE(WaitFor([&] { return page->AttemptList()->GetItemCount() == 3 && page->WarningList()->GetItemCount() == 1; }))
        << Rows(page->AttemptList()) << Rows(page->WarningList());
    EXPECT_EQ(Rows(page->AttemptList()), "Вера, 9А\nБорис, 9А\nАня, 9А\n");
    EXPECT_EQ(Cell(page->AttemptList(), 0, 1), "10:14");
    EXPECT_EQ(Cell(page->AttemptList(), 0, 2), "2 из 3");
    EXPECT_EQ(Cell(page->AttemptList(), 0, 4), "3");
    EXPECT_EQ(Cell(page->AttemptList(), 1, 5), "нет");
    EXPECT_EQ(Cell(page->WarningList(), 0, 0), "«Дима.json»: файл повреждён: это не JSON");
    const std::string summary = page->SummaryText()->GetLabel().utf8_string();
    EXPECT_NE(summary.find("«Химия»: 3 попытки"), std::string::npos) << summary;
    EXPECT_NE(summary.find("«5» — 1"), std::string::npos) << summary;

    auto* items = page->ItemList();
    ASSERT_EQ(items->GetItemCount(), 3);
    EXPECT_EQ(Cell(items, 2, 0), "Вопрос3");
    EXPECT_EQ(Cell(items, 2, 1), "3");
    EXPECT_EQ(Cell(items, 2, 2), "3");
    EXPECT_EQ(Cell(items, 0, 3), "100");
    EXPECT_NE(Cell(items, 0, 5).find("почти все отвечают верно"), std::string::npos) << Cell(items, 0, 5);
    WaitFor([] { return false; }, 200);  // drawn
    testing::SaveScreenshot(*frame, "studio-results-live");

    // A double click on the third question's row opens it in the form.
    frame->Raise();
    ASSERT_TRUE(WaitFor([&] { return items->IsShownOnScreen(); }));
    const auto row = RowMiddle(items, 2);
    ASSERT_TRUE(row);
    wxUIActionSimulator mouse;
    mouse.MouseMove(*row);
    WaitFor([] { return false; }, 100);
    mouse.MouseDblClick();
    ASSERT_TRUE(WaitFor([&] { return frame->Pages()->GetSelection() == 0; }, 5000));
    EXPECT_EQ(frame->Form()->Question(), 2);
    EXPECT_EQ(frame->QuestionList()->Selected(), 2);

    // A question the open test lacks is said to be missing, not opened.
    frame->Project().Document().DeleteQuestion(2);
    page->OpenItem(2);
    ASSERT_EQ(dialogs->infos.size(), 1u);
    EXPECT_NE(dialogs->infos[0].find("нет вопроса «Вопрос3»"), std::string::npos) << dialogs->infos[0];
    EXPECT_EQ(Cell(items, 2, 1), "—");
}

// The folder is kept in the editor's settings: the next run shows it again.
TEST_F(StudioResults, TheFolderIsRememberedBetweenRuns) {
    SaveAttemptFile(folder, "Аня.json", SampleAttempt("Химия", "Аня", {1, 1, 1}));
    StudioFrame::Options options;
    options.settingsFile = dir.Path() / "settings.ini";
    for (int run = 0; run < 2; ++run) {
        auto fake = std::make_unique<testing::FakeStudioDialogs>();
        fake->files.push_back(folder);
        auto* answers = fake.get();
        auto* editor = new StudioFrame(options, std::move(fake));
        editor->Show();
        if (run == 0) editor->Results()->ChooseFolder();
        EXPECT_TRUE(WaitFor([&] { return editor->Results()->AttemptList()->GetItemCount() == 1; })) << run;
        ASSERT_NE(editor->Results()->View(), nullptr);
        EXPECT_EQ(editor->Results()->View()->folder, folder);
        answers->files.clear();
        editor->Close();
        WaitFor([] { return false; }, 100);
    }
}

}  // namespace
}  // namespace quizora

// The editor's results page without its window: which files of a class's
// folder are read and when, which test is shown, and the texts it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "attempt_files.h"
#include "class_view.h"
#include "results_folder.h"
#include "results_text.h"
#include "results_watcher.h"
#include "temp_dir.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;
using studio::ResultsFolder;
using studio::ViewClass;
using testing::SampleAttempt;
using testing::SaveAttemptFile;

std::string Warnings(const studio::ClassView& view) {
    std::string text;
    for (const auto& warning : view.warnings) text += warning + "\n";
    return text;
}

// A half-written file is never read: temporaries and other names are not
// looked at, and a file that does not parse counts as damaged only when a
// second look finds it unchanged; once rewritten it is read.
TEST(ResultsFolder, ReadsFinalNamesOnlyAndLooksTwiceAtAFileThatDoesNotParse) {
    testing::TempDir dir;
    SaveAttemptFile(dir.Path(), "Иванов Иван.json", SampleAttempt("Химия", "Иванов Иван", {1, 0, 1}));
    const std::string whole = WriteAttemptRecord(SampleAttempt("Химия", "Петров Пётр", {1, 1, 1}));
    dir.Write(".quizora-12345.tmp", whole.substr(0, whole.size() / 2));
    dir.Write("Иванов Иван.htm", "<html>отчёт</html>");
    dir.Write("Петров Пётр.json", whole.substr(0, whole.size() / 2));  // still being copied in place
    fs::create_directories(dir.Path() / "старое.json");

    ResultsFolder folder(dir.Path());
    EXPECT_TRUE(folder.Look());
    EXPECT_EQ(folder.Entries().size(), 2u);
    auto view = ViewClass(folder, "");
    ASSERT_EQ(view.attempts.size(), 1u);
    EXPECT_EQ(view.attempts[0].file, "Иванов Иван.json");
    EXPECT_TRUE(view.warnings.empty()) << Warnings(view);

    EXPECT_TRUE(folder.Look());  // the second look: the same half file is damaged
    view = ViewClass(folder, "");
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(view.warnings[0], "«Петров Пётр.json»: файл повреждён: это не JSON");
    EXPECT_FALSE(folder.Look()) << "nothing new";

    dir.Write("Петров Пётр.json", whole);  // the copy ended
    EXPECT_TRUE(folder.Look());
    view = ViewClass(folder, "");
    EXPECT_EQ(view.attempts.size(), 2u);
    EXPECT_TRUE(view.warnings.empty()) << Warnings(view);

    fs::remove(dir.Path() / testing::U8Path("Иванов Иван.json"));
    EXPECT_TRUE(folder.Look());
    EXPECT_EQ(ViewClass(folder, "").attempts.size(), 1u);
}

// The editor's test is shown when the folder holds it, else the test of
// most files; the rest are named, as are files of another format.
TEST(ResultsFolder, ShowsOneTestAndNamesEveryFileItLeavesOut) {
    testing::TempDir dir;
    SaveAttemptFile(dir.Path(), "a.json", SampleAttempt("Химия", "Аня", {1, 1, 1, 1}, 5));
    SaveAttemptFile(dir.Path(), "b.json", SampleAttempt("Химия", "Борис", {0, 0, 1, 0}, 9));
    SaveAttemptFile(dir.Path(), "c.json", SampleAttempt("Физика", "Вера", {1, 0}, 7));
    dir.Write("d.json", R"({"format": "other-program", "version": 1})");
    dir.Write("e.json", R"({"format": "quizora-attempt", "version": 2})");
    ResultsFolder folder(dir.Path());
    folder.Look();
    folder.Look();

    auto view = ViewClass(folder, "");
    EXPECT_EQ(view.test, "Химия");
    ASSERT_EQ(view.attempts.size(), 2u);
    EXPECT_EQ(view.attempts[0].file, "b.json") << "the latest finished first";
    EXPECT_EQ(view.passed, 1);
    EXPECT_EQ(view.failed, 1);
    EXPECT_EQ(view.statistics.items.size(), 4u);
    ASSERT_EQ(view.warnings.size(), 3u) << Warnings(view);
    EXPECT_EQ(view.warnings[0], "«c.json»: ответы другого теста («Физика»)");
    EXPECT_NE(view.warnings[1].find("«d.json»: это не файл ответов"), std::string::npos) << view.warnings[1];
    EXPECT_NE(view.warnings[2].find("«e.json»: файл ответов другой версии"), std::string::npos) << view.warnings[2];

    view = ViewClass(folder, "Физика");
    EXPECT_EQ(view.test, "Физика");
    EXPECT_EQ(view.attempts.size(), 1u);
    EXPECT_EQ(view.warnings.size(), 4u);
    EXPECT_EQ(ViewClass(folder, "Биология").test, "Химия") << "a test the folder does not hold is not shown";
}

// A folder that goes away (a network folder dropped) keeps what was read,
// and says so.
TEST(ResultsFolder, AFolderThatGoesAwayKeepsWhatWasRead) {
    testing::TempDir dir;
    const fs::path class9 = dir.Path() / "9А";
    fs::create_directories(class9);
    SaveAttemptFile(class9, "a.json", SampleAttempt("Химия", "Аня", {1}));
    ResultsFolder folder(class9);
    folder.Look();
    fs::rename(class9, dir.Path() / "9Б");
    EXPECT_TRUE(folder.Look());
    const auto view = ViewClass(folder, "");
    EXPECT_EQ(view.attempts.size(), 1u);
    ASSERT_EQ(view.warnings.size(), 1u);
    EXPECT_NE(view.warnings[0].find("не удаётся прочитать папку"), std::string::npos) << view.warnings[0];
    EXPECT_FALSE(folder.Look()) << "the same problem is no news";
}

// The watcher's thread hands over a new picture as files arrive, from its
// polling alone (no change notices are given here).
TEST(ResultsWatcher, PublishesTheAttemptsAsTheyArrive) {
    testing::TempDir dir;
    std::mutex mutex;
    std::condition_variable published;
    std::shared_ptr<const studio::ClassView> latest;
    int pictures = 0;
    studio::ResultsWatcher watcher(
        [&](std::shared_ptr<const studio::ClassView> view) {
            std::lock_guard lock(mutex);
            latest = std::move(view);
            ++pictures;
            published.notify_all();
        },
        {.pollEvery = std::chrono::milliseconds(50), .gap = std::chrono::milliseconds(10)});
    const auto waitFor = [&](std::size_t attempts) {
        std::unique_lock lock(mutex);
        return published.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return latest && latest->attempts.size() == attempts; });
    };
    watcher.Watch(dir.Path());
    ASSERT_TRUE(waitFor(0)) << "an empty folder is shown as such";
    for (int i = 0; i < 3; ++i)
        SaveAttemptFile(dir.Path(), std::to_string(i) + ".json", SampleAttempt("Химия", "Ученик", {1, i % 2}, i));
    ASSERT_TRUE(waitFor(3));
    EXPECT_EQ(latest->statistics.items.size(), 2u);
    // Quiet polls publish nothing.
    int before = 0;
    {
        std::lock_guard lock(mutex);
        before = pictures;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::lock_guard lock(mutex);
    EXPECT_EQ(pictures, before);
}

TEST(ResultsText, FiguresPluralsAndTheSummary) {
    using studio::FigureText;
    EXPECT_EQ(FigureText(71.26), "71,3");
    EXPECT_EQ(FigureText(70.0), "70");
    EXPECT_EQ(FigureText(-0.04), "0");
    EXPECT_EQ(FigureText(std::optional<double>()), "—");

    EXPECT_EQ(studio::ClassSummary(nullptr).find("Выберите папку"), 0u);
    studio::ClassView view;
    EXPECT_EQ(studio::ClassSummary(&view).find("В папке пока нет ответов"), 0u);
    view.test = "Химия";
    for (const auto& [count, words] : std::vector<std::pair<int, std::string>>{
             {1, "1 попытка."}, {3, "3 попытки."}, {11, "11 попыток."}, {21, "21 попытка."}, {25, "25 попыток."}}) {
        view.attempts.assign(static_cast<std::size_t>(count), {"a.json", nullptr});
        EXPECT_NE(studio::ClassSummary(&view).find("«Химия»: " + words), std::string::npos) << studio::ClassSummary(&view);
    }
}

}  // namespace
}  // namespace quizora

// The editor on a large test: opening the definition until it is ready to
// type in, and one keystroke with the findings refresh that follows it;
// the keystroke again while a class hands in its attempts into the folder
// the results page watches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "attempt_files.h"
#include "class_view.h"
#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "sample_words.h"
#include "results_folder.h"
#include "results_watcher.h"
#include "studio_project.h"
#include "temp_dir.h"

namespace quizora::bench {
namespace {

constexpr int QuestionCount = 5000;
constexpr int ThemeCount = 12;

// The shape of BM_SetText's definition: settings, themes and 5,000 choice
// questions of four variants, Windows-1251, CR LF.
std::string MakeStudioDefinition() {
    SampleWords words(4242);
    std::string text = "[Questions]\r\nRandom=yes\r\nKolvoType=1\r\nNazad=yes\r\nGeneralTime=da\r\nTime=45\r\n"
                       "Format=TXT\r\nZachetOptions=procent\r\nZachet=60\r\nOtmetka=5\r\n";
    text += "[Version]\r\nVersion=3\r\n";
    text += SampleThemesAndQuestions(words, QuestionCount, ThemeCount, "Media=\r\n");
    return text;
}

struct DefinitionFile {
    testing::TempDir dir;
    std::filesystem::path file = dir.Write("bench.ini", MakeStudioDefinition());
};

const DefinitionFile& Definition() {
    static const DefinitionFile definition;
    return definition;
}

// Open: read and index the file, the first findings, the themes and the
// first screen of the question list.
void BM_StudioOpen(benchmark::State& state) {
    const auto& definition = Definition();
    std::size_t findings = 0;
    for (auto _ : state) {
        studio::StudioProject project;
        project.Open(definition.file);
        findings = project.Check().size();
        benchmark::DoNotOptimize(project.Document().Themes());
        for (int q = 0; q < 30; ++q) benchmark::DoNotOptimize(project.Document().Question(q));
    }
    state.counters["questions"] = QuestionCount;
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["definition_MB"] =
        static_cast<double>(std::filesystem::file_size(definition.file)) / (1024.0 * 1024.0);
}

// The large test open in the editor, typing into the text of a question in
// the middle.
class Typing {
public:
    Typing() {
        project.Open(Definition().file);
        text_ = project.Document().QuestionValue(Question, keys::Vopros).value_or("");
    }
    void Keystroke() {
        text_ += 'a';
        project.Document().SetQuestionValue(Question, keys::Vopros, text_, "question-text");
    }

    studio::StudioProject project;

private:
    static constexpr int Question = QuestionCount / 2;
    std::string text_;
};

// One keystroke in the text of a question in the middle, then the findings
// refresh the window runs after it.
void BM_StudioKeystrokeAndFindings(benchmark::State& state) {
    Typing typing;
    for (auto _ : state) {
        typing.Keystroke();
        benchmark::DoNotOptimize(typing.project.Check());
    }
}

// The keystroke alone, without the findings.
void BM_StudioKeystroke(benchmark::State& state) {
    Typing typing;
    for (auto _ : state) typing.Keystroke();
}

// A class's attempt of 50 questions, about two in three answered right.
AttemptRecord ClassAttempt(std::mt19937& random, int student) {
    std::vector<int> scores(50);
    for (int& score : scores) score = random() % 3 != 0 ? 1 : 0;
    return testing::SampleAttempt("bench", "Ученик " + std::to_string(student), scores, student);
}

// Keystrokes at a quick typist's pace (one per 10 ms) in the large test
// while another thread saves 30 attempt files a second into the results
// folder, as the player does, and the results page's watcher reads them,
// told of each at once as a change notice would tell it. The time is each
// keystroke's own (manual time); `slowest_ms` the slowest one.
void BM_StudioKeystrokeWhileAttemptsArrive(benchmark::State& state) {
    Typing typing;
    testing::TempDir folder;
    std::atomic<std::size_t> shown{0};
    std::atomic<int> pictures{0};
    studio::ResultsWatcher watcher([&](std::shared_ptr<const studio::ClassView> view) {
        shown = view->attempts.size();
        ++pictures;
    });
    watcher.Watch(folder.Path());
    std::atomic<bool> lessonOver{false};
    std::atomic<int> saved{0};
    std::thread lesson([&] {
        std::mt19937 random(7);
        auto next = std::chrono::steady_clock::now();
        while (!lessonOver) {
            const int student = saved;
            testing::SaveAttemptFile(folder.Path(), std::to_string(student) + ".json", ClassAttempt(random, student));
            ++saved;
            watcher.LookNow();
            next += std::chrono::microseconds(1000000 / 30);
            std::this_thread::sleep_until(next);
        }
    });
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        typing.Keystroke();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        slowest = std::max(slowest, took.count());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    lessonOver = true;
    lesson.join();
    state.counters["slowest_ms"] = slowest * 1000;
    state.counters["attempts_saved"] = saved.load();
    state.counters["attempts_shown"] = static_cast<double>(shown.load());
    state.counters["pictures"] = pictures.load();
}

// One picture of the page, as the watcher makes it after a look: the
// statistics of a class's attempts of 50 questions made anew.
void BM_ResultsPicture(benchmark::State& state) {
    testing::TempDir folder;
    std::mt19937 random(11);
    for (int student = 0; student < state.range(0); ++student)
        testing::SaveAttemptFile(folder.Path(), std::to_string(student) + ".json", ClassAttempt(random, student));
    studio::ResultsFolder results(folder.Path());
    results.Look();
    for (auto _ : state) benchmark::DoNotOptimize(studio::ViewClass(results, "bench"));
    state.counters["attempts"] = static_cast<double>(state.range(0));
}

// One look at a folder of `range` attempts already read, with 30 new ones:
// a second of the lesson for the watcher's thread.
void BM_ResultsLookAtNewAttempts(benchmark::State& state) {
    testing::TempDir folder;
    std::mt19937 random(13);
    const int read = static_cast<int>(state.range(0));
    for (int student = 0; student < read; ++student)
        testing::SaveAttemptFile(folder.Path(), std::to_string(student) + ".json", ClassAttempt(random, student));
    std::vector<std::string> fresh;
    for (int student = read; student < read + 30; ++student)
        fresh.push_back(WriteAttemptRecord(ClassAttempt(random, student)));
    for (auto _ : state) {
        state.PauseTiming();
        studio::ResultsFolder results(folder.Path());
        results.Look();
        for (std::size_t i = 0; i < fresh.size(); ++i) folder.Write("new" + std::to_string(i) + ".json", fresh[i]);
        state.ResumeTiming();
        results.Look();
        benchmark::DoNotOptimize(studio::ViewClass(results, "bench"));
        state.PauseTiming();
        for (std::size_t i = 0; i < fresh.size(); ++i) std::filesystem::remove(folder.Path() / ("new" + std::to_string(i) + ".json"));
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StudioOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudioKeystrokeAndFindings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudioKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StudioKeystrokeWhileAttemptsArrive)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResultsPicture)->Arg(30)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsLookAtNewAttempts)->Arg(0)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quizora::bench

// `quizora-pack gather` over the folder of a large class: 10,000 attempts of
// a test of 50 questions, each saved as a statement, a text report and an
// attempt file, as automatic saving leaves them with "Answers" on.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "analysis/attempt_folder.h"
#include "analysis/attempt_record.h"
#include "commands.h"
#include "load_peak.h"
#include "statement_page.h"
#include "temp_dir.h"

namespace quizora {
namespace {

// Generates a class's saved attempts and times two ways of reading them. ClassFolder writes the
// files on its first call, from one random generator with a fixed seed, and both benchmarks then
// read that same folder. BM_GatherClass runs the command with its console output diverted and has
// its results written beside the folder, not in it, so they do not join the input of the next
// iteration.
constexpr int Attempts = 10000;
constexpr int Questions = 50;

// One student's attempt: 30 check lists of 5 variants (1 and 3 right), 10
// typed answers, 10 orderings of 4; the stronger the student, the more right.
AttemptRecord BenchAttempt(int student, std::mt19937& random) {
    AttemptRecord record;
    record.test = "Физика";
    record.fields = {{"Ф.И.О", "Ученик " + std::to_string(student)}, {"Группа", "10А"}};
    record.started = "2026-12-17T10:02:11+03:00";
    record.finished = "2026-12-17T10:44:40+03:00";
    const double strength = std::uniform_real_distribution<double>(0.2, 0.95)(random);
    std::bernoulli_distribution right(strength);
    for (int q = 0; q < Questions; ++q) {
        AnsweredQuestion question;
        question.section = "Вопрос" + std::to_string(q + 1);
        question.theme = "Тема " + std::to_string(q % 5 + 1);
        question.maxPoints = 2;
        question.seconds = 12.5;
        const bool correct = right(random);
        if (q < 30) {
            question.mode = AnswerMode::Choice;
            // A miss ticks 1 and one of 2, 3 or 4. When it draws 3 the ticks equal the right pair,
            // so the next line gives 100 percent even though correct is false.
            question.ticked = correct ? std::vector<int>{1, 3} : std::vector<int>{1, static_cast<int>(random() % 3) + 2};
            question.percent = correct ? 100 : question.ticked[1] == 3 ? 100 : 0;
        } else if (q < 40) {
            question.mode = AnswerMode::Typed;
            question.typed = correct ? "ньютон" : "паскаль " + std::to_string(random() % 7);
            question.percent = correct ? 100 : 0;
        } else {
            question.mode = AnswerMode::Ordering;
            question.order = {"Меркурий", "Венера", "Земля", "Марс"};
            // One of the first two entries trades places with one of the last two, so the order is
            // sure to be wrong; draws of 0 and 1 swap Меркурий and Марс.
            if (!correct) std::swap(question.order[random() % 2], question.order[2 + random() % 2]);
            question.percent = correct ? 100 : 0;
        }
        question.points = question.percent / 50;
        record.points += question.points;
        record.maxPoints += question.maxPoints;
        record.questions.push_back(std::move(question));
    }
    // Needs the totals of the finished loop. The maximum is 50 times 2, so the divisor is not zero
    // and percent equals the points.
    record.percent = std::round(100 * record.points / record.maxPoints);
    // Integer division by 26 gives mark 2 up to 25 percent, 3 from 26, 4 from 52 and 5 from 78; 76
    // percent becomes "4,00".
    record.mark = std::to_string(2 + static_cast<int>(record.percent) / 26) + ",00";
    record.passed = record.percent >= 60;
    return record;
}

// The class's folder, written once.
const std::filesystem::path& ClassFolder() {
    // Declared before folder because the lambda below creates its path inside dir; both statics
    // last until the program ends.
    static const testing::TempDir dir;
    static const std::filesystem::path folder = [] {
        const auto path = dir.Path() / "class";
        std::filesystem::create_directory(path);
        std::mt19937 random(29);
        for (int student = 0; student < Attempts; ++student) {
            const AttemptRecord record = BenchAttempt(student, random);
            const std::string name = "Физика_Ученик " + std::to_string(student);
            std::ofstream(path / testing::U8Path(name + ".json"), std::ios::binary) << WriteAttemptRecord(record);
            // The date and time match record.finished, and the name, points and mark come from the
            // record, so page and report describe the attempt in the JSON file.
            const std::array<std::string, 11> cells = {"17.12.2026", "10:44:40", "Физика", "Физика",
                                                       record.fields[0].value, "10А", "40", "10",
                                                       std::to_string(static_cast<int>(record.points)), record.mark,
                                                       "Петрова"};
            std::ofstream(path / testing::U8Path(name + ".htm"), std::ios::binary)
                << testing::StatementPage({"Ф.И.О", "Группа"}, cells);
            std::ofstream(path / testing::U8Path(name + ".txt"), std::ios::binary)
                << testing::ReportText(cells, record.passed == true ? "РЕЗУЛЬТАТ: ЗАЧТЕНО!" : "РЕЗУЛЬТАТ: НЕЗАЧТЕНО!");
        }
        return path;
    }();
    return folder;
}

std::uintmax_t AttemptFileBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") bytes += entry.file_size();
    return bytes;
}

// The whole command: statements, reports and attempt files read, the sheet
// page with the item statistics and both tables written.
void BM_GatherClass(benchmark::State& state) {
    const auto& folder = ClassFolder();
    const auto out = folder.parent_path();
    const pack::Args args = {testing::Utf8(folder), "-o", testing::Utf8(out / "class.html"), "--items",
                             testing::Utf8(out / "items.csv"), "--summary", testing::Utf8(out / "summary.csv")};
    std::ostringstream silenced;
    // The old buffer is put back after the loop, since silenced is destroyed on return and the
    // benchmark library prints its own results to std::cout.
    std::streambuf* const cout = std::cout.rdbuf(silenced.rdbuf());
    for (auto _ : state) pack::GatherCommand(args);
    std::cout.rdbuf(cout);
    state.counters["attempt_files"] = Attempts;
    state.counters["attempt_MB"] = static_cast<double>(AttemptFileBytes(folder)) / (1 << 20);
    // The counters are set only if a measurement came back: the first is the growth from before to
    // after, the second the whole figure after.
    if (const auto peak = bench::MeasurePeak(bench::GatherPeakOption, folder)) {
        state.counters["gather_rss_MB"] = (peak->after - peak->before) / (1 << 20);
        state.counters["peak_rss_MB"] = peak->after / (1 << 20);
    }
}
// CPU time covers all threads of the process, and wall time decides when the three seconds are
// reached.
BENCHMARK(BM_GatherClass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

// What the editor's results page does with the same folder: the attempt
// files read and the statistics computed, nothing written.
void BM_ReadAttemptFiles(benchmark::State& state) {
    const auto& folder = ClassFolder();
    for (auto _ : state) {
        // New results and a new reader per iteration, so each pass starts from nothing.
        ClassResults results;
        AttemptFolderReader(folder).ReadNew(results);
        benchmark::DoNotOptimize(ComputeStatistics(results));
    }
}
BENCHMARK(BM_ReadAttemptFiles)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace quizora

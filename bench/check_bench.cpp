// quizora-pack check on outsized definitions: millions of keys in one
// section, hundreds of thousands of questions, one key of 5 MB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "checker/definition_checker.h"
#include "load_peak.h"

namespace quizora::bench {
namespace {

constexpr double Megabyte = 1024.0 * 1024.0;

enum class Shape { ManyKeys, ManyQuestions, LongKey };

// The definitions, as Windows-1251 text (all ASCII here).
std::string Definition(Shape shape) {
    const std::string question = "Vopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nBall=1\n";
    std::string text = "[Questions]\nRandom=yes\n";
    char line[32];
    switch (shape) {
        case Shape::ManyKeys:  // 3 M keys no player reads, 35 MB
            for (int i = 0; i < 3'000'000; ++i) {
                std::snprintf(line, sizeof line, "key%07d=1\n", i);
                text += line;
            }
            text += "[q]\n" + question;
            break;
        case Shape::ManyQuestions:  // 430,000 questions, 3 M keys, 26 MB
            for (int i = 0; i < 430'000; ++i) {
                std::snprintf(line, sizeof line, "[q%d]\n", i);
                text += line + question;
            }
            break;
        case Shape::LongKey:  // one key of 5 MB
            text += std::string(5'000'000, 'K') + "=1\n[q]\n" + question;
            break;
    }
    return text;
}

// The definition written once to the temporary folder, for the peak
// memory measured in a fresh process; removed at exit.
class DefinitionFile {
public:
    explicit DefinitionFile(Shape shape)
        : path_(std::filesystem::temp_directory_path() /
                ("quizora-check-bench-" + std::to_string(static_cast<int>(shape)) + ".ini")) {
        std::ofstream(path_, std::ios::binary) << Definition(shape);
    }
    ~DefinitionFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void BM_CheckDefinition(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const std::string text = Definition(shape);
    std::size_t findings = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = text;  // the checker takes its text
        state.ResumeTiming();
        findings = checker::CheckDefinition(std::move(copy), [](std::string_view) { return false; }).size();
        benchmark::DoNotOptimize(findings);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["definition_MB"] = static_cast<double>(text.size()) / Megabyte;
    state.counters["findings"] = static_cast<double>(findings);

    const DefinitionFile file(shape);
    if (const auto peak = MeasurePeak(CheckPeakOption, file.Path())) {
        state.counters["check_rss_MB"] = (peak->after - peak->before) / Megabyte;
        state.counters["rss_vs_definition"] = (peak->after - peak->before) / static_cast<double>(text.size());
    }
}

BENCHMARK(BM_CheckDefinition)
    ->ArgName("shape")
    ->Arg(static_cast<int>(Shape::ManyKeys))
    ->Arg(static_cast<int>(Shape::ManyQuestions))
    ->Arg(static_cast<int>(Shape::LongKey))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
}  // namespace quizora::bench

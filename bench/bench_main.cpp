#include <benchmark/benchmark.h>

#include <string_view>

#include "load_peak.h"

int main(int argc, char** argv) {
    // The peak memory of a load is measured in a fresh copy of this program,
    // started by the package benchmark, so nothing else has touched its heap.
    if (argc == 3 && std::string_view(argv[1]) == quizora::bench::LoadPeakOption)
        return quizora::bench::RunLoadPeak(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == quizora::bench::CheckPeakOption)
        return quizora::bench::RunCheckPeak(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == quizora::bench::GatherPeakOption)
        return quizora::bench::RunGatherPeak(argv[2]);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

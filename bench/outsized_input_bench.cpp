// Inputs far larger than any real test or results folder: each must still
// be handled in time proportional to its size and in a few times its size
// of memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "fake_platform.h"
#include "fake_window_host.h"
#include "load_peak.h"
#include "package/cp1251.h"
#include "package/package_writer.h"
#include "package/package_archive.h"
#include "package/streams.h"
#include "app/program.h"
#include "start/start_press.h"
#include "temp_dir.h"

namespace quizora::bench {
namespace {

constexpr double Megabyte = 1024.0 * 1024.0;

// `questions` check-list questions in ten themes whose counts add up to one
// short of all questions, so the start draws every question but one.
std::string ThemeDrawDefinition(int questions) {
    constexpr int Themes = 10;
    std::string text = "[Questions]\r\nKolvoType=1\r\n[Themes]\r\n";
    for (int t = 0; t < Themes; ++t) {
        const int size = questions / Themes + (t < questions % Themes ? 1 : 0);
        text += "T" + std::to_string(t) + "=" + std::to_string(t == 0 ? size - 1 : size) + "\r\n";
    }
    for (int q = 0; q < questions; ++q)
        text += "[" + std::to_string(q + 1) + "]\r\nVopros=?\r\nNumberOtvet=2\r\n1=a\r\n2=b\r\nTrueOtvet=1\r\nTheme=T" +
                std::to_string(q % Themes) + "\r\n";
    return text;
}

// A player over fake services holding `package`, as the start press finds it.
struct PlayerWithPackage {
    testing::FakePlatform platform;
    testing::FakeWindowHost windows;
    Program program{platform, windows};

    explicit PlayerWithPackage(const std::string& package) {
        MemoryStream stream(package);
        program.package.LoadFromStream(stream);
    }
};

// The start press of a test whose per-theme draw takes nearly every question.
void BM_ThemeDrawStart(benchmark::State& state) {
    const int questions = static_cast<int>(state.range(0));
    const std::string package =
        BuildPackagedFile("player", {DefinitionEntry(cp1251::FromUtf8("Тест.qz"), ThemeDrawDefinition(questions))});
    std::size_t asked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerWithPackage player(package);
        player.program.attempt.EnterFullName("a");
        player.program.attempt.EnterGroup("1");
        state.ResumeTiming();
        StartPress(player.program);
        asked = player.program.attempt.Questions().size();
    }
    state.counters["questions_asked"] = static_cast<double>(asked);
}
BENCHMARK(BM_ThemeDrawStart)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A package of a million empty records: what the player holds per record.
void BM_LoadEmptyRecords(benchmark::State& state) {
    static const testing::TempDir dir;
    static const std::filesystem::path file = [] {
        std::vector<PackageEntry> entries(1'000'000);
        const auto path = dir.Path() / "records.bin";
        std::ofstream(path, std::ios::binary) << BuildPackagedFile("player", entries);
        return path;
    }();
    for (auto _ : state) {
        PackageArchive package;
        package.LoadFromFile(file);
        benchmark::DoNotOptimize(package.Count());
    }
    const double size = static_cast<double>(std::filesystem::file_size(file));
    state.counters["package_MB"] = size / Megabyte;
    static const std::optional<LoadPeak> peak = MeasureLoadPeak(file);
    if (peak) {
        state.counters["load_rss_MB"] = (peak->after - peak->before) / Megabyte;
        state.counters["rss_vs_package"] = (peak->after - peak->before) / size;
    }
}
BENCHMARK(BM_LoadEmptyRecords)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// `gather` over a folder that holds a 100 MB ".htm" beside one statement.
void BM_GatherOutsizedPage(benchmark::State& state) {
    static const testing::TempDir dir;
    static const std::filesystem::path folder = [] {
        const auto path = dir.Path() / "class";
        std::filesystem::create_directory(path);
        std::ofstream page(path / "huge.htm", std::ios::binary);
        const std::string line(1023, 'x');
        for (int i = 0; i < 100 * 1024; ++i) page << line << '\n';
        return path;
    }();
    const auto output = dir.Path() / "sheet.csv";
    std::ostringstream silenced;  // the tool's report and its warning about the page
    std::streambuf* const out = std::cout.rdbuf(silenced.rdbuf());
    std::streambuf* const err = std::cerr.rdbuf(silenced.rdbuf());
    for (auto _ : state) pack::GatherCommand({folder.string(), "-o", output.string()});
    std::cout.rdbuf(out);
    std::cerr.rdbuf(err);
}
BENCHMARK(BM_GatherOutsizedPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// `extract` of a test of 200,001 items: refused before anything is written.
void BM_ExtractFloodOfItems(benchmark::State& state) {
    static const testing::TempDir dir;
    static const std::filesystem::path file = [] {
        std::vector<PackageEntry> entries{DefinitionEntry("T.qz", "[Q]\r\n")};
        for (int i = 1; i <= 200'000; ++i) entries.push_back({std::to_string(i) + ".png", "x"});
        const auto path = dir.Path() / "flood.exe";
        std::ofstream(path, std::ios::binary) << BuildPackagedFile("player", entries);
        return path;
    }();
    const auto folder = dir.Path() / "out";
    std::size_t written = 0;
    for (auto _ : state) {
        try {
            pack::ExtractCommand({file.string(), folder.string()});
        } catch (const pack::InputError&) {
            // refused: the goal
        }
        std::error_code ignored;
        written = static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder, ignored),
                                                         std::filesystem::directory_iterator()));
    }
    state.counters["folders_written"] = static_cast<double>(written);
}
BENCHMARK(BM_ExtractFloodOfItems)->Unit(benchmark::kMillisecond)->UseRealTime();

// The start press with an empty field whose caption is 20 MB: the message
// repeats what the window shows of the caption.
void BM_EmptyFieldOfAHugeCaption(benchmark::State& state) {
    const std::string package =
        BuildPackagedFile("player", {DefinitionEntry(cp1251::FromUtf8("Тест.qz"), "[1]\r\nNumberOtvet=1\r\n")});
    std::size_t messageBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerWithPackage player(package);
        player.program.attempt.SetCaptions(std::string(20 << 20, 'x'), "");
        player.program.attempt.EnterGroup("1");
        state.ResumeTiming();
        StartPress(player.program);
        messageBytes = player.platform.messages.empty() ? 0 : player.platform.messages[0].text.size();
    }
    state.counters["message_bytes"] = static_cast<double>(messageBytes);
}
BENCHMARK(BM_EmptyFieldOfAHugeCaption)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quizora::bench

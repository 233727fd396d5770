// Loading a large package against reading the same file into memory with one
// plain fread: the loader should cost little more than the read itself and
// hold one copy of the data.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "load_peak.h"
#include "package/package_writer.h"
#include "package/package_archive.h"

namespace quizora::bench {
namespace {

constexpr std::size_t MediaSize = std::size_t{200} << 20;
constexpr double Megabyte = 1024.0 * 1024.0;

// Bytes that look like compressed media: no runs, no pattern.
std::string MediaBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        for (int b = 0; b < 8; ++b) bytes[i + b] = static_cast<char>(state >> (8 * b));
    }
    return bytes;
}

// One package on disk for the whole run: a stand-in for the player's own
// bytes, then a small definition and one large video. Removed at exit.
class PackageFile {
public:
    static const PackageFile& Get() {
        static const PackageFile file;
        return file;
    }

    const std::filesystem::path& Path() const { return path_; }
    std::int64_t Size() const { return size_; }

    ~PackageFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }

private:
    PackageFile()
        : path_(std::filesystem::temp_directory_path() /
                ("quizora_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                 ".exe")) {
        const std::string player(64 * 1024, 'P');
        const std::string definition = "[Questions]\r\nRandom=yes\r\n[1]\r\nVopros=?\r\nMedia=1.MPG\r\n";
        const std::string bytes =
            BuildPackagedFile(player, {DefinitionEntry("bench.qz", definition), {"1.MPG", MediaBytes(MediaSize)}});
        std::ofstream(path_, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        size_ = static_cast<std::int64_t>(std::filesystem::file_size(path_));
    }

    std::filesystem::path path_;
    std::int64_t size_ = 0;
};

// The baseline: open, allocate one buffer of the file's size, one fread.
std::unique_ptr<char[]> ReadPlain(const std::filesystem::path& path, std::size_t& size) {
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) return nullptr;
    std::fseek(file, 0, SEEK_END);
    size = static_cast<std::size_t>(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    auto buffer = std::make_unique_for_overwrite<char[]>(size);
    const std::size_t read = std::fread(buffer.get(), 1, size, file);
    std::fclose(file);
    return read == size ? std::move(buffer) : nullptr;
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_PlainRead(benchmark::State& state) {
    const PackageFile& file = PackageFile::Get();
    for (auto _ : state) {
        std::size_t size = 0;
        auto buffer = ReadPlain(file.Path(), size);
        if (!buffer) state.SkipWithError("plain read failed");
        benchmark::DoNotOptimize(buffer.get());
    }
    state.SetBytesProcessed(state.iterations() * file.Size());
}

// Each iteration also times one plain read, outside the measured time, so the
// ratio compares runs taken side by side.
void BM_LoadPackage(benchmark::State& state) {
    const PackageFile& file = PackageFile::Get();
    std::chrono::steady_clock::duration loadTime{};
    std::chrono::steady_clock::duration plainTime{};
    for (auto _ : state) {
        const auto loadStart = std::chrono::steady_clock::now();
        {
            PackageArchive package;
            package.LoadFromFile(file.Path());
            benchmark::DoNotOptimize(package.Items(1).Data.Memory());
        }
        loadTime += std::chrono::steady_clock::now() - loadStart;

        state.PauseTiming();
        const auto plainStart = std::chrono::steady_clock::now();
        std::size_t size = 0;
        benchmark::DoNotOptimize(ReadPlain(file.Path(), size).get());
        plainTime += std::chrono::steady_clock::now() - plainStart;
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * file.Size());
    state.counters["package_MB"] = static_cast<double>(file.Size()) / Megabyte;
    state.counters["plain_read_ms"] = Seconds(plainTime) / iterations * 1000;
    state.counters["load_vs_plain"] = Seconds(loadTime) / Seconds(plainTime);

    // Measured once per run, in a fresh process.
    static const std::optional<LoadPeak> peak = MeasureLoadPeak(file.Path());
    if (peak) {
        state.counters["peak_rss_MB"] = peak->after / Megabyte;
        state.counters["load_rss_MB"] = (peak->after - peak->before) / Megabyte;
        state.counters["rss_over_package_MB"] = (peak->after - peak->before - static_cast<double>(file.Size())) / Megabyte;
    }
}

// A single load takes long enough that the default half second would measure
// it once.
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace quizora::bench

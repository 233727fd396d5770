// Start-up benchmark: how long the player takes, from the start of its
// process until its first window is on the screen, against a bare wxWidgets
// frame built in the same tree, and how much memory both take by then.
//
//   quizora_startup_bench [--runs N] [--warmups N] [--bare PATH] [--player PATH] [--demo PATH]
//
// Run it on an X server of its own, without a window manager:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" quizora_startup_bench
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "first_window.h"
#include "package/cp1251_literal.h"
#include "package/package_writer.h"

namespace quizora::bench {
namespace {

constexpr double WallGoal = 1.10;
constexpr double CpuGoal = 1.10;
constexpr double MemoryAllowanceMB = 5;

struct Subject {
    std::string name;
    std::filesystem::path program;
    double packageMB = 0;  // the test package appended to the player; 0 for the bare frame
    std::vector<StartupSample> samples;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

template <typename Field>
double MedianOf(const Subject& subject, Field field) {
    std::vector<double> values;
    for (const StartupSample& sample : subject.samples) values.push_back(sample.*field);
    return Median(values);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double SizeMB(std::uintmax_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// A test of one typed-answer question without media, packed onto a copy of
// the player: what most tests look like at start.
std::filesystem::path MakeOneQuestionTest(const std::filesystem::path& player, const std::filesystem::path& folder) {
    const std::string definition = W("[Questions]\r\nDiscipline=Физика\r\n"
                                     "[1]\r\nTypeOtvet=1\r\nVopros=Единица силы?\r\nKeyBoard=Ньютон\r\nBall=1\r\n");
    const std::string file = BuildPackagedFile(ReadFile(player), {DefinitionEntry(W("Физика.qz"), definition)});
    const auto path = folder / "one-question";
    std::ofstream(path, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

void PrintReport(const std::vector<Subject>& subjects, int runs) {
    const Subject& bare = subjects.front();
    const double bareWall = MedianOf(bare, &StartupSample::wallMs);
    const double bareCpu = MedianOf(bare, &StartupSample::cpuMs);
    const double bareMB = MedianOf(bare, &StartupSample::peakMB);
    std::printf("medians of %d runs each, the programs alternating\n\n", runs);
    std::printf("%-22s %9s %9s %9s %8s %8s %10s %10s  %s\n", "program", "wall ms", "CPU ms", "peak MB", "wall x",
                "CPU x", "MB > bare", "package MB", "goal");
    for (const Subject& subject : subjects) {
        const double wall = MedianOf(subject, &StartupSample::wallMs);
        const double cpu = MedianOf(subject, &StartupSample::cpuMs);
        const double peak = MedianOf(subject, &StartupSample::peakMB);
        std::printf("%-22s %9.1f %9.1f %9.1f", subject.name.c_str(), wall, cpu, peak);
        if (&subject == &bare) {
            std::printf("\n");
            continue;
        }
        const bool met = wall / bareWall <= WallGoal && cpu / bareCpu <= CpuGoal &&
                         peak - bareMB <= subject.packageMB + MemoryAllowanceMB;
        std::printf(" %8.2f %8.2f %10.1f %10.2f  %s\n", wall / bareWall, cpu / bareCpu, peak - bareMB,
                    subject.packageMB, met ? "met" : "NOT met");
    }
    std::printf("\ngoal: wall and CPU <= %.2f x the bare frame, peak memory <= bare + package + %.0f MB\n", WallGoal,
                MemoryAllowanceMB);
}

int Run(int argc, char** argv) {
    int runs = 10;
    int warmups = 2;
    std::filesystem::path bare = QUIZORA_BARE_FRAME_PATH;
    std::filesystem::path player = QUIZORA_PLAYER_PATH;
    std::filesystem::path demo = QUIZORA_DEMO_PATH;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--warmups") {
            warmups = std::max(0, std::atoi(argv[i + 1]));
        } else if (option == "--bare") {
            bare = argv[i + 1];
        } else if (option == "--player") {
            player = argv[i + 1];
        } else if (option == "--demo") {
            demo = argv[i + 1];
        } else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s [--runs N] [--warmups N] [--bare PATH] [--player PATH] [--demo PATH]\n",
                     argv[0]);
        return 2;
    }

    char folderTemplate[] = "/tmp/quizora-startup-XXXXXX";
    if (mkdtemp(folderTemplate) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    const std::filesystem::path folder = folderTemplate;
    struct RemoveFolder {
        std::filesystem::path folder;
        ~RemoveFolder() { std::filesystem::remove_all(folder); }
    } removeFolder{folder};

    // Both kinds of program start as a student's would on a Russian desktop.
    setenv("LANG", "ru_RU.UTF-8", 1);
    setenv("LC_ALL", "ru_RU.UTF-8", 1);

    const double playerMB = SizeMB(std::filesystem::file_size(player));
    std::vector<Subject> subjects;
    subjects.push_back({"bare frame", bare, 0, {}});
    const auto oneQuestion = MakeOneQuestionTest(player, folder);
    subjects.push_back({"player, one question", oneQuestion, SizeMB(std::filesystem::file_size(oneQuestion)) - playerMB, {}});
    if (!demo.empty() && std::filesystem::exists(demo))
        subjects.push_back({"demo test", demo, SizeMB(std::filesystem::file_size(demo)) - playerMB, {}});

    FirstWindowWatch watch;
    const auto timeout = std::chrono::seconds(30);
    for (int round = 0; round < warmups + runs; ++round) {
        // Each round starts with another program, so none always follows the same one.
        for (std::size_t i = 0; i < subjects.size(); ++i) {
            Subject& subject = subjects[(i + static_cast<std::size_t>(round)) % subjects.size()];
            const StartupSample sample = watch.Measure(subject.program, timeout);
            if (round >= warmups) subject.samples.push_back(sample);
        }
    }
    PrintReport(subjects, runs);
    return 0;
}

}  // namespace
}  // namespace quizora::bench

int main(int argc, char** argv) {
    try {
        return quizora::bench::Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quizora_startup_bench: %s\n", error.what());
        return 1;
    }
}

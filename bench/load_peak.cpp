/*
 * Measures how much one job raises a process's peak resident memory, by running the job in a fresh
 * copy of this same program. MeasurePeak spawns the copy with an option and a path, with the
 * copy's stdout joined to a pipe. On the child's side a Run function samples the peak, does its
 * job, samples again and prints both figures. The parent accepts them only if two numbers arrive
 * and the child exits with 0. On systems other than Linux the stubs report failure or no result.
 */
#include "load_peak.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "checker/definition_checker.h"
#include "commands.h"
#include "definition_source.h"
#include "package/package_archive.h"

#if defined(__linux__)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace quizora::bench {

#if defined(__linux__)

namespace {

// The high-water mark of this process's resident memory, in kilobytes.
// getrusage's ru_maxrss would not do: across posix_spawn's exec it keeps the
// parent's peak, while VmHWM starts afresh with the new address space.
long PeakRssKb() {
    // Stays -1 when the file cannot be opened or has no VmHWM line, which is why the callers test
    // before > 0.
    long peak = -1;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (peak < 0 && std::fgets(line, sizeof line, status)) std::sscanf(line, "VmHWM: %ld kB", &peak);
        std::fclose(status);
    }
    return peak;
}

}  // namespace

int RunLoadPeak(const char* path) {
    const long before = PeakRssKb();
    try {
        PackageArchive package;
        package.LoadFromFile(path);
        const long after = PeakRssKb();
        std::printf("%ld %ld\n", before, after);
        return before > 0 && package.Count() > 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

int RunCheckPeak(const char* path) {
    const long before = PeakRssKb();
    try {
        const auto findings = checker::CheckDefinition(pack::ReadDefinitionText(path), [](std::string_view) { return false; });
        const long after = PeakRssKb();
        std::printf("%ld %ld\n", before, after);
        // The count goes to stderr because stdout carries the two numbers that the parent parses.
        std::fprintf(stderr, "%zu findings\n", findings.size());
        return before > 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

int RunGatherPeak(const char* path) {
    const long before = PeakRssKb();
    try {
        const std::filesystem::path folder(path);
        // A prefix, not a folder: for "/tmp/a/class" the page becomes "/tmp/a/peak-class.html",
        // outside the folder being gathered.
        const std::string beside = (folder.parent_path() / "peak-").string();
        std::ostringstream silenced;
        // What the command writes to std::cout is caught in a string, so that it cannot come
        // before the two numbers on stdout. The buffer must be put back before `silenced` is
        // destroyed.
        std::streambuf* const out = std::cout.rdbuf(silenced.rdbuf());
        const int status = pack::GatherCommand(
            {path, "-o", beside + "class.html", "--items", beside + "items.csv", "--summary", beside + "summary.csv"});
        std::cout.rdbuf(out);
        const long after = PeakRssKb();
        std::printf("%ld %ld\n", before, after);
        return before > 0 && status == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}

std::optional<LoadPeak> MeasureLoadPeak(const std::filesystem::path& package) {
    return MeasurePeak(LoadPeakOption, package);
}

std::optional<LoadPeak> MeasurePeak(std::string_view childOption, const std::filesystem::path& file) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);

    // The argument array needs writable, null-terminated strings, which a string_view does not
    // promise, so both arguments are copied.
    std::string option(childOption);
    std::string path = file.string();
    char self[] = "/proc/self/exe";
    char* args[] = {self, option.data(), path.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self, &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own write end, or fscanf would never see end of file when the
    // child exits without printing.
    close(pipeEnds[1]);

    long before = 0;
    long after = 0;
    int matched = 0;
    if (std::FILE* answer = fdopen(pipeEnds[0], "r")) {
        // Blocks until the child has printed both numbers or closed its stdout, so the wait for
        // its exit comes afterwards.
        if (spawned == 0) matched = std::fscanf(answer, "%ld %ld", &before, &after);
        std::fclose(answer);
    } else {
        close(pipeEnds[0]);
    }
    int status = 0;
    // The order matters: waitpid runs only for a child that was really spawned, and status is
    // examined only once waitpid has filled it.
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        matched != 2)
        return std::nullopt;
    // Kilobytes become bytes: 5000 gives 5,120,000.
    return LoadPeak{static_cast<double>(before) * 1024, static_cast<double>(after) * 1024};
}

#else

int RunLoadPeak(const char*) { return 1; }
int RunCheckPeak(const char*) { return 1; }
int RunGatherPeak(const char*) { return 1; }
std::optional<LoadPeak> MeasureLoadPeak(const std::filesystem::path&) { return std::nullopt; }
std::optional<LoadPeak> MeasurePeak(std::string_view, const std::filesystem::path&) { return std::nullopt; }

#endif

}  // namespace quizora::bench

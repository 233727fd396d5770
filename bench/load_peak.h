#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace quizora::bench {

inline constexpr std::string_view LoadPeakOption = "--load-peak";
inline constexpr std::string_view CheckPeakOption = "--check-peak";
inline constexpr std::string_view GatherPeakOption = "--gather-peak";

// Peak resident memory of a fresh process, in bytes, before and after it
// loaded a package with PackageArchive::LoadFromFile.
struct LoadPeak {
    double before = 0;
    double after = 0;
};

// The child's side: loads `path`, prints "before after" in kilobytes.
int RunLoadPeak(const char* path);

// The child's side of the checker's figure: reads the definition `path` as
// `quizora-pack check` does, checks it, prints "before after" in kilobytes.
int RunCheckPeak(const char* path);

// The child's side of gather's figure: runs `quizora-pack gather` over the
// folder `path`, its page and both tables written beside the folder, prints
// "before after" in kilobytes.
int RunGatherPeak(const char* path);

// The parent's side: starts this program again with LoadPeakOption (or
// `option`) and reads its answer. Nothing on systems without /proc/self/exe.
std::optional<LoadPeak> MeasureLoadPeak(const std::filesystem::path& package);
std::optional<LoadPeak> MeasurePeak(std::string_view option, const std::filesystem::path& file);

}  // namespace quizora::bench

/*
 * Matches system names exactly, in lower case, and composes player paths from the asking program's
 * folder without looking at the disk.
 */
#include "player_location.h"

namespace quizora::pack {

std::optional<TargetSystem> TargetSystemNamed(const std::string& name) {
    if (name == "linux") return TargetSystem::Linux;
    if (name == "windows") return TargetSystem::Windows;
    return std::nullopt;
}

TargetSystem ThisSystem() {
#ifdef _WIN32
    return TargetSystem::Windows;
#else
    return TargetSystem::Linux;
#endif
}

std::filesystem::path InstalledPlayer(TargetSystem system, const std::filesystem::path& programDir) {
    if (system == ThisSystem()) return programDir / (system == TargetSystem::Windows ? "quizora.exe" : "quizora");
    // For example, /usr/bin gives /usr/lib/quizora/windows/quizora.exe. A trailing slash would
    // make parent_path() return /usr/bin instead.
    if (system == TargetSystem::Windows) return programDir.parent_path() / "lib" / "quizora" / "windows" / "quizora.exe";
    return {};
}

}  // namespace quizora::pack

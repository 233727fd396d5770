#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the programs that build tests (quizora-pack, the editor) find the
// player for each system a test can be built for.
namespace quizora::pack {

enum class TargetSystem { Linux, Windows };

// The system named on the command line ("linux", "windows"), if known.
std::optional<TargetSystem> TargetSystemNamed(const std::string& name);

// The system this program runs on.
TargetSystem ThisSystem();

// The player for `system`, found from `programDir`, the folder of the
// program that asks: this system's player lies beside it; the Windows player
// of a Linux installation lies in ../lib/quizora/windows (the Debian
// package's place). Empty when this installation has no place for it.
std::filesystem::path InstalledPlayer(TargetSystem system, const std::filesystem::path& programDir);

}  // namespace quizora::pack

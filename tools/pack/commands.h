#pragma once

#include "cli.h"

namespace quizora {
class PackageArchive;
}

// The subcommands of quizora-pack. Each takes the arguments after its name
// and returns the exit status; failures are thrown as UsageError or
// InputError.
namespace quizora::pack {

int BuildCommand(const Args& args);
int ListCommand(const Args& args);
int ExtractCommand(const Args& args);
int CheckCommand(const Args& args);
int LogCommand(const Args& args);
int GatherCommand(const Args& args);
int NewCommand(const Args& args);
int ImportCommand(const Args& args);
int ExportCommand(const Args& args);

// Loads the package carried by `file`; a file without one, or with a broken
// one, is an InputError that names the file and the offset of the fault.
void LoadPackage(const std::filesystem::path& file, PackageArchive& package);

}  // namespace quizora::pack

#pragma once

#include <filesystem>
#include <vector>

#include "package/unpack_plan.h"

namespace quizora {

// Where a test was unpacked.
struct UnpackedPackage {
    std::filesystem::path folder;
    std::filesystem::path definition;
    std::vector<std::filesystem::path> files;  // the definition first, then the media in package order
};

// Writes `plan` into a new folder inside `parent`, named after the test
// ("Физика"; when that name is taken, "Физика (2)", "Физика (3)", ...) and
// made by this call, so nothing that existed before is replaced and nothing
// is written outside it. Each file is created exclusively, never through a
// link. A failure removes what the call wrote and throws QuizoraError.
UnpackedPackage WriteUnpackedPackage(const UnpackPlan& plan, const std::filesystem::path& parent);

}  // namespace quizora

// Unpacking a test over arbitrary bytes: the plan either refuses the
// package with a bounded message, or names only files that stay inside the
// new folder, one file per name on any system, within the limits.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "package/item_names.h"
#include "package/quizora_error.h"
#include "package/package_archive.h"
#include "package/unpack_plan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quizora;
    MemoryStream stream(std::string_view(reinterpret_cast<const char*>(data), size));
    PackageArchive package;
    try {
        package.LoadFromStream(stream);
    } catch (const QuizoraError&) {
        // A broken package: what was read before the fault is planned below.
    }

    UnpackPlan plan;
    try {
        plan = PlanUnpacking(package);
    } catch (const UnpackRefused& refused) {
        // Ten causes of at most a few hundred bytes each, whatever the input.
        if (std::string_view(refused.what()).empty() || std::string_view(refused.what()).size() > 8192)
            __builtin_trap();
        return 0;
    }

    if (ItemFileNameProblem(plan.testName) || ItemFileNameProblem(plan.definitionName)) __builtin_trap();
    if (plan.media.size() > MaxUnpackedItems || plan.media.size() + 1 != static_cast<std::size_t>(package.Count()))
        __builtin_trap();
    std::set<std::string> files{ItemFileNameKey(plan.definitionName)};
    std::uint64_t bytes = plan.definitionText.size();
    for (const auto& item : plan.media) {
        if (ItemFileNameProblem(item.name)) __builtin_trap();
        if (!files.insert(ItemFileNameKey(item.name)).second) __builtin_trap();
        bytes += item.bytes.size();
    }
    if (bytes > MaxUnpackedBytes) __builtin_trap();
    return 0;
}

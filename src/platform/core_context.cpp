/*
 * Reads the definition anew from the package's first item on every call, keeping no copy.
 */
#include "platform/core_context.h"

namespace quizora {

std::unique_ptr<ScrambledDefinition> CoreContext::OpenDefinition() {
    auto definition = std::make_unique<ScrambledDefinition>();
    definition->LoadFromStream(package.Items(0).DataStream());
    return definition;
}

}  // namespace quizora

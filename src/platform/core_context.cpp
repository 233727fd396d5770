#include "platform/core_context.h"

namespace quizora {

std::unique_ptr<TCryptMemIniFile> CoreContext::OpenDefinition() {
    auto definition = std::make_unique<TCryptMemIniFile>();
    definition->LoadFromStream(package.Items(0).DataStream());
    return definition;
}

}  // namespace quizora

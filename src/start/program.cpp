/*
 * Each call loads the package's first item again and hands the caller sole ownership.
 */
#include "start/program.h"

namespace quizora {

std::unique_ptr<TCryptMemIniFile> Program::OpenDefinition() {
    auto definition = std::make_unique<TCryptMemIniFile>();
    definition->LoadFromStream(form2.Package.Items(0).DataStream());
    return definition;
}

}  // namespace quizora

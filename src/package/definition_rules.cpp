#include "package/definition_rules.h"

#include <algorithm>

#include "package/mem_ini_file.h"

namespace quizora {

std::vector<std::string> ReadVariants(const TMemIniFile& definition, std::string_view section, int count) {
    std::vector<std::string> variants;
    std::string previous;
    for (int k = 1; k <= std::min(count, MaxVariants); ++k) {
        previous = definition.ReadString(section, std::to_string(k), previous);
        variants.push_back(previous);
    }
    return variants;
}

}  // namespace quizora

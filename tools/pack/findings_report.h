#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checker/definition_checker.h"

// How quizora-pack prints the checker's findings.
namespace quizora::pack {

// One finding in the style of compilers, control characters escaped:
// FILE:LINE: ошибка|предупреждение: [Section] Key: explanation
std::string FormatFinding(std::string_view file, const checker::Finding& finding);

// All findings as one JSON document (UTF-8, ends with a line feed).
std::string FindingsJson(std::string_view file, const std::vector<checker::Finding>& findings);

}  // namespace quizora::pack

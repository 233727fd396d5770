#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quizora::checker {

// Whether "Str" can be the variant texts in some order, each followed by
// "#": the only way the ordering answer can be judged right. Where a "#"
// inside a variant makes the cut ambiguous the orders are tried within a
// budget; an exhausted budget, like a list too long to try, says yes.
bool OrderCanMatch(const std::vector<std::string>& variants, std::string_view str);

}  // namespace quizora::checker

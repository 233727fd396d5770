#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quizora {

class TMemIniFile;

// Small rules of the test definition that the player applies while it
// plays and quizora-pack applies while it checks, kept in one place so the
// two can never disagree.

// More variants than any list on screen can sensibly offer. A larger count
// (a typing slip such as "NumberOtvet=2000000000") is cut to it, so the
// question shows at once instead of exhausting the memory.
constexpr int MaxVariants = 1000;

// The texts of variants 1 to `count` of a question section, at most
// MaxVariants: a missing key takes the text of the variant before it, the
// first one the empty text. A count of 0 or less gives none.
std::vector<std::string> ReadVariants(const TMemIniFile& definition, std::string_view section, int count);

}  // namespace quizora

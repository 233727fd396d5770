#pragma once

#include <string>
#include <string_view>

// The teacher's guide (docs/guide.md) holds its key tables between marks
// that name what belongs there:
//   <!-- ключи: selection -->  ...  <!-- конец -->
//   <!-- точные значения -->  ...  <!-- конец -->
// The tables are made from the key table, so the guide follows the player.
namespace quizora::guide {

// The guide with every marked part made anew; the rest stays byte for
// byte. An unknown mark or one without its end throws std::runtime_error.
std::string WithGeneratedParts(std::string_view guide);

}  // namespace quizora::guide

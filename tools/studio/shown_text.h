#pragma once

#include <string>
#include <string_view>

namespace quizora::studio {

// The one way a text reaches the teacher's screen (a message box, a status
// line, a label): the editor's own texts and the tools' messages are UTF-8
// and pass as they are; bytes that are not UTF-8 can only be the core's
// Windows-1251 and are converted, so no message ever shows empty.
std::string ShownText(std::string_view text);

}  // namespace quizora::studio

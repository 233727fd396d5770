#pragma once

#include <string>
#include <string_view>

namespace quizora::pack {

// UTF-8 text from a package or a definition made safe to print on a
// terminal: control characters (C0, DEL and the C1 range) are written as
// visible escapes ("\x1b", "\u009b"), so a name can neither retitle nor
// clear the terminal nor forge a line of output.
std::string TerminalText(std::string_view utf8);

}  // namespace quizora::pack

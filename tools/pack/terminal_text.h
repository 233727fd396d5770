#pragma once

#include <string>
#include <string_view>

namespace quizora::pack {

// UTF-8 text from a package or a definition made safe to print on a
// terminal: VisibleText, so a name can neither retitle nor clear the
// terminal, nor forge a line of output, nor show itself reversed.
std::string TerminalText(std::string_view utf8);

}  // namespace quizora::pack

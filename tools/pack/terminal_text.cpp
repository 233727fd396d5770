/*
 * Passes text bound for the terminal through VisibleText.
 */
#include "terminal_text.h"

#include "package/visible_text.h"

namespace quizora::pack {

std::string TerminalText(std::string_view utf8) { return VisibleText(utf8); }

}  // namespace quizora::pack

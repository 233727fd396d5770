/*
 * Returns valid UTF-8 unchanged and converts all other text from Windows-1251.
 */
#include "shown_text.h"

#include "package/cp1251.h"

namespace quizora::studio {

std::string ShownText(std::string_view text) {
    if (cp1251::IsValidUtf8(text)) return std::string(text);
    return cp1251::ToUtf8(text);
}

}  // namespace quizora::studio

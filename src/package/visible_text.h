#pragma once

#include <string>
#include <string_view>

namespace quizora {

// UTF-8 text from outside (a package item's name, a file name, a bank's
// text) made safe to show on a terminal or in a message: control
// characters (C0, DEL and the C1 range) and the characters that turn the
// direction of text (the bidirectional marks, embeddings, overrides and
// isolates) and the Unicode line separators are written as visible escapes
// ("\x1b", "\u009b", "\u202e"). A name then can neither retitle or clear a
// terminal, nor forge a line, nor show itself reversed.
std::string VisibleText(std::string_view utf8);

// `text` cut to at most `maxBytes` bytes of UTF-8 (never inside a
// character), with "…" where it was cut: a message that repeats a text
// from outside stays a message.
std::string BoundedText(std::string_view utf8, std::size_t maxBytes);

}  // namespace quizora

#pragma once

#include <string>
#include <string_view>

// Text put into the class sheet's tables (UTF-8); its pages escape text
// with exchange::EscapeHtml.
namespace quizora::pack {

// Text as one CSV field between `separator`s: quoted where it holds the
// separator, a quote, a line end or blanks at its ends; and a field that a
// spreadsheet would take for a formula ("=", "+", "-", "@", tab, CR first)
// kept text by a leading "'".
std::string CsvText(std::string text, char separator);

}  // namespace quizora::pack

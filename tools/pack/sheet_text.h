#pragma once

#include <string>
#include <string_view>

// Text put into the class sheet's pages and tables (all UTF-8).
namespace quizora::pack {

// Text as HTML element content or an attribute value: & < > " escaped.
std::string HtmlText(std::string_view text);

// Text as one CSV field between `separator`s: quoted where it holds the
// separator, a quote, a line end or blanks at its ends; and a field that a
// spreadsheet would take for a formula ("=", "+", "-", "@", tab, CR first)
// kept text by a leading "'".
std::string CsvText(std::string text, char separator);

}  // namespace quizora::pack

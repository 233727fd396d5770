#pragma once

#include <string>
#include <string_view>

namespace quizora::guide {

// One self-contained HTML page (styles inside, nothing fetched) from the
// Markdown the guide is written in: headings, paragraphs, lists, tables,
// fenced code, block quotes, `code`, **bold** and [links](address). Text is
// escaped; only "<br>" passes through (line breaks in table cells), and
// "<!-- -->" lines are left out. Headings get ids, and a contents list of the
// second-level headings follows the first heading.
std::string GuideHtml(std::string_view markdown);

}  // namespace quizora::guide

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quizora::guide {

// The bytes of the picture a guide names (a screenshot of the editor),
// nothing when there is none.
using PictureSource = std::function<std::optional<std::string>(std::string_view name)>;

// One self-contained HTML page (styles inside, nothing fetched) from the
// Markdown the guide is written in: headings, paragraphs, lists, tables,
// fenced code, block quotes, `code`, **bold**, [links](address) and
// ![pictures](name.png). Pictures come from `pictures` and are put inside the
// page as data: addresses; a picture it does not have is left out. Text is
// escaped; only "<br>" passes through (line breaks in table cells), and
// "<!-- -->" lines are left out. Headings get ids, and a contents list of the
// second-level headings follows the first heading.
std::string GuideHtml(std::string_view markdown, const PictureSource& pictures = {});

}  // namespace quizora::guide

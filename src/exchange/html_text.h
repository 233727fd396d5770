#pragma once

#include <string>
#include <string_view>
#include <vector>

// Question texts of the exchange formats are HTML fragments; a definition
// holds plain lines. This is the small conversion between the two: not a
// general HTML reader, only what question texts use.
namespace quizora::exchange {

struct PlainText {
    std::vector<std::string> lines;  // paragraphs and line breaks, empty lines dropped
    // What the text refers to, in order: the "src" of every <img>, <audio>,
    // <video>, <source> and <embed>, the "data" of <object>, the "href" of
    // <a> (anchors inside the page left out).
    std::vector<std::string> links;
};

// Tags are dropped; <p>, <div>, <br>, <li>, <tr>, headings and the like end
// a line; the content of <script> and <style> is dropped; character
// references (&amp; &#1071; &#x42F; &nbsp; and the common named ones)
// become their characters; blanks inside a line collapse to one space.
PlainText HtmlToPlain(std::string_view html);

// Moodle's automatic format: HTML in which a line end is a line break.
PlainText AutoFormatToPlain(std::string_view text);

// The file a link names: its last path part, without query and fragment,
// "%xx" decoded ("@@PLUGINFILE@@/%D1%80.mp3?a=1" gives "р.mp3"); the link
// itself when that part is empty.
std::string LinkedFileName(std::string_view link);

// "<", ">", "&" and '"' as character references.
std::string EscapeHtml(std::string_view text);

// Lines as HTML paragraphs: <p>line</p> each, escaped.
std::string LinesToHtml(const std::vector<std::string>& lines);


}  // namespace quizora::exchange

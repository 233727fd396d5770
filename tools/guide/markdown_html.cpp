/*
 * Turns the Markdown of the guide into one HTML page that needs no other files. GuideHtml cuts the
 * text into lines, recognises a block by how its first line begins and gathers the lines that
 * belong to it. The text of a block goes through Inline, which handles the marks inside a line and
 * leaves plain text to Escaped; code blocks go to Escaped directly. Pictures come from the
 * caller's PictureSource and are written into the page itself. The contents list is complete only
 * after the last heading, so it is put in at the end.
 */
#include "markdown_html.h"

#include <vector>

#include "exchange/base64.h"

namespace quizora::guide {
namespace {

// Copied into the page's style element unescaped. The nav rules belong to the contents list: two
// columns on screen, left out in print.
constexpr std::string_view Style = R"(body{font-family:"Segoe UI",Arial,"DejaVu Sans",sans-serif;line-height:1.5;max-width:60em;margin:0 auto;padding:1em 2em;color:#222}
h1,h2,h3{line-height:1.25}h2{border-bottom:1px solid #ccc;padding-bottom:.2em;margin-top:2em}
code,pre{font-family:Consolas,"DejaVu Sans Mono",monospace;background:#f4f4f4}code{padding:0 .2em}
pre{padding:.6em 1em;overflow-x:auto;border:1px solid #ddd}
table{border-collapse:collapse;margin:1em 0}th,td{border:1px solid #bbb;padding:.3em .5em;vertical-align:top;text-align:left}
th{background:#eee}blockquote{margin:1em 0;padding:.2em 1em;border-left:4px solid #c90;background:#fff8e6}
img{display:block;max-width:100%;margin:.6em 0;border:1px solid #bbb}
nav ul{columns:2}@media print{nav{display:none}})";

// Makes text fit for both element content and quoted attributes, which is why the double quote is
// replaced too. "<br>" is the one tag let through, for line breaks inside table cells; "a<b"
// becomes "a&lt;b".
std::string Escaped(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 4) == "<br>") {
            out += "<br>";
            // Three here and one from the loop pass the four characters of the tag.
            i += 3;
            continue;
        }
        switch (text[i]) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += text[i];
        }
    }
    return out;
}

// The picture as a data: address, so that the page stays one file; nothing
// when the picture is missing or of a kind the page does not show.
std::string PictureAddress(std::string_view name, const PictureSource& pictures) {
    std::string_view type;
    // The ending is compared as written, in lower case; a name with another ending gets no type
    // and so no picture.
    if (name.ends_with(".png")) type = "image/png";
    if (name.ends_with(".jpg") || name.ends_with(".jpeg")) type = "image/jpeg";
    // The source may be an empty function, when the caller has no picture folder, and calling that
    // would throw.
    if (type.empty() || !pictures) return {};
    const std::optional<std::string> bytes = pictures(name);
    if (!bytes || bytes->empty()) return {};
    std::string address = "data:" + std::string(type) + ";base64,";
    // Line breaks in the Base64 text are dropped, so the address stays in one piece inside the src
    // attribute.
    for (char c : exchange::EncodeBase64(*bytes))
        if (c != '\r' && c != '\n') address += c;
    return address;
}

// `code`, **bold**, [text](address) and ![picture](name) inside a line.
std::string Inline(std::string_view text, const PictureSource& pictures) {
    // Tries the marks one after another at position i. A mark without its closing part falls
    // through to the plain text at the end of the loop and is shown as typed.
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '`') {
            const std::size_t close = text.find('`', i + 1);
            if (close != std::string_view::npos) {
                // Code is escaped but not read for further marks, so two asterisks inside it stay
                // asterisks.
                out += "<code>" + Escaped(text.substr(i + 1, close - i - 1)) + "</code>";
                i = close + 1;
                continue;
            }
        }
        if (text.substr(i, 2) == "**") {
            const std::size_t close = text.find("**", i + 2);
            if (close != std::string_view::npos) {
                // Calls itself for the text between the asterisks, so code or a link inside bold
                // text works as well.
                out += "<strong>" + Inline(text.substr(i + 2, close - i - 2), pictures) + "</strong>";
                i = close + 2;
                continue;
            }
        }
        if (text.substr(i, 2) == "![") {
            const std::size_t middle = text.find("](", i);
            // The closing bracket is looked for only after "](" has been found; without it npos is
            // passed on and the one test below covers both cases.
            const std::size_t close = middle == std::string_view::npos ? middle : text.find(')', middle);
            if (close != std::string_view::npos) {
                // A missing picture leaves nothing behind: the text around it
                // reads on without it.
                const std::string address = PictureAddress(text.substr(middle + 2, close - middle - 2), pictures);
                if (!address.empty())
                    out += "<img src=\"" + address + "\" alt=\"" + Escaped(text.substr(i + 2, middle - i - 2)) + "\">";
                i = close + 1;
                continue;
            }
        }
        if (text[i] == '[') {
            const std::size_t middle = text.find("](", i);
            const std::size_t close = middle == std::string_view::npos ? middle : text.find(')', middle);
            // A link has to close before the next line break. With no line break at all find gives
            // npos, the largest value, and the condition holds.
            if (close != std::string_view::npos && text.find('\n', i) > close) {
                out += "<a href=\"" + Escaped(text.substr(middle + 2, close - middle - 2)) + "\">" +
                       Inline(text.substr(i + 1, middle - i - 1), pictures) + "</a>";
                i = close + 1;
                continue;
            }
        }
        // The search starts one past i, so a lone mark standing at i is written out as text and
        // the loop moves on by at least one byte. In "5 * 3" the first round writes "5 " and the
        // second "* 3".
        std::size_t next = text.find_first_of("`*[!", i + 1);
        if (next == std::string_view::npos) next = text.size();
        out += Escaped(text.substr(i, next - i));
        i = next;
    }
    return out;
}

// Takes off the carriage return along with the spaces, so a guide with Windows line ends is read
// the same way. Tabs are kept. The result points into the given text and lives no longer than it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// The outer bars are taken off first, otherwise they would add an empty cell at each end. A bar
// after a backslash does not divide: "| a \| b | c |" gives "a \| b" and "c", with the backslash
// left for CellText to remove.
std::vector<std::string_view> Cells(std::string_view row) {
    row = Trimmed(row);
    if (row.starts_with('|')) row.remove_prefix(1);
    if (row.ends_with('|')) row.remove_suffix(1);
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= row.size(); ++i) {
        // The end of the row closes the last cell just as a bar would, hence the <= in the loop.
        if (i == row.size() || (row[i] == '|' && (i == 0 || row[i - 1] != '\\'))) {
            cells.push_back(Trimmed(row.substr(start, i - start)));
            start = i + 1;
        }
    }
    return cells;
}

// The backslash before a bar goes before Inline runs, so that a bar inside code in a table is
// shown without it. Other backslashes stay.
std::string CellText(std::string_view cell, const PictureSource& pictures) {
    std::string text;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == '|') continue;
        text += cell[i];
    }
    return Inline(text, pictures);
}

// Sets ordered and rest only when it returns true. An item is "- " or digits followed by ". ", so
// "12. text" gives "text" while "12.5" is not one. The number is dropped, and the browser counts
// the items itself.
bool IsListItem(std::string_view line, bool& ordered, std::string_view& rest) {
    if (line.starts_with("- ")) {
        ordered = false;
        rest = line.substr(2);
        return true;
    }
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits > 0 && line.substr(digits, 2) == ". ") {
        ordered = true;
        rest = line.substr(digits + 2);
        return true;
    }
    return false;
}

}  // namespace

std::string GuideHtml(std::string_view markdown, const PictureSource& pictures) {
    std::vector<std::string_view> lines;
    // With <= a text that ends in a line break gives one last empty line. The lines are views into
    // markdown, not copies.
    for (std::size_t pos = 0; pos <= markdown.size();) {
        std::size_t end = markdown.find('\n', pos);
        if (end == std::string_view::npos) end = markdown.size();
        lines.push_back(markdown.substr(pos, end - pos));
        pos = end + 1;
    }
    // Used when the guide has no first-level heading; with several of them the last one gives the
    // title.
    std::string title = "Руководство";
    std::string body, contents;
    int headings = 0;
    bool contentsPlaced = false;
    // There is no step in the loop head, because a block may take several lines: i is moved on
    // inside the branches.
    for (std::size_t i = 0; i < lines.size();) {
        const std::string_view line = Trimmed(lines[i]);
        bool ordered = false;
        std::string_view rest;
        // Takes just this one line, which is enough for the guide's marks, as each of them fills a
        // single line.
        if (line.empty() || line.starts_with("<!--")) {
            ++i;
        } else if (line.starts_with("```")) {
            // Lines are taken untrimmed, so the indentation of the code survives. A block without
            // a closing fence runs to the end of the guide.
            body += "<pre><code>";
            for (++i; i < lines.size() && !Trimmed(lines[i]).starts_with("```"); ++i)
                body += Escaped(lines[i]) + "\n";
            body += "</code></pre>\n";
            ++i;
        } else if (line.starts_with('#')) {
            std::size_t level = 0;
            while (level < line.size() && line[level] == '#') ++level;
            const std::string_view text = Trimmed(line.substr(level));
            // Numbered over headings of all levels, and the same id serves the contents link
            // below. A heading added in the middle shifts the ids after it.
            const std::string id = "r" + std::to_string(++headings);
            if (level == 1) title = std::string(text);
            if (level == 2) contents += "<li><a href=\"#" + id + "\">" + Inline(text, pictures) + "</a></li>\n";
            // Holds the place of the contents before the first second-level heading, after the
            // title and the introduction. Only second-level headings are listed.
            if (level == 2 && !contentsPlaced) {
                body += "@CONTENTS@";
                contentsPlaced = true;
            }
            // Deeper headings are written as h4: five signs give level 5 and the tag "h4".
            const std::string tag = "h" + std::to_string(level > 4 ? 4 : level);
            body += "<" + tag + " id=\"" + id + "\">" + Inline(text, pictures) + "</" + tag + ">\n";
            ++i;
        } else if (line.starts_with('|') && i + 1 < lines.size() && Trimmed(lines[i + 1]).starts_with("|-")) {
            body += "<table>\n<tr>";
            for (auto cell : Cells(line)) body += "<th>" + CellText(cell, pictures) + "</th>";
            body += "</tr>\n";
            // Passes the heading row and the row of dashes under it; the rows that follow are data
            // until a line does not begin with a bar.
            for (i += 2; i < lines.size() && Trimmed(lines[i]).starts_with('|'); ++i) {
                body += "<tr>";
                for (auto cell : Cells(lines[i])) body += "<td>" + CellText(cell, pictures) + "</td>";
                body += "</tr>\n";
            }
            body += "</table>\n";
        } else if (line.starts_with("> ") || line == ">") {
            // The lines of a quotation are joined with spaces into one paragraph, each without its
            // sign.
            std::string text;
            for (; i < lines.size() && Trimmed(lines[i]).starts_with('>'); ++i)
                text += std::string(Trimmed(Trimmed(lines[i]).substr(1))) + " ";
            body += "<blockquote><p>" + Inline(Trimmed(text), pictures) + "</p></blockquote>\n";
        } else if (IsListItem(line, ordered, rest)) {
            body += ordered ? "<ol>\n" : "<ul>\n";
            // Kept apart from ordered, which remembers how the list began. When "1. b" follows "-
            // a" the kinds differ, the loop ends, the list is closed with the right tag and the
            // next round opens a new one.
            bool itemOrdered = ordered;
            while (i < lines.size() && IsListItem(Trimmed(lines[i]), itemOrdered, rest) && itemOrdered == ordered) {
                std::string item(rest);
                // Continuation lines are indented.
                for (++i; i < lines.size() && lines[i].starts_with("  ") && !Trimmed(lines[i]).empty(); ++i)
                    item += " " + std::string(Trimmed(lines[i]));
                body += "<li>" + Inline(item, pictures) + "</li>\n";
            }
            body += ordered ? "</ol>\n" : "</ul>\n";
        } else {
            // Lines run together into one paragraph until an empty line or the beginning of
            // another kind of block.
            std::string text;
            for (; i < lines.size(); ++i) {
                const std::string_view next = Trimmed(lines[i]);
                bool ignored = false;
                std::string_view ignoredRest;
                if (next.empty() || next.starts_with('#') || next.starts_with("```") || next.starts_with('|') ||
                    next.starts_with('>') || next.starts_with("<!--") || IsListItem(next, ignored, ignoredRest))
                    break;
                text += std::string(next) + " ";
            }
            // A paragraph of one missing picture leaves nothing.
            const std::string paragraph = Inline(Trimmed(text), pictures);
            if (paragraph.find_first_not_of(' ') != std::string::npos) body += "<p>" + paragraph + "</p>\n";
        }
    }
    // A guide without second-level headings never got the placeholder and so gets no contents
    // list. The 10 in the replacement is the length of "@CONTENTS@" and must change with it.
    const std::size_t at = body.find("@CONTENTS@");
    if (at != std::string::npos)
        body.replace(at, 10, "<nav><h2>Содержание</h2>\n<ul>\n" + contents + "</ul></nav>\n");
    // The title goes through Escaped rather than Inline, because a title element shows tags as
    // plain text.
    return "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escaped(title) +
           "</title>\n<style>\n" + std::string(Style) + "\n</style>\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}

}  // namespace quizora::guide

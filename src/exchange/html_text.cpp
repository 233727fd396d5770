/*
 * Converts question HTML to plain lines plus the links it refers to, and plain lines back to HTML.
 * HtmlToPlain makes one forward pass: it gathers text with LF as the line end mark, hands tags to
 * AddLink for their links and "&" to DecodeReference, and lets NonEmptyLines cut the result at the
 * end. The automatic format goes through the same pass after its line ends have been turned into
 * tags. In the other direction LinesToHtml relies on EscapeHtml, so that HtmlToPlain reads the
 * same characters back.
 */
#include "exchange/html_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "exchange/text_lines.h"
#include "package/cp1251.h"

namespace quizora::exchange {
namespace {

// Names are in lower case because they are compared with a lowered tag name. Opening and closing
// tags both match, so "<p>a</p>" gives two line ends, and the empty line is dropped later.
constexpr std::array<std::string_view, 20> LineEndingTags = {
    "p", "div", "br", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "table", "pre", "blockquote",
    "hr", "dt", "dd", "section"};

// Matched exactly, case included: "&amp;" is found here, "&AMP;" is not and stays in the text as
// written.
constexpr std::array<std::pair<std::string_view, char32_t>, 24> NamedReferences = {{
    {"amp", U'&'},      {"lt", U'<'},       {"gt", U'>'},       {"quot", U'"'},     {"apos", U'\''},
    {"nbsp", U'\u00A0'}, {"laquo", U'«'},    {"raquo", U'»'},    {"mdash", U'—'},    {"ndash", U'–'},
    {"hellip", U'…'},   {"copy", U'©'},     {"reg", U'®'},      {"deg", U'°'},      {"plusmn", U'±'},
    {"times", U'×'},    {"divide", U'÷'},   {"minus", U'−'},    {"le", U'≤'},       {"ge", U'≥'},
    {"ne", U'≠'},       {"bull", U'•'},     {"lsquo", U'‘'},    {"rsquo", U'’'},
}};

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return LowerAscii(c); });
    return lower;
}

// "-" counts as part of a name, which keeps AttributeValue from taking "data-src" for "src".
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ':' ||
           c == '_';
}

// The longest name or number between "&" and ";" that is read.
constexpr std::size_t MaxReferenceLength = 10;

// A character reference at `at` (just after "&"): its text and length, or
// nothing when it is not one. Only the few bytes a reference can span are
// looked at, so a text of many "&" is read in one pass.
bool DecodeReference(std::string_view html, std::size_t at, std::string& out, std::size_t& length) {
    // One more than the limit leaves room for the ";" itself, so a name of exactly 10 characters
    // is still found. On every false return `out` and `length` are untouched, and the caller keeps
    // "&" as text.
    const std::size_t semicolon = html.substr(at, MaxReferenceLength + 1).find(';');
    if (semicolon == std::string_view::npos || semicolon == 0) return false;
    const std::string_view name = html.substr(at, semicolon);
    char32_t codePoint = 0;
    if (name[0] == '#') {
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            if (digit < 0) return false;
            codePoint = codePoint * (hex ? 16 : 10) + static_cast<char32_t>(digit);
            // Checked after each digit, so the value cannot overflow: at most 0x10FFFF * 16 + 15
            // fits in 32 bits. "#x42F" runs 4, 66, 1071.
            if (codePoint > 0x10FFFF) return false;
        }
        // Zero and the surrogate range are not characters that UTF-8 can carry, so the replacement
        // character stands in for them.
        if (codePoint == 0 || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = U'\uFFFD';
    } else {
        const auto named = std::find_if(NamedReferences.begin(), NamedReferences.end(),
                                        [&](const auto& entry) { return entry.first == name; });
        if (named == NamedReferences.end()) return false;
        codePoint = named->second;
    }
    cp1251::AppendUtf8(out, codePoint);
    // The name plus "&" and ";": "&lt;" has a name of 2 and a length of 4.
    length = name.size() + 2;
    return true;
}

// Searches a lowered copy but cuts the value from `tag` itself, so the case of file names
// survives. Both have the same length, which lets one offset serve for both. The result is empty
// when the attribute is absent or has no value.
std::string AttributeValue(std::string_view tag, std::string_view attribute) {
    const std::string lower = LowerAscii(tag);
    std::size_t at = 0;
    while ((at = lower.find(attribute, at)) != std::string::npos) {
        const bool startsName = at > 0 && !IsNameChar(lower[at - 1]);
        std::size_t after = at + attribute.size();
        // Moved on before any `continue`, so the search always advances: in "srcset=... src=..."
        // the first hit fails on the missing "=" and the second is taken.
        at = after;
        if (!startsName) continue;
        while (after < tag.size() && tag[after] == ' ') ++after;
        if (after >= tag.size() || tag[after] != '=') continue;
        ++after;
        while (after < tag.size() && tag[after] == ' ') ++after;
        if (after >= tag.size()) return {};
        const char quote = tag[after];
        if (quote == '"' || quote == '\'') {
            const std::size_t end = tag.find(quote, after + 1);
            return std::string(tag.substr(after + 1, (end == std::string_view::npos ? tag.size() : end) - after - 1));
        }
        std::size_t end = after;
        while (end < tag.size() && tag[end] != ' ' && tag[end] != '>' && tag[end] != '/') ++end;
        return std::string(tag.substr(after, end - after));
    }
    return {};
}

// The link a tag makes, if any, appended to `links`.
void AddLink(std::string_view name, std::string_view tag, std::vector<std::string>& links) {
    std::string link;
    if (name == "img" || name == "audio" || name == "video" || name == "source" || name == "embed")
        link = AttributeValue(tag, "src");
    else if (name == "object") link = AttributeValue(tag, "data");
    else if (name == "a") link = AttributeValue(tag, "href");
    else return;
    // A link starting with "#" points inside the page and names no file.
    if (!link.empty() && link.front() != '#') links.push_back(std::move(link));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

PlainText HtmlToPlain(std::string_view html) {
    PlainText plain;
    std::string text;  // LF marks a line end
    std::string skipUntil;  // the closing tag of <script> or <style> while inside one
    // The next ">" at or after a "<", found once for all the "<" before it: a
    // text of many "<" without ">" is read in one pass.
    std::size_t nextClose = 0;
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        if (c == '<') {
            if (html.substr(i, 4) == "<!--") {
                const std::size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            // Searched again only once the scan has passed the last ">" found. After npos there is
            // none left, so the rest of the text is not searched again.
            if (nextClose != std::string_view::npos && nextClose <= i) nextClose = html.find('>', i + 1);
            const std::size_t end = nextClose;
            if (end == std::string_view::npos) {  // a lone "<" is text
                if (skipUntil.empty()) text += c;
                ++i;
                continue;
            }
            const std::string_view tag = html.substr(i + 1, end - i - 1);
            const bool closing = !tag.empty() && tag[0] == '/';
            std::size_t nameEnd = closing ? 1 : 0;
            while (nameEnd < tag.size() && IsNameChar(tag[nameEnd])) ++nameEnd;
            const std::string name = LowerAscii(tag.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));
            if (name.empty() && !closing) {  // "a < b" and the like
                if (skipUntil.empty()) text += c;
                ++i;
                continue;
            }
            i = end + 1;
            if (!skipUntil.empty()) {
                // Inside a script or style no other tag counts: no links, no line ends, no text,
                // until the closing tag of the same name.
                if (closing && name == skipUntil) skipUntil.clear();
                continue;
            }
            if (!closing && (name == "script" || name == "style")) {
                skipUntil = name;
                continue;
            }
            if (!closing) AddLink(name, tag, plain.links);
            if (std::find(LineEndingTags.begin(), LineEndingTags.end(), name) != LineEndingTags.end()) text += '\n';
            else if (name == "td" || name == "th") text += ' ';
            continue;
        }
        if (!skipUntil.empty()) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        if (c == '&' && DecodeReference(html, i + 1, text, length)) {
            i += length;
            continue;
        }
        // A line end in the source is only a blank in HTML. It must not reach `text` as LF, which
        // NonEmptyLines would take for a line break.
        text += c == '\n' || c == '\r' ? ' ' : c;
        ++i;
    }
    plain.lines = NonEmptyLines(text);
    return plain;
}

PlainText AutoFormatToPlain(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (const char c : text) {
        // Must happen before HtmlToPlain, which turns a bare LF into a blank.
        if (c == '\n') html += "<br>";
        else html += c;
    }
    return HtmlToPlain(html);
}

std::string LinkedFileName(std::string_view link) {
    std::string_view path = link.substr(0, link.find_first_of("?#"));
    // The path is split before "%xx" is decoded, so an encoded slash stays inside the name.
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    if (path.empty()) return std::string(link);
    std::string name;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // A "%" without two hex digits after it is kept as it stands. "a%20b" gives 2 * 16 + 0 =
        // 32, a blank, and the loop then skips the two digits.
        if (path[i] == '%' && i + 2 < path.size() && HexDigit(path[i + 1]) >= 0 && HexDigit(path[i + 2]) >= 0) {
            name += static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2]));
            i += 2;
        } else {
            name += path[i];
        }
    }
    return name;
}

// The apostrophe is left alone, so an attribute value built from the result must stand in double
// quotes.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// One paragraph for each line, so the breaks survive reading; no lines give an empty string.
std::string LinesToHtml(const std::vector<std::string>& lines) {
    std::string html;
    for (const auto& line : lines) html += "<p>" + EscapeHtml(line) + "</p>";
    return html;
}

}  // namespace quizora::exchange

/*
 * Splits a definition file into lines that hold both their original bytes and their Windows-1251
 * text, and joins them again. FromBytes settles the encoding, line end and key spelling once, and
 * MakeLine and Splice shape new lines after the first two. Bytes joins the raw halves and
 * PlainText the text halves, so a change must keep both halves of a line in step. Splice returns
 * what it took out and put in, which Put can swap back as it stands.
 */
#include "document/definition_lines.h"

#include <algorithm>

#include "package/cp1251.h"

namespace quizora::document {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Plain char may be signed, and a byte above 127 would then compare as negative; hence the cast.
bool HasHighByte(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) > 127; });
}

}  // namespace

// The name and value are views into `lineText` and last only as long as the caller's string. The
// order of the tests matters: ";[a]" is a comment, "[a=b]" a section because brackets are tried
// before "=", and "[a]=b" a key because it does not end in "]".
LineShape ShapeOf(std::string_view lineText) {
    const std::string_view line = cp1251::TrimView(lineText);
    if (line.empty()) return {};
    if (line.front() == ';') return {LineShape::Kind::Comment, {}, {}};
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
        return {LineShape::Kind::Section, cp1251::TrimView(line.substr(1, line.size() - 2)), {}};
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {LineShape::Kind::Other, {}, {}};
    // Only the first "=" divides the line: "a=b=c" is key "a" with value "b=c".
    return {LineShape::Kind::Key, cp1251::TrimView(line.substr(0, equals)), cp1251::TrimView(line.substr(equals + 1))};
}

DefinitionLines DefinitionLines::FromBytes(std::string_view bytes) {
    DefinitionLines result;
    if (bytes.starts_with(Utf8Bom)) {
        result.encoding_ = TextEncoding::Utf8WithBom;
        // The mark is cut off so that it does not become part of the first line's text; Bytes
        // writes it back from the encoding.
        bytes.remove_prefix(Utf8Bom.size());
    } else if (HasHighByte(bytes) && cp1251::IsValidUtf8(bytes)) {
        // A pure ASCII file does not come here and stays Cp1251, so letters above 127 added to it
        // later are written as single bytes.
        result.encoding_ = TextEncoding::Utf8;
    }
    const bool utf8 = result.encoding_ != TextEncoding::Cp1251;

    bool endKnown = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // One search for either end: two searches would each run to the end
        // of a file that has only the other.
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        DefinitionLine line;
        line.raw = std::string(bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        if (end == std::string_view::npos) {
            pos = bytes.size();
        } else {
            // CR LF counts as one end, a lone CR or LF as one too. "a\r\nb\nc" gives the ends
            // "\r\n", "\n" and "", and the first of them becomes the file's line end.
            const std::size_t endLength = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
            line.end = std::string(bytes.substr(end, endLength));
            pos = end + endLength;
            if (!endKnown) result.lineEnd_ = line.end;
            endKnown = true;
        }
        line.text = utf8 ? cp1251::FromUtf8(line.raw) : line.raw;
        result.lines_.push_back(std::move(line));
    }

    for (const auto& line : result.lines_) {
        const LineShape shape = ShapeOf(line.text);
        if (shape.kind != LineShape::Kind::Key) continue;
        const std::string_view text = cp1251::TrimView(line.text);
        const std::size_t equals = text.find('=');
        // Both sides need a blank: "a = b" gives " = ", while "a= b" gives "=". So does "a =",
        // since trimming leaves nothing after the sign.
        const bool spaced = equals > 0 && equals + 1 < text.size() && text[equals - 1] == ' ' && text[equals + 1] == ' ';
        result.keySeparator_ = spaced ? " = " : "=";
        break;
    }
    return result;
}

DefinitionLines DefinitionLines::Empty(TextEncoding encoding, std::string lineEnd) {
    DefinitionLines result;
    result.encoding_ = encoding;
    result.lineEnd_ = std::move(lineEnd);
    return result;
}

std::string DefinitionLines::Encode(std::string_view text) const {
    return encoding_ == TextEncoding::Cp1251 ? std::string(text) : cp1251::ToUtf8(text);
}

std::string DefinitionLines::Bytes() const {
    std::string bytes;
    if (encoding_ == TextEncoding::Utf8WithBom) bytes = Utf8Bom;
    for (const auto& line : lines_) {
        bytes += line.raw;
        bytes += line.end;
    }
    return bytes;
}

std::string DefinitionLines::PlainText() const {
    std::size_t size = 0;
    for (const auto& line : lines_) size += line.text.size() + line.end.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines_) {
        text += line.text;
        text += line.end;
    }
    return text;
}

DefinitionLine DefinitionLines::MakeLine(std::string text) const {
    // A value can never hold a line end: it would split the line.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
    DefinitionLine line;
    // Encoded before the move below, which empties `text`.
    line.raw = Encode(text);
    line.text = std::move(text);
    line.end = lineEnd_;
    return line;
}

DefinitionLines::Replaced DefinitionLines::Splice(std::size_t at, std::size_t count,
                                                  std::vector<DefinitionLine> inserted) {
    // A position past the end appends, and the count is cut to the lines that exist.
    at = std::min(at, lines_.size());
    count = std::min(count, lines_.size() - at);
    const bool reachesEnd = at + count == lines_.size();
    const bool lastWithoutEnd = !lines_.empty() && lines_.back().end.empty();
    if (reachesEnd && lastWithoutEnd && at > 0 && count == 0) {
        // The old last line gets a line end before anything follows it.
        --at;
        ++count;
        inserted.insert(inserted.begin(), lines_[at]);
    } else if (reachesEnd && lastWithoutEnd && inserted.empty() && at > 0) {
        // The line before the removed ones becomes the last: it loses its end.
        --at;
        ++count;
        inserted.push_back(lines_[at]);
    }
    for (auto& line : inserted) {
        if (line.end.empty()) line.end = lineEnd_;
    }
    // Keeps the file ending without a line end. With the lines "a\r\n" and "b", appending "c"
    // replaces "b" by "b\r\n" and "c"; removing "b" replaces both lines by a bare "a".
    if (reachesEnd && lastWithoutEnd && !inserted.empty()) inserted.back().end.clear();

    Replaced replaced;
    replaced.at = at;
    // Copied before Put erases them; undo needs these lines with their old ends.
    replaced.removed.assign(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                            lines_.begin() + static_cast<std::ptrdiff_t>(at + count));
    Put(at, count, inserted);
    replaced.inserted = std::move(inserted);
    return replaced;
}

// Nothing is clamped here: the range must lie within the lines. Undo passes the size of `inserted`
// as the count and `removed` as the lines, redo the reverse.
void DefinitionLines::Put(std::size_t at, std::size_t count, const std::vector<DefinitionLine>& lines) {
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(at);
    const auto kept = lines_.erase(first, first + static_cast<std::ptrdiff_t>(count));
    lines_.insert(kept, lines.begin(), lines.end());
}

}  // namespace quizora::document

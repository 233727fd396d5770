#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quizora::document {

// How a definition file is written on disk. The text inside is always
// Windows-1251; only the bytes of the file differ.
enum class TextEncoding { Cp1251, Utf8, Utf8WithBom };

// One line of a definition file.
struct DefinitionLine {
    std::string text;  // Windows-1251, without its line end
    std::string raw;   // the file's bytes of the line, without its line end
    std::string end;   // "\r\n", "\n", "\r", or "" for a last line without one
};

// What a line is to the definition parser (IniFile): the same trimming,
// comment and section rules, so the editor and the player agree on every
// line.
struct LineShape {
    enum class Kind { Blank, Comment, Section, Key, Other };
    Kind kind = Kind::Blank;
    std::string_view name;   // section name, or key (trimmed)
    std::string_view value;  // key value (trimmed)
};
LineShape ShapeOf(std::string_view lineText);

// The lines of a definition file, kept so that writing them back gives the
// file's own bytes: each line holds its original bytes and line end, and a
// changed line is encoded as the file was (Windows-1251 or UTF-8, with or
// without the byte-order mark).
class DefinitionLines {
public:
    // A file's bytes. A file that starts with the UTF-8 byte-order mark, or
    // is valid UTF-8 and holds a byte above 127, is UTF-8 (as quizora-pack
    // reads it); any other is Windows-1251. Characters of a UTF-8 file that
    // Windows-1251 cannot hold read as "?" but stay in the file's bytes as
    // long as their line is not changed.
    static DefinitionLines FromBytes(std::string_view bytes);
    // An empty text of the given style (a new definition: Windows-1251, CR LF).
    static DefinitionLines Empty(TextEncoding encoding = TextEncoding::Cp1251, std::string lineEnd = "\r\n");

    std::string Bytes() const;
    // The Windows-1251 text with the original line ends: what the player
    // and the checker read, line numbers included.
    std::string PlainText() const;

    TextEncoding Encoding() const { return encoding_; }
    const std::string& LineEnd() const { return lineEnd_; }
    // The spelling between key and value of new key lines ("=" or " = "),
    // taken from the first key line of the file.
    const std::string& KeySeparator() const { return keySeparator_; }

    std::size_t Size() const { return lines_.size(); }
    const DefinitionLine& operator[](std::size_t index) const { return lines_[index]; }
    const std::vector<DefinitionLine>& All() const { return lines_; }

    // A new line holding `text` (Windows-1251) in the file's encoding and
    // line end.
    DefinitionLine MakeLine(std::string text) const;

    // Replaces `count` lines from `at` on with `inserted`. The range may grow
    // by one line backwards, when the file's last line has no end and a line
    // must follow it; the returned range is the one actually replaced, so an
    // undo can put it back. Inserted lines get the file's line end, except
    // the file's new last line when the file had none there.
    struct Replaced {
        std::size_t at = 0;
        std::vector<DefinitionLine> removed;
        std::vector<DefinitionLine> inserted;
    };
    Replaced Splice(std::size_t at, std::size_t count, std::vector<DefinitionLine> inserted);
    // Replaces `count` lines from `at` on with `lines` exactly as they are
    // (undo and redo of a Splice).
    void Put(std::size_t at, std::size_t count, const std::vector<DefinitionLine>& lines);

private:
    std::string Encode(std::string_view text) const;

    std::vector<DefinitionLine> lines_;
    TextEncoding encoding_ = TextEncoding::Cp1251;
    std::string lineEnd_ = "\r\n";
    std::string keySeparator_ = "=";
};

}  // namespace quizora::document

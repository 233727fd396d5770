#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quizora {

// An INI text held in memory, read-only once parsed. Section and key names
// are found without regard to letter case (Windows-1251 upper-casing); where
// a name occurs twice the last occurrence is found. Reads from several
// threads at once need a reader each: a look-up may fill an index.
class IniFile {
public:
    IniFile() = default;
    virtual ~IniFile() = default;
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Replaces the content with the parse of `text`: lines end at CR, LF or
    // CR LF, a NUL byte ends the text, lines are trimmed of codes 0 to 32,
    // ";" starts a comment, "[name]" a section, "key=value" a key line, and
    // lines before the first section are skipped.
    void SetText(std::string text);

    std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;
    // All section names in text order, repeated names included.
    void ReadSections(std::vector<std::string>& list) const;

    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // Writes the content back to its file. An in-memory INI has none.
    virtual void UpdateFile() {}

    struct Entry {
        std::string_view key;
        std::string_view value;
        int line;  // 1-based line number in the text
    };
    struct Section {
        std::string_view name;
        int line;
        std::span<const Entry> entries;    // in text order
        std::vector<int> linesWithoutKey;  // lines of the section that hold no "="
    };
    // The parsed sections in text order, for tools that report on a text.
    const std::vector<Section>& Sections() const { return sections_; }
    // Lines before the first section that are neither empty nor comments;
    // they are skipped.
    const std::vector<int>& LinesBeforeFirstSection() const { return linesBeforeFirstSection_; }

    // The look-up every read makes, for tools that report on what a read
    // finds: the last section of the name, and in it the last key line of
    // the name; nothing when there is none.
    const Section* FindSection(std::string_view section) const;
    const Entry* FindEntry(const Section& section, std::string_view key) const;

private:
    const Entry* FindEntry(std::string_view section, std::string_view key) const;
    using KeyIndex = std::vector<std::pair<std::uint64_t, std::uint32_t>>;  // key hash, entry
    const KeyIndex& KeyIndexOf(const Section& section) const;

    std::string text_;  // the views of sections_ point into it
    std::vector<Section> sections_;
    std::vector<Entry> entries_;  // the key lines of all sections, in text order
    std::vector<int> linesBeforeFirstSection_;
    std::unordered_map<std::string, std::size_t> lastSectionByUpperName_;
    // The keys of a large section sorted by a hash of their upper-cased
    // names, made at the first look-up in it, so that reading every key of
    // a section of a million keys takes no quadratic time.
    mutable std::unordered_map<std::size_t, KeyIndex> keyIndexes_;
};

}  // namespace quizora

/*
 * Splits an INI text into sections and entries and answers lookups by section and key. SetText
 * must run first: it stores the text and rebuilds the section list, the name index and the list of
 * lines before the first section. Reads go through FindSection and FindEntry, which ignore case
 * and let the last duplicate win. The typed readers turn the found value into a string, integer or
 * boolean, or return the caller's fallback.
 */
#include "package/mem_ini_file.h"

#include "package/cp1251.h"
#include "package/numbers.h"

namespace quizora {

void TMemIniFile::SetText(std::string text) {
    sections_.clear();
    linesBeforeFirstSection_.clear();
    lastSectionByUpperName_.clear();
    // The text ends at its first NUL byte; whatever follows is dropped before parsing.
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    text_ = std::move(text);

    // The views below point into text_, so the move must come first.
    const std::string_view all = text_;
    std::size_t pos = 0;
    int lineNumber = 0;
    while (pos < all.size()) {
        std::size_t end = all.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view line = cp1251::TrimView(all.substr(pos, end - pos));
        // Blank and comment lines count too, so the numbers match the text, starting at 1.
        ++lineNumber;
        // CR LF is one line end; a lone CR or LF is one as well.
        pos = end + (end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n' ? 2 : 1);

        if (line.empty() || line.front() == ';') continue;
        // The length test keeps a lone "[" from passing as a header; "[]" opens a section with the
        // empty name.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view name = cp1251::TrimView(line.substr(1, line.size() - 2));
            // Taken before push_back, size() is the index the new section will get. A repeated
            // name overwrites the older index, so lookups see only the last such section.
            lastSectionByUpperName_[cp1251::UpperCase(name)] = sections_.size();
            sections_.push_back({name, lineNumber, {}, {}});
            continue;
        }
        if (sections_.empty()) {
            linesBeforeFirstSection_.push_back(lineNumber);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {  // can never be found as a key
            sections_.back().linesWithoutKey.push_back(lineNumber);
            continue;
        }
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c".
        sections_.back().entries.push_back(
            {cp1251::TrimView(line.substr(0, equals)), cp1251::TrimView(line.substr(equals + 1)), lineNumber});
    }
}

const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view section) const {
    const auto found = lastSectionByUpperName_.find(cp1251::UpperCase(section));
    return found == lastSectionByUpperName_.end() ? nullptr : &sections_[found->second];
}

const TMemIniFile::Entry* TMemIniFile::FindEntry(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    if (found == nullptr) return nullptr;
    // Searching backwards makes the last of several equal keys win.
    for (auto entry = found->entries.rbegin(); entry != found->entries.rend(); ++entry) {
        if (cp1251::EqualsNoCase(entry->key, key)) return &*entry;
    }
    return nullptr;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Entry* entry = FindEntry(section, key);
    // A key with an empty value yields the empty text, not the fallback.
    return std::string(entry ? entry->value : fallback);
}

std::int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const Entry* entry = FindEntry(section, key);
    return entry ? ParseIniInteger(entry->value, fallback) : fallback;
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    // Any number but 0 is true; a word such as "true" is no number and gives the fallback.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TMemIniFile::ReadSections(std::vector<std::string>& list) const {
    list.clear();
    list.reserve(sections_.size());
    for (const auto& section : sections_) list.emplace_back(section.name);
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindEntry(section, key) != nullptr;
}

}  // namespace quizora

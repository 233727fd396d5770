#include "package/ini_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "package/cp1251.h"
#include "package/numbers.h"

namespace quizora {

namespace {

// The next CR or LF at or after `pos`, or the end of `text`. The two
// positions found last are kept, so each byte is searched once for each
// mark (std::string_view::find_first_of searches the set for every byte).
class LineEnds {
public:
    explicit LineEnds(std::string_view text) : text_(text), cr_(Find('\r', 0)), lf_(Find('\n', 0)) {}

    std::size_t From(std::size_t pos) {
        if (cr_ < pos) cr_ = Find('\r', pos);
        if (lf_ < pos) lf_ = Find('\n', pos);
        return cr_ < lf_ ? cr_ : lf_;
    }

private:
    std::size_t Find(char mark, std::size_t pos) const {
        const void* found = std::memchr(text_.data() + pos, mark, text_.size() - pos);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data()) : text_.size();
    }

    std::string_view text_;
    std::size_t cr_;
    std::size_t lf_;
};

// A section of at most this many keys is searched key by key.
constexpr std::size_t SearchedKeys = 64;

// FNV-1a of a name upper-cased by Windows-1251 rules.
std::uint64_t NameHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : name) {
        hash ^= cp1251::UpperByte(static_cast<unsigned char>(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

void IniFile::SetText(std::string text) {
    sections_.clear();
    entries_.clear();
    linesBeforeFirstSection_.clear();
    lastSectionByUpperName_.clear();
    keyIndexes_.clear();
    if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
    text_ = std::move(text);

    // The key lines of all sections go into one array; each section learns
    // its part of it once the array no longer grows.
    std::vector<std::size_t> firstEntry;
    const std::string_view all = text_;
    // At most one entry per line: reserving for them up front spares the
    // copies (and the doubled peak memory) of a growing array. Lines end in
    // LF, CR LF or CR; a text that mixes them may still grow the array.
    entries_.reserve(static_cast<std::size_t>(
        std::max(std::count(all.begin(), all.end(), '\n'), std::count(all.begin(), all.end(), '\r')) + 1));
    LineEnds lineEnds(all);
    std::size_t pos = 0;
    int lineNumber = 0;
    while (pos < all.size()) {
        const std::size_t end = lineEnds.From(pos);
        const std::string_view line = cp1251::TrimView(all.substr(pos, end - pos));
        ++lineNumber;
        // CR LF is one line end; a lone CR or LF is one as well.
        pos = end + (end + 1 < all.size() && all[end] == '\r' && all[end + 1] == '\n' ? 2 : 1);

        if (line.empty() || line.front() == ';') continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            sections_.push_back({cp1251::TrimView(line.substr(1, line.size() - 2)), lineNumber, {}, {}});
            firstEntry.push_back(entries_.size());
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
        entries_.push_back(
            {cp1251::TrimView(line.substr(0, equals)), cp1251::TrimView(line.substr(equals + 1)), lineNumber});
    }

    const std::span<const Entry> allEntries(entries_);
    firstEntry.push_back(entries_.size());
    // Filled once the number of sections is known, so the table never grows
    // on the way; a later section of the same name takes the place of an earlier one.
    lastSectionByUpperName_.reserve(sections_.size());
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        sections_[i].entries = allEntries.subspan(firstEntry[i], firstEntry[i + 1] - firstEntry[i]);
        lastSectionByUpperName_.insert_or_assign(cp1251::UpperCase(sections_[i].name), i);
    }
}

const IniFile::Section* IniFile::FindSection(std::string_view section) const {
    const auto found = lastSectionByUpperName_.find(cp1251::UpperCase(section));
    return found == lastSectionByUpperName_.end() ? nullptr : &sections_[found->second];
}

const IniFile::Entry* IniFile::FindEntry(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    return found == nullptr ? nullptr : FindEntry(*found, key);
}

const IniFile::Entry* IniFile::FindEntry(const Section& section, std::string_view key) const {
    const auto entries = section.entries;
    if (entries.size() <= SearchedKeys) {
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (cp1251::EqualsNoCase(entry->key, key)) return &*entry;
        }
        return nullptr;
    }
    // The last entry of the hash first: the index keeps the text order within one hash.
    const KeyIndex& index = KeyIndexOf(section);
    const std::uint64_t hash = NameHash(key);
    auto at = std::upper_bound(index.begin(), index.end(), std::pair{hash, UINT32_MAX});
    while (at != index.begin() && (--at)->first == hash) {
        if (cp1251::EqualsNoCase(entries[at->second].key, key)) return &entries[at->second];
    }
    return nullptr;
}

const IniFile::KeyIndex& IniFile::KeyIndexOf(const Section& section) const {
    KeyIndex& index = keyIndexes_[static_cast<std::size_t>(&section - sections_.data())];
    if (index.empty()) {
        index.reserve(section.entries.size());
        for (std::size_t i = 0; i < section.entries.size(); ++i)
            index.emplace_back(NameHash(section.entries[i].key), static_cast<std::uint32_t>(i));
        std::sort(index.begin(), index.end());
    }
    return index;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
    const Entry* entry = FindEntry(section, key);
    return std::string(entry ? entry->value : fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
    const Entry* entry = FindEntry(section, key);
    return entry ? ParseIniInteger(entry->value, fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::ReadSections(std::vector<std::string>& list) const {
    list.clear();
    list.reserve(sections_.size());
    for (const auto& section : sections_) list.emplace_back(section.name);
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return FindEntry(section, key) != nullptr;
}

}  // namespace quizora

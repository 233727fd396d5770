/*
 * Parses a test definition as an INI text and reports what the player would ignore, take
 * differently than written, or be unable to run. Checker does the work in one pass over ordered
 * steps: settings are read first, then the questions in text order with the values that carry over
 * from one to the next, then the theme draw and the points that can be reached. Names and values
 * are compared as Windows-1251 and become UTF-8 when they enter a finding. Findings are capped per
 * rule, then returned sorted by line without repeats. FormatFinding and FindingsJson render that
 * list for the terminal or as JSON.
 */
#include "definition_checker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "package/cp1251.h"
#include "check_guesses.h"
#include "terminal_text.h"
#include "package/definition_key_table.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/mem_ini_file.h"
#include "package/numbers.h"
#include "testing/show_question.h"

namespace quizora::pack {
namespace {

using Section = TMemIniFile::Section;
using Entry = TMemIniFile::Entry;

// The settings that compare their value exactly: "yes", "da", "TXT"...
bool ComparesExactly(const DefinitionKey& key) { return key.type == KeyType::Text && !key.values.empty(); }

// A question with more variants than this is not expanded variant by
// variant; the player would hardly show it either.
constexpr std::int32_t ExpandableVariants = 10000;

std::string U(std::string_view cp1251Text) { return cp1251::ToUtf8(cp1251Text); }
std::string Quoted(std::string_view cp1251Text) { return "\"" + U(cp1251Text) + "\""; }

// Empty text is not a number here. The plain range test also keeps Windows-1251 letters, which may
// be negative as char, away from the locale functions.
bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a run of decimal digits, or nothing when it exceeds any
// variant count the player could read.
std::optional<std::int64_t> DigitsValue(std::string_view digits) {
    std::size_t pos = 0;
    while (pos + 1 < digits.size() && digits[pos] == '0') ++pos;
    // Leading zeros are already skipped, with the last digit kept, so "000" gives 0 and
    // "00000000012" gives 12. Ten digits at most remain, and 9999999999 fits 64 bits, so the loop
    // below cannot overflow.
    if (digits.size() - pos > 10) return std::nullopt;
    std::int64_t value = 0;
    for (; pos < digits.size(); ++pos) value = value * 10 + (digits[pos] - '0');
    return value;
}

bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

bool IsReservedSection(std::string_view name) {
    return cp1251::EqualsNoCase(name, keys::Questions) || cp1251::EqualsNoCase(name, keys::VersionSection) ||
           cp1251::EqualsNoCase(name, keys::Themes);
}

bool IsSetting(std::string_view key) { return FindDefinitionKey(KeySection::Questions, key) != nullptr; }
bool IsQuestionKey(std::string_view key) {
    return FindDefinitionKey(KeySection::Question, key) != nullptr || IsDigits(key);
}

// Whether "Str" can be the variant texts in some order, each followed by
// "#": the only way the ordering answer can be judged right.
bool OrderCanMatch(const std::vector<std::string>& variants, std::string_view str) {
    // Without "#" inside a variant the cut of `str` is unambiguous, and comparing sorted lists is
    // enough. Variants "b", "a" match "a#b#": the pieces a and b sort to the same list. "a#b"
    // fails for want of the last "#", and a text used twice must also occur twice among the
    // variants.
    const bool hashInVariant = std::any_of(variants.begin(), variants.end(), [](const std::string& v) { return Contains(v, '#'); });
    if (!hashInVariant) {
        if (variants.empty()) return str.empty();
        if (str.empty() || str.back() != '#') return false;
        std::vector<std::string> pieces;
        std::size_t start = 0;
        for (std::size_t at = 0; at + 1 <= str.size(); ++at) {
            if (str[at] == '#') {
                pieces.emplace_back(str.substr(start, at - start));
                start = at + 1;
            }
        }
        std::vector<std::string> sorted = variants;
        std::sort(sorted.begin(), sorted.end());
        std::sort(pieces.begin(), pieces.end());
        return pieces == sorted;
    }
    // A "#" inside a variant makes the cut ambiguous: try the variants in
    // turn, within a budget (an exhausted budget, like a list too long to
    // try, says nothing is wrong).
    if (variants.size() > 64) return true;
    std::vector<bool> used(variants.size(), false);
    // The budget is shared by the whole recursion and counts calls, so many variants that begin
    // alike cannot make the search run exponentially long. Example: variants "a#b" and "a" against
    // "a#a#b#". At position 0 only "a#" fits, at position 2 "a#b#" fits, and position 6 is the
    // end, so the order can match.
    long budget = 200000;
    std::function<bool(std::size_t, std::size_t)> match = [&](std::size_t pos, std::size_t left) -> bool {
        if (left == 0) return pos == str.size();
        if (--budget < 0) return true;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            if (used[i]) continue;
            const std::string piece = variants[i] + "#";
            // `pos` grows only by pieces that matched in full, so it never passes the end of
            // `str`, where compare would throw. Exactly at the end the rest is empty and no piece
            // fits, as each holds at least "#".
            if (str.compare(pos, piece.size(), piece) != 0) continue;
            used[i] = true;
            if (match(pos + piece.size(), left - 1)) return true;
            // Frees the variant again, so that another branch may use it at a later place.
            used[i] = false;
        }
        return false;
    };
    return match(0, variants.size());
}

std::string ModeName(int mode) {
    switch (AnswerModeOf(mode)) {
        case AnswerMode::Typed: return "ввод ответа";
        case AnswerMode::Ordering: return "упорядочивание";
        case AnswerMode::Choice: break;
    }
    return "выбор вариантов";
}

// What the checker learns of one entry of the question list.
struct QuestionFacts {
    const Section* live = nullptr;  // the section its keys are read from: one per name
    // Empty when Ball is missing or is no whole number, and also for a section taken as misnamed.
    // ReachablePoints counts an empty value as 0.
    std::optional<std::int32_t> ball;
    const Entry* theme = nullptr;  // its own "Theme" key
};

// Serves one definition and one Run: the members collect results and are not reset. Section
// pointers kept in the members refer to the sections of `ini_`, so its text must not be set again
// after the constructor. The two lookups are held by reference and must outlive the object.
class Checker {
public:
    Checker(std::string text, const MediaLookup& mediaExists, std::string_view mediaWhere,
            const FolderLookup& folderExists)
        : media_(mediaExists), mediaWhere_(mediaWhere), folderExists_(folderExists) {
        ini_.SetText(std::move(text));
    }

    std::vector<Finding> Run() {
        // The order of the steps matters. CheckStructure and CheckQuestions need the first and
        // last sections found here. CheckQuestions needs the settings read by CheckSettings, and
        // fills `questionList_` and `facts_` for the steps after it. CheckThemes decides whether
        // there is a draw, which ReachablePoints relies on. Sorted comes last because it adds the
        // summary findings from the final counts.
        IndexSections();
        CheckStructure();
        CheckSettings();
        CheckQuestions();
        CheckBackWithQuestionLimits();
        CheckThemes();
        CheckReachablePoints();
        return Sorted();
    }

private:
    TMemIniFile ini_;
    const MediaLookup& media_;
    std::string mediaWhere_;
    const FolderLookup& folderExists_;
    std::vector<Finding> findings_;

    const Section* settings_ = nullptr;
    std::int32_t kolvoType_ = 0;
    // Empty when Kolvo is missing, empty or no whole number, so a value here implies that the key
    // exists in `settings_`.
    std::optional<std::int32_t> kolvo_;
    std::string generalTime_;
    std::string time_;
    std::string version_;
    std::vector<const Section*> questionList_;  // the live section of each entry of the question list
    std::vector<QuestionFacts> facts_;
    // Becomes true only with KolvoType=1, readable counts for all themes, and a sum that differs
    // from the number of questions.
    bool themeDraw_ = false;
    std::map<std::string, std::int32_t> themeCounts_;  // theme as listed -> count (draw only)
    std::unordered_map<std::string_view, std::vector<std::size_t>> factsByTheme_;  // own "Theme" -> facts_ indexes
    // One spelling per theme, the first one met, in the order of the questions. CheckThemes
    // matches its counts to this list by index.
    std::vector<std::string> themelist_;
    // For each section, by its index: the first and the last section of its
    // name (the player's reads find the last).
    std::vector<const Section*> firstOfName_, lastOfName_;

    // Past ShownPerRule findings of one rule the rest are only counted: a
    // generated file of a million unknown keys gets a readable answer, and
    // a quick one.
    static constexpr std::size_t ShownPerRule = 100;
    // The tally of one rule: findings kept, findings only counted, and the line of the first one
    // that was only counted. Sorted turns `more` into one closing finding at that line.
    struct RuleCount {
        Severity severity = Severity::Warning;
        std::size_t shown = 0;
        std::size_t more = 0;
        int firstMoreLine = 0;
    };
    std::map<std::string_view, RuleCount> ruleCounts_;  // rule names are literals

    // Lets a caller skip the costly part of a message, such as the search for a likely key, once
    // the text would be dropped anyway. The caller must still report the finding, with an empty
    // text, so that the count stays right.
    bool Full(std::string_view rule) const {
        const auto found = ruleCounts_.find(rule);
        return found != ruleCounts_.end() && found->second.shown >= ShownPerRule;
    }
    void Add(Severity severity, std::string_view rule, int line, const Section* section, std::string_view key,
             std::string message) {
        // Every finding passes here except the summaries made by Sorted. `key` is expected in
        // Windows-1251 and is converted, while `message` must already be UTF-8. With 103 findings
        // of one rule, 100 are kept, `more` ends at 3 and `firstMoreLine` is the line of the 101st
        // to arrive. A null section gives an empty name.
        RuleCount& count = ruleCounts_[rule];
        count.severity = severity;
        if (count.shown >= ShownPerRule) {
            if (count.more++ == 0) count.firstMoreLine = line;
            return;
        }
        ++count.shown;
        findings_.push_back({severity, std::string(rule), line, section ? U(section->name) : std::string(), U(key),
                             std::move(message)});
    }
    void Error(std::string_view rule, int line, const Section* section, std::string_view key, std::string message) {
        Add(Severity::Error, rule, line, section, key, std::move(message));
    }
    void Warning(std::string_view rule, int line, const Section* section, std::string_view key, std::string message) {
        Add(Severity::Warning, rule, line, section, key, std::move(message));
    }

    // Sections of one name are found by sorting a hash of the names, so a
    // definition of a million sections needs neither a map nor a copy of
    // each name.
    void IndexSections() {
        const auto& sections = ini_.Sections();
        firstOfName_.assign(sections.size(), nullptr);
        lastOfName_.assign(sections.size(), nullptr);
        std::vector<std::pair<std::uint64_t, std::uint32_t>> byName(sections.size());
        // The index is the second part of the pair, so sections with equal hashes stay in file
        // order after the sort. That is what makes the front and back of `same` the first and the
        // last section of a name. For [A], [B], [a] the sections 0 and 2 form one group: both get
        // 0 as first and 2 as last, and [B] gets itself for both.
        for (std::size_t i = 0; i < sections.size(); ++i) byName[i] = {NameHash(sections[i].name), static_cast<std::uint32_t>(i)};
        std::sort(byName.begin(), byName.end());
        for (std::size_t begin = 0, end = 0; begin < byName.size(); begin = end) {
            while (end < byName.size() && byName[end].first == byName[begin].first) ++end;
            // Within one hash, group the equal names (nearly always all of them).
            for (std::size_t i = begin; i < end; ++i) {
                const std::uint32_t index = byName[i].second;
                // A filled slot marks a section that already belongs to a group. This matters when
                // different names share a hash: each name forms its own group, and none is grouped
                // twice.
                if (firstOfName_[index] != nullptr) continue;
                std::vector<std::uint32_t> same{index};
                for (std::size_t j = i + 1; j < end; ++j) {
                    if (firstOfName_[byName[j].second] == nullptr &&
                        cp1251::EqualsNoCase(sections[index].name, sections[byName[j].second].name))
                        same.push_back(byName[j].second);
                }
                for (std::uint32_t k : same) {
                    firstOfName_[k] = &sections[same.front()];
                    lastOfName_[k] = &sections[same.back()];
                }
            }
        }
    }
    std::size_t IndexOf(const Section& section) const {
        // Works by pointer distance, so the argument must be an element of ini_.Sections() itself;
        // a copy of a section would give a meaningless index.
        return static_cast<std::size_t>(&section - ini_.Sections().data());
    }
    // The section the player reads for a name; for the few fixed names.
    const Section* Live(std::string_view name) const {
        const auto& sections = ini_.Sections();
        // Goes backwards so that the last section of the name wins, as in `lastOfName_`. Null
        // means that there is no such section, which Find and LineOf accept.
        for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
            if (cp1251::EqualsNoCase(section->name, name)) return &*section;
        }
        return nullptr;
    }

    // The entry the player's read of `key` finds in `section`: the last of
    // the name. A large section is looked up through a sorted index of its
    // name hashes, made at its first lookup.
    const Entry* Find(const Section* section, std::string_view key) {
        if (section == nullptr) return nullptr;
        const auto entries = section->entries;
        // A short section is scanned from its end, which finds the last entry of the name directly
        // and costs less than building an index.
        if (entries.size() <= 64) {
            for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
                if (cp1251::EqualsNoCase(entry->key, key)) return &*entry;
            }
            return nullptr;
        }
        const std::vector<NameIndex>& index = KeyIndex(*section);
        const std::uint64_t hash = NameHash(key);
        // Paired with the largest index, the hash sorts after every entry that has it, so the loop
        // steps back from the highest entry index to lower ones. A key written at entries 3 and 90
        // is therefore found at 90, the same result as the backward scan above. The name is still
        // compared, because different names may share a hash.
        auto at = std::upper_bound(index.begin(), index.end(), NameIndex{hash, UINT32_MAX});
        while (at != index.begin() && (--at)->first == hash) {
            if (cp1251::EqualsNoCase(entries[at->second].key, key)) return &entries[at->second];
        }
        return nullptr;
    }
    using NameIndex = std::pair<std::uint64_t, std::uint32_t>;  // name hash, entry index
    std::map<const Section*, std::vector<NameIndex>> keyIndexes_;
    const std::vector<NameIndex>& KeyIndex(const Section& section) {
        // Built once per section and then reused, since the parsed entries do not change during
        // the checks. A std::map keeps the returned reference valid when indexes of other sections
        // are added.
        auto& index = keyIndexes_[&section];
        if (index.empty()) {
            index.reserve(section.entries.size());
            for (std::size_t i = 0; i < section.entries.size(); ++i)
                index.emplace_back(NameHash(section.entries[i].key), static_cast<std::uint32_t>(i));
            std::sort(index.begin(), index.end());
        }
        return index;
    }
    static int LineOf(const Section* section) { return section ? section->line : 1; }
    static int LineOf(const Entry* entry, const Section* section) { return entry ? entry->line : LineOf(section); }
    // A missing key and an empty value both give empty text. Callers that must tell them apart
    // test the entry itself.
    static std::string ValueOf(const Entry* entry) { return entry ? std::string(entry->value) : std::string(); }

    // Lines that the parser skips, repeated sections and repeated keys.
    void CheckStructure() {
        for (int line : ini_.LinesBeforeFirstSection())
            Warning("line-outside-section", line, nullptr, {},
                    "строка стоит до первого раздела и не читается; разделы начинаются строкой вида [Questions]");
        for (const auto& section : ini_.Sections()) {
            for (int line : section.linesWithoutKey)
                Warning("line-without-equals", line, &section, {},
                        "в строке нет знака \"=\", она никогда не читается как ключ");
            const Section* first = firstOfName_[IndexOf(section)];
            // Repeated keys are looked for only in the last section of a name. The keys of the
            // earlier ones are not read at all, which the duplicate-section warning already says.
            if (lastOfName_[IndexOf(section)] == &section) CheckRepeatedKeys(section);
            // The first section of a name is not reported. Each later one is, and it names the
            // line of the first, even when it is the third or fourth.
            if (first == &section) continue;
            const std::string at = std::to_string(first->line);
            if (IsReservedSection(section.name))
                Warning("duplicate-section", section.line, &section, {},
                        "раздел повторяется (первый - в строке " + at +
                            "): ключи читаются только отсюда, ключи раздела в строке " + at +
                            " не читаются, а этот раздел к тому же считается вопросом");
            else
                Warning("duplicate-section", section.line, &section, {},
                        "раздел повторяется (первый - в строке " + at +
                            "): оба попадают в список вопросов, но оба раза читаются ключи этого раздела, "
                            "ключи раздела в строке " + at + " не читаются");
        }
    }

    // A key written twice in the section the player reads: only the last
    // value counts. Large sections are sorted by a hash of the name, so a
    // generated section of millions of keys takes no quadratic time.
    void CheckRepeatedKeys(const Section& section) {
        const auto entries = section.entries;
        auto report = [&](const Entry& entry, const Entry& earlier) {
            Warning("duplicate-key", entry.line, &section, entry.key,
                    "ключ повторяется (уже был в строке " + std::to_string(earlier.line) +
                        "): читается только последнее значение");
        };
        // Comparing pairs is cheap at this size, at most 120 comparisons for 16 entries. The inner
        // loop runs back from the entry just before, so the line named in the message is that of
        // the nearest earlier use of the key.
        if (entries.size() <= 16) {
            for (std::size_t i = 1; i < entries.size(); ++i) {
                for (std::size_t j = i; j-- > 0;) {
                    if (cp1251::EqualsNoCase(entries[i].key, entries[j].key)) {
                        report(entries[i], entries[j]);
                        break;
                    }
                }
            }
            return;
        }
        const std::vector<NameIndex>& byName = KeyIndex(section);
        std::vector<std::pair<std::size_t, std::size_t>> repeats;  // (entry, the same name before it)
        for (std::size_t begin = 0, end = 0; begin < byName.size(); begin = end) {
            while (end < byName.size() && byName[end].first == byName[begin].first) ++end;
            // Within one hash the entries are in file order, so going back finds the nearest
            // earlier entry of the same name. A key at entries 2, 5 and 9 gives the pairs (5, 2)
            // and (9, 5).
            for (std::size_t i = begin + 1; i < end; ++i) {
                for (std::size_t j = i; j-- > begin;) {
                    if (cp1251::EqualsNoCase(entries[byName[i].second].key, entries[byName[j].second].key)) {
                        repeats.emplace_back(byName[i].second, byName[j].second);
                        break;
                    }
                }
            }
        }
        // The pairs were found in hash order. Sorting them by entry restores file order before
        // they are reported, so when the limit per rule cuts the list, the repeats nearest the top
        // of the section are the ones shown.
        std::sort(repeats.begin(), repeats.end());
        for (const auto& [entry, earlier] : repeats) report(entries[entry], entries[earlier]);
    }

    // FNV-1a of a name upper-cased by Windows-1251 rules.
    static std::uint64_t NameHash(std::string_view name) {
        // Names that cp1251::EqualsNoCase takes as equal must get equal hashes, because the
        // lookups compare names only within one hash. A change to the upper-casing here has to
        // keep that rule, or repeated names would go unnoticed.
        std::uint64_t hash = 14695981039346656037ull;
        for (char c : name) {
            hash ^= cp1251::UpperByte(static_cast<unsigned char>(c));
            hash *= 1099511628211ull;
        }
        return hash;
    }

    // A setting compared exactly whose value is a near miss of a right one.
    void CheckReservedValue(const Entry* entry, const DefinitionKey& key) {
        // An absent key is no near miss. For a key that is present the advice decides, and a value
        // that differs only in letter case gets a rule of its own.
        if (entry == nullptr) return;
        const auto advice = ReservedValueAdvice(key, entry->value);
        if (advice)
            Warning(advice->caseOnly ? "reserved-case" : "reserved-value", entry->line, settings_, entry->key,
                    advice->message);
    }

    void CheckAutoSavePath() {
        const Entry* entry = Find(settings_, keys::AutoSavePath);
        if (entry == nullptr || entry->value.empty()) return;
        const std::string_view path = entry->value;
        const auto isSlash = [](char c) { return c == '\\' || c == '/'; };
        const bool drive = path.size() >= 2 && path[1] == ':' &&
                           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
        const bool network = path.size() >= 2 && isSlash(path[0]) && isSlash(path[1]);
        // The branches sort the path by its beginning. "D:res" has a drive but no slash, "\res"
        // has a slash but no drive, and "res" has neither, so each depends on where the test is
        // started. "D:\res" and "\\server\res" match none of these and go on to the folder lookup,
        // as does a path that begins with "/".
        if (drive && !(path.size() >= 3 && isSlash(path[2]))) {
            Warning("autosave-relative", entry->line, settings_, entry->key,
                    "после буквы диска нет знака \\: путь отсчитывается от текущей папки этого диска, а она на разных "
                    "компьютерах разная; напишите полный путь, например " + std::string(path.substr(0, 2)) + "\\Результаты");
        } else if (path[0] == '\\' && !network) {
            Warning("autosave-relative", entry->line, settings_, entry->key,
                    "путь без буквы диска: папка ищется на том диске, с которого запущен тест (на разных компьютерах "
                    "это разные диски); напишите полный путь, например D:" + U(path));
        } else if (!drive && !network && path[0] != '/') {
            Warning("autosave-relative", entry->line, settings_, entry->key,
                    "путь относительный: он отсчитывается от папки, из которой запущен тест, а она на разных "
                    "компьютерах разная (папка теста, рабочий стол, папка загрузок); напишите полный путь, например "
                    "D:\\Результаты или \\\\сервер\\общая папка");
        } else if (folderExists_) {
            // Reached only when the caller supplied a lookup, and only for a path that passed the
            // three tests for relative forms. The answer holds for the computer running the check,
            // which is why the message speaks of this computer and advises checking on the others.
            if (folderExists_(path) == false)
                Warning("autosave-folder-missing", entry->line, settings_, entry->key,
                        "папки " + Quoted(path) + " на этом компьютере нет. Если тест будут проходить здесь, создайте "
                        "её до урока и проверьте, что ученики могут в неё записывать; на других компьютерах "
                        "проверьте её там");
        }
    }

    // A number-as-text setting that holds no number; empty means unset.
    std::optional<std::int32_t> NumberSetting(std::string_view key, std::string_view effect) {
        // Nothing is returned in three cases, a missing key, an empty value and an unreadable one,
        // but only the last is reported. A returned number therefore implies that the entry
        // exists, and callers look it up again without a null test.
        const Entry* entry = Find(settings_, key);
        if (entry == nullptr || entry->value.empty()) return std::nullopt;
        const auto number = TryParseNumber(entry->value);
        if (!number)
            Error("not-a-number", entry->line, settings_, entry->key,
                  Quoted(entry->value) + " не является целым числом: " + std::string(effect));
        return number;
    }

    void CheckSettings() {
        // Stays null when there is no [Questions] section. Find answers null for a null section,
        // so the checks below treat each setting as absent.
        settings_ = Live(keys::Questions);
        kolvoType_ = ini_.ReadInteger(keys::Questions, keys::KolvoType, 0);
        generalTime_ = ini_.ReadString(keys::Questions, keys::GeneralTime, "");
        time_ = ini_.ReadString(keys::Questions, keys::Time, "");
        version_ = ini_.ReadString(keys::VersionSection, keys::Version, "");

        for (const DefinitionKey& key : DefinitionKeys()) {
            if (key.section != KeySection::Questions) continue;
            // The key table drives these checks: settings with a fixed list of values are tested
            // for near misses, and those of the whole-number and flag types for being readable.
            if (ComparesExactly(key)) CheckReservedValue(Find(settings_, key.name), key);
            if (key.type != KeyType::WholeNumber && key.type != KeyType::Flag) continue;
            const Entry* entry = Find(settings_, key.name);
            // An unreadable value of these types is replaced by a default, hence a warning. The
            // settings that go through NumberSetting are parsed by another function and have no
            // default to fall back on, hence its errors.
            if (entry && !TryParseIniInteger(entry->value))
                Warning("integer-ignored", entry->line, settings_, entry->key,
                        Quoted(entry->value) + " не является целым числом, и плеер молча берёт значение по умолчанию" +
                            (key.name == keys::KolvoType ? " (0: случайные Kolvo вопросов)" : ""));
        }
        if (ini_.ReadString(keys::Questions, keys::Font, "").empty()) {
            for (std::string_view key : {keys::FontSize, keys::Color, keys::Bold, keys::Italic, keys::UnderLine}) {
                if (const Entry* entry = Find(settings_, key)) {
                    Warning("font-keys-ignored", entry->line, settings_, entry->key,
                            "без ключа Font (имени шрифта) настройки шрифта не действуют");
                    // One warning is enough for the whole group. The key it points to is the first
                    // present in the order of the list above, not in the order of the file.
                    break;
                }
            }
        }
        CheckAutoSavePath();

        kolvo_ = NumberSetting(keys::Kolvo, kolvoType_ == 0 ? "тест не запустится" : "при KolvoType=0 тест не запустится");
        // Kolvo=2 is reported and Kolvo=3 is not. ReachablePoints uses the same limit, more than
        // 2, to decide whether a selection takes place, so the two must change together.
        if (kolvo_ && kolvoType_ == 0 && *kolvo_ <= 2) {
            const Entry* entry = Find(settings_, keys::Kolvo);
            Warning("kolvo-no-effect", entry->line, settings_, entry->key,
                    "число вопросов действует только от 3; при " + U(entry->value) + " задаются все вопросы");
        }
        const auto time = NumberSetting(keys::Time, generalTime_ == values::Da || generalTime_ == values::Net
                                                        ? "тест не запустится"
                                                        : "при GeneralTime=da или net тест не запустится");
        // Time that is present but unreadable does not count here, since NumberSetting has just
        // reported it as an error. Only a missing or empty Time and a number below 1 lead to this
        // warning.
        if (generalTime_ == values::Da && (time_.empty() || (time && *time < 1))) {
            const Entry* entry = Find(settings_, keys::Time);
            Warning("overall-time-missing", LineOf(Find(settings_, keys::GeneralTime), settings_), settings_,
                    keys::GeneralTime,
                    entry && !entry->value.empty() ? "GeneralTime=da, но Time меньше 1: ограничения времени не будет"
                                                   : "GeneralTime=da, но нет Time (минут на тест): ограничения времени не будет");
        }
        NumberSetting(keys::Otmetka, "оценку нельзя вычислить");
        const auto zachet = NumberSetting(keys::Zachet, "зачёт по процентам нельзя вычислить");
        NumberSetting(keys::ZachetBalls, "зачёт по баллам нельзя вычислить");
        // A threshold of exactly 100 can be reached, so the warning starts at 101.
        if (zachet && *zachet > 100) {
            const Entry* entry = Find(settings_, keys::Zachet);
            Warning("zachet-over-100", entry->line, settings_, entry->key,
                    "порог " + U(entry->value) + "% выше 100%: зачёт не получит никто");
        }
        const std::string options = ini_.ReadString(keys::Questions, keys::ZachetOptions, "");
        // Each way of judging is paired with the key that holds its threshold. The option is
        // compared exactly, so at most one pair applies, and a value in other letter case matches
        // neither.
        for (const auto& [option, thresholdKey] : {std::pair{values::Procent, keys::Zachet}, std::pair{values::Balls, keys::ZachetBalls}}) {
            if (options != option) continue;
            const Entry* threshold = Find(settings_, thresholdKey);
            // An unreadable threshold compares unequal to 0 and passes silently at this point,
            // because NumberSetting has already reported it above.
            const std::string value = ValueOf(threshold);
            if (value.empty() || TryParseNumber(value) == 0)
                Warning("verdict-no-threshold", LineOf(Find(settings_, keys::ZachetOptions), settings_), settings_,
                        keys::ZachetOptions,
                        "ZachetOptions=" + U(option) + ", но " + std::string(thresholdKey) +
                            (value.empty() ? " не задан" : " равен 0") + ": результат ЗАЧТЕНО/НЕЗАЧТЕНО не выводится");
        }

        if (settings_) {
            for (const auto& entry : settings_->entries) {
                if (IsSetting(entry.key)) continue;
                // Past the limit the finding is still passed on, with an empty text, so that it is
                // counted without the search for a similar key.
                if (Full("unread-key")) {
                    Warning("unread-key", entry.line, settings_, entry.key, {});
                    continue;
                }
                std::string message = "плеер не читает этот ключ в разделе [Questions]";
                if (IsQuestionKey(entry.key))
                    message += ": это ключ вопроса";
                else if (const auto likely = LikelyKeys(KeySection::Questions, entry.key))
                    message += "; возможно, имелось в виду " + *likely;
                Warning("unread-key", entry.line, settings_, entry.key, message);
            }
        }
        if (const Section* version = Live(keys::VersionSection)) {
            for (const auto& entry : version->entries) {
                if (FindDefinitionKey(KeySection::Version, entry.key) == nullptr)
                    Warning("unread-key", entry.line, version, entry.key,
                            "в разделе [Version] читается только ключ Version");
            }
        }
    }

    // Going back restarts a question's own limit.
    void CheckBackWithQuestionLimits() {
        const Entry* nazad = Find(settings_, keys::Nazad);
        // Both values are compared exactly, so the warning is given only when the settings hold
        // precisely these spellings.
        if (nazad == nullptr || nazad->value != values::Yes || generalTime_ != values::Net) return;
        bool limited = false;
        for (const Section* question : questionList_) {
            const Entry* time = Find(question, keys::Time);
            // Only a question's own Time is looked at. A missing, unreadable or non-positive one
            // does not make the question limited.
            if (time && TryParseNumber(time->value).value_or(0) > 0) limited = true;
        }
        if (!limited) return;
        Warning("back-restarts-time", nazad->line, settings_, nazad->key,
                "Nazad=yes вместе со временем на каждый вопрос (GeneralTime=net): вернувшись к вопросу кнопкой "
                "\"<-Назад\", ученик снова получает на него полное время, так что ограничение легко обойти. "
                "Уберите Nazad=yes или ограничьте время всего теста (GeneralTime=da)");
    }

    void CheckQuestions() {
        // The question list as QuestionSections makes it, by section.
        std::array<bool, 3> reservedTaken{};
        // The first section of each reserved name is left out of the list, but a second one
        // becomes a question. Each entry is then replaced by the last section of its name.
        // [Questions], [Q1], [q1], [Questions] thus gives three entries: [q1] twice and the last
        // [Questions].
        for (const auto& section : ini_.Sections()) {
            bool taken = false;
            for (std::size_t r = 0; r < 3 && !taken; ++r) {
                if (!reservedTaken[r] && cp1251::EqualsNoCase(section.name, std::array{keys::Questions, keys::VersionSection, keys::Themes}[r]))
                    reservedTaken[r] = taken = true;
            }
            if (!taken) questionList_.push_back(lastOfName_[IndexOf(section)]);
        }
        facts_.reserve(questionList_.size());
        if (questionList_.empty()) {
            Error("no-questions", 1, nullptr, {}, "в определении нет ни одного вопроса: тест не запустится");
            // `facts_` stays empty here, and the later steps still run, so they have to cope with
            // a definition without questions.
            return;
        }
        // What the player carries from one question to the next, taken in
        // the order of the text (the order of a test without "Random").
        int answerMode = 0;
        std::string trueText, mediaName, trueOrder;
        for (std::size_t index = 0; index < questionList_.size(); ++index) {
            const Section* section = questionList_[index];
            QuestionFacts facts;
            facts.live = section;
            facts.theme = Find(section, keys::Theme);
            if (MisnamedSection(section)) {
                // A skipped section still gets its place in `facts_`, because CheckThemes pairs
                // `facts_` with `questionList_` by index. The values carried from question to
                // question are left as they were.
                facts_.push_back(std::move(facts));
                continue;
            }

            const Entry* typeOtvet = Find(section, keys::TypeOtvet);
            const bool typeRead = typeOtvet && TryParseIniInteger(typeOtvet->value);
            if (typeOtvet && !typeRead)
                Warning("typeotvet-not-number", typeOtvet->line, section, typeOtvet->key,
                        Quoted(typeOtvet->value) + " не является числом: режим ответа берётся от предыдущего вопроса (" +
                            ModeName(answerMode) + ")");
            else if (!typeOtvet && index > 0 && AnswerModeOf(answerMode) != AnswerMode::Choice)
                Warning("mode-inherited", section->line, section, keys::TypeOtvet,
                        "нет ключа TypeOtvet: вопрос берёт режим предыдущего вопроса (" + ModeName(answerMode) +
                            "), а просмотр верного ответа покажет его как выбор вариантов");
            // The mode so far is handed over as the default for a value that cannot be read. After
            // a question with TypeOtvet=1, one without the key stays in mode 1 and is reported as
            // inheriting it.
            if (typeOtvet) answerMode = ParseIniInteger(typeOtvet->value, answerMode);
            if (typeRead && answerMode != 0 && answerMode != 1 && answerMode != 2)
                Warning("typeotvet-other", typeOtvet->line, section, typeOtvet->key,
                        Quoted(typeOtvet->value) + ": плеер знает 0 (выбор вариантов), 1 (ввод ответа) и 2 (упорядочивание), а любое другое "
                            "число означает выбор вариантов, как 0: вопросу нужны NumberOtvet, варианты и TrueOtvet");
            const AnswerMode mode = AnswerModeOf(answerMode);

            const Entry* keyBoard = Find(section, keys::KeyBoard);
            // Copied before this question's own KeyBoard replaces it, so that CheckTypedAnswer can
            // tell what would be inherited. KeyBoard is carried on from questions of the other
            // modes too, as the assignment does not depend on the mode.
            const std::string inheritedText = trueText;
            if (keyBoard) trueText = keyBoard->value;
            if (mode == AnswerMode::Typed) CheckTypedAnswer(section, keyBoard, inheritedText);

            CheckQuestionText(section);
            CheckMedia(section, index, mediaName);
            CheckQuestionTime(section, index);

            if (mode == AnswerMode::Typed) {
                for (const auto& entry : section->entries) {
                    if (IsDigits(entry.key))
                        Warning("variant-unread", entry.line, section, entry.key,
                                "в вопросе с вводом ответа (TypeOtvet=1) варианты не показываются");
                }
            } else {
                // Without a readable count there is nothing to compare the variant numbers with,
                // so those two checks are skipped. CheckOrder is called even then, because it has
                // to carry this question's Str on to later ordering questions.
                const auto count = CheckVariantCount(section);
                if (count) CheckVariantKeys(section, *count);
                if (mode == AnswerMode::Choice && count) CheckCorrectVariants(section, *count);
                if (mode == AnswerMode::Ordering) CheckOrder(section, count, trueOrder);
            }

            const Entry* ball = Find(section, keys::Ball);
            // A missing key and an unreadable one end the same way, with no points for the
            // question. The finding points to the key if it exists, otherwise to the section's
            // heading.
            facts.ball = ball ? TryParseNumber(ball->value) : std::nullopt;
            if (!facts.ball)
                Error("ball-invalid", LineOf(ball, section), section, keys::Ball,
                      ball ? Quoted(ball->value) + " не является целым числом: ответ на вопрос никогда не засчитывается"
                           : "нет ключа Ball (баллы за вопрос): ответ на вопрос никогда не засчитывается");

            // A repeated [Questions], [Version] or [Themes] is a question too,
            // but its keys are still read as settings.
            for (const auto& entry : IsReservedSection(section->name) ? std::vector<Entry>{} : section->entries) {
                if (IsQuestionKey(entry.key)) continue;
                if (Full("unread-key")) {
                    Warning("unread-key", entry.line, section, entry.key, {});
                    continue;
                }
                std::string message = "плеер не читает этот ключ в вопросе";
                if (IsSetting(entry.key))
                    message += ": это ключ раздела [Questions]";
                else if (const auto likely = LikelyKeys(KeySection::Question, entry.key))
                    message += "; возможно, имелось в виду " + *likely;
                Warning("unread-key", entry.line, section, entry.key, message);
            }
            facts_.push_back(std::move(facts));
        }
    }

    // A section meant as [Questions], [Version] or [Themes] under another
    // name ("[Question]", "[Настройки]"): it is taken for a question, so
    // its keys are never read. Reported once, instead of every key.
    bool MisnamedSection(const Section* section) {
        if (IsReservedSection(section->name)) return false;
        // One key that belongs to questions alone settles that the section is a real question. A
        // key that is also a setting proves nothing, and neither do variant numbers, which are not
        // looked for here.
        const bool looksLikeAQuestion = std::any_of(section->entries.begin(), section->entries.end(), [](const Entry& entry) {
            return FindDefinitionKey(KeySection::Question, entry.key) != nullptr && !IsSetting(entry.key);
        });
        if (looksLikeAQuestion) return false;
        const auto meant = LikelySection(section->name);
        if (!meant) return false;
        const std::string what = *meant == keys::Questions ? "настройки теста читаются только из раздела [Questions]"
                                 : *meant == keys::Themes  ? "числа вопросов по темам читаются только из раздела [Themes]"
                                                           : "версия читается только из раздела [Version]";
        Error("section-name", section->line, section, {},
              "такого раздела плеер не знает и считает его вопросом, а его ключи не читает; возможно, имелось в "
              "виду [" + std::string(*meant) + "]: " + what);
        // Makes the caller skip the remaining checks of this section, which would otherwise report
        // its missing NumberOtvet, Ball and so on as further errors.
        return true;
    }

    void CheckTypedAnswer(const Section* section, const Entry* keyBoard, const std::string& inheritedText) {
        // Three cases remain once a usable answer is ruled out. With no key and nothing carried
        // over, or with an empty key, no answer can be right, which is an error. With a text left
        // from an earlier question the answer works but belongs to that question, which is a
        // warning.
        if (keyBoard == nullptr && inheritedText.empty())
            Error("typed-no-answer", section->line, section, keys::KeyBoard,
                  "у вопроса с вводом ответа нет ключа KeyBoard, и от предыдущих вопросов ответа не остаётся: "
                  "верным не будет ни один ответ");
        else if (keyBoard == nullptr)
            Warning("typed-inherits-answer", section->line, section, keys::KeyBoard,
                    "нет ключа KeyBoard: верным ответом станет " + Quoted(inheritedText) +
                        " от предыдущего показанного вопроса");
        else if (keyBoard->value.empty())
            Error("typed-no-answer", keyBoard->line, section, keyBoard->key,
                  "пустой верный ответ: пустой ответ не принимается, поэтому верным не будет ни один ответ");
    }

    void CheckQuestionText(const Section* section) {
        const Entry* vopros = Find(section, keys::Vopros);
        if (vopros == nullptr)
            Warning("vopros-missing", section->line, section, keys::Vopros,
                    version_ == values::Version3 ? "нет текста вопроса (Vopros): покажется текст предыдущего вопроса"
                                                 : "нет текста вопроса (Vopros): вопрос покажется без текста");
        else if (version_ != values::Version3 && Contains(vopros->value, '#'))
            Warning("hash-in-text", vopros->line, section, vopros->key,
                    "знак \"#\" разбивает текст на строки только при [Version] Version=3; сейчас он будет виден как есть");
    }

    void CheckMedia(const Section* section, std::size_t index, std::string& mediaName) {
        const Entry* media = Find(section, keys::Media);
        // `mediaName` is left unchanged, so a run of questions without Media all inherit the same
        // name and each is reported. An empty "Media=" ends the run, because it is stored as an
        // empty name below.
        if (media == nullptr) {
            // The Next press keeps the media of the question before.
            if (index > 0 && !mediaName.empty())
                Warning("media-inherited", section->line, section, keys::Media,
                        "нет ключа Media: после кнопки \"Далее\" снова покажется " + Quoted(mediaName) +
                            " предыдущего вопроса; напишите \"Media=\", если медиа не нужно");
            if (index == 0) mediaName.clear();
            return;
        }
        // Stored before the checks, so a later question without Media is reported as inheriting
        // this name even if the file is missing or of an unknown kind.
        mediaName = media->value;
        if (mediaName.empty()) return;
        if (MediaKindOf(mediaName) == MediaKind::None)
            Error("media-kind", media->line, section, media->key,
                  Quoted(mediaName) +
                      ": плеер определяет вид файла по тексту после первой точки и показывает только "
                      "JPG, JPEG, GIF, BMP, PNG, WMA, WAV, MP3 и MPG; этот файл не будет показан");
        else if (!media_(mediaName))
            Error("media-missing", media->line, section, media->key,
                  "файла " + Quoted(mediaName) + " нет " + mediaWhere_ + ": медиа не будет показано");
    }

    void CheckQuestionTime(const Section* section, std::size_t index) {
        // Question times matter only with GeneralTime=net; in the other cases even an unreadable
        // Time of a question is passed over.
        if (generalTime_ != values::Net) return;
        const Entry* time = Find(section, keys::Time);
        if (time && !time->value.empty() && !TryParseNumber(time->value))
            Error("not-a-number", time->line, section, time->key,
                  Quoted(time->value) + " не является целым числом: на этом вопросе тестирование остановится");
        if (index != 0) return;
        // The first question's own Time replaces the one in [Questions] even when it is empty.
        // With Time=30 in [Questions] and "Time=" in the first question the text is empty, and the
        // warning is given.
        const std::string seconds = time ? std::string(time->value) : time_;
        const auto number = TryParseNumber(seconds);
        if (!number || *number < 1)
            Warning("net-no-first-time", LineOf(time, section), section, keys::Time,
                    "GeneralTime=net, но у первого вопроса нет времени больше 0 секунд (ни своего Time, ни Time в "
                    "[Questions]): тогда время не ограничено ни у одного вопроса");
    }

    std::optional<std::int32_t> CheckVariantCount(const Section* section) {
        const Entry* numberOtvet = Find(section, keys::NumberOtvet);
        const auto count = numberOtvet ? TryParseNumber(numberOtvet->value) : std::nullopt;
        // Nothing is returned only when the number is missing or unreadable. Zero, negative and
        // too large counts are reported but still returned, so the callers must accept them.
        if (!count) {
            Error("numberotvet-invalid", LineOf(numberOtvet, section), section, keys::NumberOtvet,
                  numberOtvet ? Quoted(numberOtvet->value) + " не является целым числом: вопрос не будет показан, тестирование остановится"
                              : "нет ключа NumberOtvet (число вариантов): вопрос не будет показан, тестирование остановится");
            return std::nullopt;
        }
        if (*count <= 0)
            Error("numberotvet-not-positive", numberOtvet->line, section, numberOtvet->key,
                  "вариантов " + U(numberOtvet->value) + ": вопрос покажется без вариантов ответа");
        if (*count > MaxVariants)
            Warning("numberotvet-too-many", numberOtvet->line, section, numberOtvet->key,
                    "вариантов " + U(numberOtvet->value) + ": покажутся только первые " + std::to_string(MaxVariants));
        return count;
    }

    // Variant keys 1 to N: missing ones repeat the text before them, others
    // are never read.
    void CheckVariantKeys(const Section* section, std::int32_t count) {
        // An ordered set, since the search for gaps below goes through the numbers in rising order
        // and needs each once.
        std::set<std::int64_t> present;
        for (const auto& entry : section->entries) {
            if (!IsDigits(entry.key)) continue;
            const auto number = DigitsValue(entry.key);
            // "01" is caught here, while "0" alone falls to the range test below. A number too
            // long for DigitsValue has no value and is treated as out of range as well.
            if (entry.key.size() > 1 && entry.key.front() == '0')
                Warning("variant-unread", entry.line, section, entry.key,
                        "ключ с ведущим нулём не читается: варианты называются 1, 2, 3...");
            else if (!number || *number < 1 || *number > count)
                Warning("variant-unread", entry.line, section, entry.key,
                        "вариант не показывается: NumberOtvet=" + std::to_string(count));
            else
                present.insert(*number);
        }
        std::int64_t expected = 1;
        // Reports a run of missing numbers as one finding, so a huge NumberOtvet does not give a
        // finding per number. With NumberOtvet=5 and the keys 1 and 4, the first call gets 1 to 0
        // and does nothing, the second reports 2 to 3, and the call after the loop reports 5.
        auto reportGap = [&](std::int64_t from, std::int64_t to) {
            if (from > to) return;
            const std::string which = from == to ? "вариант " + std::to_string(from) + " не задан"
                                                 : "варианты с " + std::to_string(from) + " по " + std::to_string(to) + " не заданы";
            // A gap that does not start at 1 begins right after a variant that is present, so
            // `from - 1` names the one whose text is shown again.
            Warning("variant-missing", section->line, section, std::to_string(from),
                    which + (from == 1 ? ": первый вариант покажется пустым" : ": покажется текст варианта " + std::to_string(from - 1)));
        };
        for (std::int64_t number : present) {
            reportGap(expected, number - 1);
            expected = number + 1;
        }
        reportGap(expected, count);
    }

    void CheckCorrectVariants(const Section* section, std::int32_t count) {
        const Entry* trueOtvet = Find(section, keys::TrueOtvet);
        // A missing key and an empty value both give an empty list here; `trueOtvet` is kept to
        // choose between the two messages.
        const std::vector<std::string> numbers = DigitRuns(ValueOf(trueOtvet));
        const int line = LineOf(trueOtvet, section);
        if (numbers.empty()) {
            Error("trueotvet-no-digit", line, section, keys::TrueOtvet,
                  std::string(trueOtvet ? "в TrueOtvet нет ни одной цифры" : "нет ключа TrueOtvet (номера верных вариантов)") +
                      ": ответ на вопрос никогда не засчитывается");
            return;
        }
        std::set<std::string> seen;
        for (const auto& number : numbers) {
            // The tests are ordered so that a number is reported once, and only valid numbers
            // enter `seen`. With 4 variants the numbers 1, 02, 5, 1 give three errors: a leading
            // zero, no variant 5, and 1 named twice. A lone 0 fails the range test.
            if (number.size() > 1 && number.front() == '0')
                Error("trueotvet-leading-zero", line, section, keys::TrueOtvet,
                      "номер " + number + " с ведущим нулём не совпадает ни с одним вариантом: полный балл недостижим");
            else if (const auto value = DigitsValue(number); !value || *value < 1 || *value > count)
                Error("trueotvet-no-such-variant", line, section, keys::TrueOtvet,
                      "варианта " + number + " нет (NumberOtvet=" + std::to_string(count) + "): полный балл недостижим");
            else if (!seen.insert(number).second)
                Error("trueotvet-duplicate", line, section, keys::TrueOtvet,
                      "номер " + number + " назван дважды: каждый раз он считается отдельным верным вариантом, "
                      "и полный балл недостижим");
        }
    }

    void CheckOrder(const Section* section, std::optional<std::int32_t> count, std::string& trueOrder) {
        const Entry* str = Find(section, keys::Str);
        const std::string inherited = trueOrder;
        // Updated before the return below, so that a later question without Str is compared with
        // the right order even if this question's variants cannot be checked.
        if (str) trueOrder = str->value;
        if (!count || *count > ExpandableVariants) return;
        const std::vector<std::string> variants = ReadVariants(ini_, section->name, *count);
        for (std::int32_t k = 1; k <= *count; ++k) {
            const Entry* variant = Find(section, std::to_string(k));
            if (variant && Contains(variant->value, '#'))
                Warning("hash-in-variant", variant->line, section, variant->key,
                        "знак \"#\" внутри варианта упорядочивания: в ключе Str он же отделяет варианты");
        }
        // The order itself is not judged, only whether the texts can be cut out of Str. Whichever
        // order the author wrote is taken as the right one.
        if (OrderCanMatch(variants, trueOrder)) return;
        std::string message;
        // The likeliest cause is named first: an order left over from another question, then the
        // missing last "#", and otherwise a list that differs from the variants.
        if (!str)
            message = "нет ключа Str: берётся порядок предыдущего вопроса с упорядочиванием (" +
                      (inherited.empty() ? std::string("пустой") : Quoted(inherited)) +
                      "), он не совпадает с вариантами этого вопроса";
        else if (!trueOrder.empty() && trueOrder.back() != '#')
            message = "после последнего варианта тоже нужен знак \"#\"";
        else
            message = "Str должен перечислять тексты всех вариантов (1-" + std::to_string(*count) +
                      ") в верном порядке, каждый со знаком \"#\" после него";
        Error("str-mismatch", LineOf(str, section), section, keys::Str,
              message + ": верным не будет ни один ответ");
    }

    void CheckThemes() {
        const Section* themes = Live(keys::Themes);
        if (kolvoType_ != 1) {
            if (themes && !themes->entries.empty())
                Warning("themes-unused", themes->line, themes, {},
                        "раздел [Themes] действует только при KolvoType=1");
            return;
        }
        const Entry* kolvoType = Find(settings_, keys::KolvoType);
        // The theme list as the player builds it: first spellings, a
        // question without "Theme" taking the theme before it.
        std::string previous;
        std::unordered_map<std::string, std::string_view> listedByUpperName;  // -> the spelling listed
        for (const auto& facts : facts_) {
            if (facts.theme) previous = facts.theme->value;
            // An empty "Theme=" clears the inherited theme, so the questions after it belong to no
            // theme until the next one that names one.
            if (previous.empty()) continue;
            // The map serves only as a set of seen names at this point. Its views are filled in
            // after the loop, because they refer to the strings in `themelist_`, which may move
            // while the list still grows.
            if (listedByUpperName.try_emplace(cp1251::UpperCase(previous)).second) themelist_.push_back(previous);
        }
        for (const auto& theme : themelist_) listedByUpperName[cp1251::UpperCase(theme)] = theme;
        if (themelist_.empty()) {
            Error("no-themes", LineOf(kolvoType, settings_), settings_, keys::KolvoType,
                  "KolvoType=1 (вопросы по темам), но ни у одного вопроса нет ключа Theme: не будет задан ни один вопрос");
            return;
        }
        for (std::size_t i = 0; i < facts_.size(); ++i) {
            const Entry* theme = facts_[i].theme;
            if (theme == nullptr || theme->value.empty()) continue;
            // Cannot fail: each theme that is not empty was entered in the map by the loop above.
            // If the themes are "Algebra" and later "ALGEBRA", the listed spelling is "Algebra"
            // and the second question is reported.
            const std::string_view listed = listedByUpperName.at(cp1251::UpperCase(theme->value));
            if (theme->value != listed)
                Warning("theme-case", theme->line, questionList_[i], theme->key,
                        "тема " + Quoted(theme->value) + " совпадает с темой " + Quoted(listed) +
                            " только без учёта регистра букв: при выборе по темам вопрос не попадёт в неё, "
                            "а его баллы уйдут в другую тему");
        }

        // The counts as the draw reads them. The player stops at the first
        // count it cannot read; every count written is still checked here.
        std::unordered_map<std::string, const Entry*> countByUpperName;  // the last of a name, as the player reads
        if (themes) {
            countByUpperName.reserve(themes->entries.size());
            // Assigning overwrites an earlier entry, so the last count written for a theme
            // remains, whatever its letter case.
            for (const auto& entry : themes->entries) countByUpperName[cp1251::UpperCase(entry.key)] = &entry;
        }
        const auto countEntry = [&](std::string_view theme) -> const Entry* {
            const auto found = countByUpperName.find(cp1251::UpperCase(theme));
            return found == countByUpperName.end() ? nullptr : found->second;
        };
        std::int64_t sum = 0;
        std::vector<std::int32_t> counts;
        std::string countText;
        bool countsRead = true;
        for (std::size_t i = 0; i < themelist_.size(); ++i) {
            const Entry* entry = countEntry(themelist_[i]);
            if (entry == nullptr && i == 0) {
                Error("theme-first-count-missing", themes ? themes->line : LineOf(kolvoType, settings_), themes,
                      themelist_[i],
                      "у первой темы " + Quoted(themelist_[i]) +
                          " нет числа вопросов в разделе [Themes]: не будет задан ни один вопрос");
                countsRead = false;
                continue;
            }
            // A theme without a count keeps the text of the theme before it. With Algebra=3 and no
            // entry for Physics both get 3, and the sum is 6. The first theme has nothing to
            // inherit and is handled above.
            if (entry) countText = entry->value;
            const auto count = TryParseNumber(countText);
            if (!count) {
                // An unreadable text that was inherited is not reported again: its own entry, or
                // the missing first count, already was.
                if (entry)
                    Error("theme-count-not-number", entry->line, themes, entry->key,
                          Quoted(countText) + " не является целым числом: не будет задан ни один вопрос");
                countsRead = false;
                continue;
            }
            counts.push_back(*count);
            sum += *count;
        }
        for (const auto& entry : themes ? themes->entries : std::vector<Entry>{}) {
            if (!listedByUpperName.contains(cp1251::UpperCase(entry.key)))
                Warning("unread-key", entry.line, themes, entry.key, "ни у одного вопроса нет такой темы (Theme)");
        }
        // Past this line `counts` has one element for each theme of `themelist_`, since no theme
        // was skipped. The loop below that indexes both lists depends on it.
        if (!countsRead) return;

        // Ten questions with counts 4 and 6 are all asked, whatever their themes; with 4 and 5 a
        // draw takes place. The sum is kept in 64 bits so that large counts cannot overflow it.
        themeDraw_ = sum != static_cast<std::int64_t>(questionList_.size());
        if (!themeDraw_) return;  // every question is asked, no draw
        for (std::size_t i = 0; i < facts_.size(); ++i) {
            if (facts_[i].theme == nullptr) {
                const Section* section = questionList_[i];
                Warning("theme-missing", section->line, section, keys::Theme,
                        "нет ключа Theme: при случайном выборе по темам вопрос получает тему вопроса, выбранного перед ним");
            }
        }
        for (std::size_t i = 0; i < facts_.size(); ++i) {
            // Grouped by the exact spelling, unlike the theme list, and without the questions that
            // have no Theme of their own.
            if (facts_[i].theme) factsByTheme_[facts_[i].theme->value].push_back(i);
        }
        for (std::size_t i = 0; i < themelist_.size(); ++i) {
            const std::string& theme = themelist_[i];
            const Entry* entry = countEntry(theme);
            const int line = LineOf(entry, themes ? themes : settings_);
            const std::string_view key = entry ? entry->key : std::string_view(theme);
            std::unordered_set<const Section*> names;
            if (const auto found = factsByTheme_.find(theme); found != factsByTheme_.end()) {
                // Counts distinct sections instead of list entries, because a section repeated in
                // the file has one live section. If a theme has three entries and two of them are
                // the same section, a count of 3 is too large.
                for (std::size_t index : found->second) names.insert(facts_[index].live);
            }
            if (counts[i] <= 0)
                Error("theme-count-not-positive", line, themes, key,
                      "число вопросов темы " + std::to_string(counts[i]) + ": из этой темы не будет задано ни одного вопроса");
            else if (static_cast<std::size_t>(counts[i]) > names.size())
                Error("theme-count-too-large", line, themes, key,
                      "из темы " + Quoted(theme) + " нужно " + std::to_string(counts[i]) +
                          " вопросов, а с темой, написанной точно так же, их только " + std::to_string(names.size()) +
                          ": будет задано меньше вопросов, чем задумано");
            // Zero and negative counts are stored too; ReachablePoints treats them as 0.
            themeCounts_[theme] = counts[i];
        }
    }

    // The most points an attempt can earn, over every possible selection.
    std::int64_t ReachablePoints() const {
        // Sums the `take` highest values. The points 1, 5, 3 with `take` 2 give 8, and a `take`
        // beyond the size adds up the whole list.
        auto best = [](std::vector<std::int64_t> points, std::size_t take) {
            std::sort(points.rbegin(), points.rend());
            std::int64_t sum = 0;
            for (std::size_t i = 0; i < points.size() && i < take; ++i) sum += points[i];
            return sum;
        };
        std::vector<std::int64_t> all;
        std::unordered_set<const Section*> names;
        // A negative Ball counts as 0, as does a missing one, so the result is an upper bound that
        // no such question can lower.
        for (const auto& facts : facts_) all.push_back(facts.ball ? std::max<std::int64_t>(0, *facts.ball) : 0);
        if (kolvoType_ == 0 && kolvo_ && *kolvo_ > 2) return best(all, static_cast<std::size_t>(*kolvo_));
        if (kolvoType_ == 1 && themeDraw_) {
            std::int64_t sum = 0;
            for (const auto& [theme, count] : themeCounts_) {
                std::vector<std::int64_t> points;
                const auto found = factsByTheme_.find(theme);
                for (std::size_t index : found == factsByTheme_.end() ? std::vector<std::size_t>{} : found->second) {
                    const QuestionFacts& facts = facts_[index];
                    // `names` is shared by all themes, so a section that stands in the list more
                    // than once adds its points once in the whole draw.
                    if (names.insert(facts.live).second)
                        points.push_back(facts.ball ? std::max<std::int64_t>(0, *facts.ball) : 0);
                }
                sum += best(points, static_cast<std::size_t>(std::max(0, count)));
            }
            return sum;
        }
        return best(all, all.size());
    }

    void CheckReachablePoints() {
        const Entry* entry = Find(settings_, keys::ZachetBalls);
        // Without a threshold or without questions there is nothing to compare, and an unreadable
        // threshold was reported with the settings.
        if (entry == nullptr || facts_.empty()) return;
        const auto threshold = TryParseNumber(entry->value);
        if (!threshold) return;
        const std::int64_t reachable = ReachablePoints();
        if (*threshold > reachable)
            Warning("zachetballs-unreachable", entry->line, settings_, entry->key,
                    "порог " + U(entry->value) + " больше, чем можно набрать за тест (" + std::to_string(reachable) +
                        "): зачёт не получит никто");
    }

    std::vector<Finding> Sorted() {
        for (const auto& [rule, count] : ruleCounts_) {
            if (count.more == 0) continue;
            // One closing line per capped rule, placed at the first finding that was left out. It
            // has neither section nor key, as it stands for many, and it is added before the sort
            // so that it falls into its place.
            findings_.push_back({count.severity, std::string(rule), count.firstMoreLine, {}, {},
                                 "и ещё " + std::to_string(count.more) + " таких же находок (" + std::string(rule) +
                                     ") отсюда и ниже не показаны: исправьте показанные и проверьте снова"});
        }
        // The sort is stable, so findings on the same line stay in the order in which the checks
        // made them.
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        // A section named twice in the question list is checked twice.
        std::set<std::tuple<int, std::string, std::string, std::string>> seen;
        std::vector<Finding> unique;
        for (auto& finding : findings_) {
            // Keeps the first of several equal findings. The section's name is not part of the
            // comparison. Repeats are dropped only here, so they have already counted towards the
            // limit of their rule.
            if (seen.emplace(finding.line, finding.rule, finding.key, finding.message).second)
                unique.push_back(std::move(finding));
        }
        return unique;
    }
};

// Gives the text as a quoted JSON string. Bytes from 0x20 up, apart from the quote and the
// backslash, are copied as they are, so the text has to be UTF-8 already for the output to be
// valid JSON.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            static constexpr char Hex[] = "0123456789abcdef";
            out += "\\u00";
            // Two hex digits follow the fixed "00", the high half first: byte 0x1F gives 1 and
            // then f.
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::vector<Finding> CheckDefinition(std::string definitionText, const MediaLookup& mediaExists,
                                     std::string_view mediaWhere, const FolderLookup& folderExists) {
    // The Checker lives until the end of this statement, and so do the lookups it refers to. The
    // returned list holds its own strings and does not depend on the definition's text.
    return Checker(std::move(definitionText), mediaExists, mediaWhere, folderExists).Run();
}

std::string FormatFinding(std::string_view file, const Finding& finding) {
    // Builds "file:line: severity: [section] key: message". Without a key the section is followed
    // directly by the colon, and without a section the key stands alone. `file` and the finding's
    // texts must be UTF-8, and TerminalText is applied to the finished line, file name included.
    std::string line = std::string(file) + ":" + std::to_string(finding.line) + ": " +
                       (finding.severity == Severity::Error ? "ошибка" : "предупреждение") + ": ";
    if (!finding.section.empty()) {
        line += "[" + finding.section + "]";
        line += finding.key.empty() ? ": " : " " + finding.key + ": ";
    } else if (!finding.key.empty()) {
        line += finding.key + ": ";
    }
    return TerminalText(line + finding.message);
}

std::string FindingsJson(std::string_view file, const std::vector<Finding>& findings) {
    // The counts cover the findings in the list, so a rule past its limit adds its shown findings
    // and one summary, not the number it stands for. The warnings are the rest: 5 findings with 2
    // errors give 3.
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const Finding& finding) { return finding.severity == Severity::Error; });
    std::string json = "{\n  \"file\": " + JsonString(file) + ",\n  \"errors\": " + std::to_string(errors) +
                       ",\n  \"warnings\": " + std::to_string(static_cast<long>(findings.size()) - errors) +
                       ",\n  \"findings\": [";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& finding = findings[i];
        // The separator goes before each element, so there is no comma after the last one, which
        // JSON does not allow.
        json += i == 0 ? "\n" : ",\n";
        json += "    {\"line\": " + std::to_string(finding.line) + ", \"severity\": \"" +
                (finding.severity == Severity::Error ? "error" : "warning") + "\", \"rule\": " +
                JsonString(finding.rule) + ", \"section\": " + JsonString(finding.section) +
                ", \"key\": " + JsonString(finding.key) + ", \"message\": " + JsonString(finding.message) + "}";
    }
    // An empty list closes on the same line as "[]", while a filled one gets its bracket on a line
    // of its own.
    json += findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

}  // namespace quizora::pack

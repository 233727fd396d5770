/*
 * Runs all checks over one parsed definition and turns what they report into a sorted list without
 * repeats. The checks share one Checker object: early steps index the sections and read the
 * settings, and later ones build on the questions and themes gathered before them, so the order in
 * Run is part of the logic. Findings go through Add, which caps how many of each rule are kept.
 * Sorted then adds a summary for each capped rule, orders everything by line and drops duplicates.
 */
#include "checker/definition_checker.h"

#include <set>
#include <tuple>
#include <utility>

#include "checker/check_guesses.h"
#include "checker/checker.h"
#include "package/definition_keys.h"

namespace quizora::checker {
namespace rules {

// The two look-ups are kept as references, so the caller's objects must outlive the checker. The
// text is parsed once, here; many members point into ini_, and setting its text again would break
// them.
Checker::Checker(std::string text, const MediaLookup& mediaExists, std::string_view mediaWhere,
                 const FolderLookup& folderExists)
    : media_(mediaExists), mediaWhere_(mediaWhere), folderExists_(folderExists) {
    ini_.SetText(std::move(text));
}

// Meant for one call per object, since findings and counts pile up in members. CheckStructure
// needs the index of sections, the next checks need the settings, and CheckReachablePoints comes
// last because it uses the results of CheckThemes.
std::vector<Finding> Checker::Run() {
    IndexSections();
    CheckStructure();
    CheckSettings();
    CheckQuestions();
    CheckBackWithQuestionLimits();
    CheckQuestionCount();
    CheckThemes();
    CheckReachablePoints();
    return Sorted();
}

bool Checker::Full(std::string_view rule) const {
    const auto found = ruleCounts_.find(rule);
    return found != ruleCounts_.end() && found->second.shown >= ShownPerRule;
}

void Checker::Add(Severity severity, std::string_view rule, int line, const Section* section, std::string_view key,
                  std::string message) {
    RuleCount& count = ruleCounts_[rule];
    count.severity = severity;
    if (count.shown >= ShownPerRule) {
        // The post-increment makes this true only for the first finding past the cap, whose line
        // is kept for the summary. With 103 findings of a rule, 100 are stored and `more` ends at
        // 3.
        if (count.more++ == 0) count.firstMoreLine = line;
        return;
    }
    ++count.shown;
    findings_.push_back({severity, std::string(rule), line, section ? U(section->name) : std::string(), U(key),
                         std::move(message)});
}

void Checker::UnreadKey(const Section* section, const Entry& entry, KeySection kind, std::string_view where,
                        bool readElsewhere, std::string_view elsewhere) {
    // Add would throw the message away at this point, but the call is still needed to raise the
    // count.
    if (Full("unread-key")) {  // only counted: spare the guess
        Warning("unread-key", entry.line, section, entry.key, {});
        return;
    }
    std::string message = "плеер не читает этот ключ " + std::string(where);
    if (readElsewhere)
        message += ": это " + std::string(elsewhere);
    else if (const auto likely = LikelyKeys(kind, entry.key))
        message += "; возможно, имелось в виду " + *likely;
    Warning("unread-key", entry.line, section, entry.key, message);
}

// Summaries are appended before the sort, so each lands at the line of the first finding it stands
// for. Duplicates are removed only afterwards, which means that they also used up places under the
// cap.
std::vector<Finding> Checker::Sorted() {
    for (const auto& [rule, count] : ruleCounts_) {
        if (count.more == 0) continue;
        findings_.push_back({count.severity, std::string(rule), count.firstMoreLine, {}, {},
                             "и ещё " + std::to_string(count.more) + " таких же находок (" + std::string(rule) +
                                 ") отсюда и ниже не показаны: исправьте показанные и проверьте снова"});
    }
    // Stable, so that findings on one line stay in the order in which the checks made them.
    std::stable_sort(findings_.begin(), findings_.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    // A section named twice in the question list is checked twice.
    std::set<std::tuple<int, std::string, std::string, std::string>> seen;
    std::vector<Finding> unique;
    for (auto& finding : findings_) {
        // emplace stores copies of the strings, so the finding can still be moved out afterwards.
        // This empties entries of findings_, which must not be read again.
        if (seen.emplace(finding.line, finding.rule, finding.key, finding.message).second)
            unique.push_back(std::move(finding));
    }
    return unique;
}

// For each section, by its index: the first section of its name, and
// the last, which the player's reads find.
void Checker::IndexSections() {
    const auto& sections = ini_.Sections();
    firstOfName_.resize(sections.size());
    lastOfName_.resize(sections.size());
    // The last section of a name serves as the key for that name, so names are matched just as
    // FindSection matches them. For sections A, B, A the last indexes are 2, 1, 2 and the first
    // ones 0, 1, 0.
    std::unordered_map<const Section*, const Section*> firstByLast;
    firstByLast.reserve(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i) {
        lastOfName_[i] = ini_.FindSection(sections[i].name);
        // try_emplace leaves an existing entry alone, so the earliest section of the name stays.
        firstOfName_[i] = firstByLast.try_emplace(lastOfName_[i], &sections[i]).first->second;
    }
}

// Lines that the parser skips, repeated sections and repeated keys.
void Checker::CheckStructure() {
    for (int line : ini_.LinesBeforeFirstSection())
        Warning("line-outside-section", line, nullptr, {},
                "строка стоит до первого раздела и не читается; разделы начинаются строкой вида [Questions]");
    for (const auto& section : ini_.Sections()) {
        for (int line : section.linesWithoutKey)
            Warning("line-without-equals", line, &section, {},
                    "в строке нет знака \"=\", она никогда не читается как ключ");
        const Section* first = firstOfName_[IndexOf(section)];
        // Keys of an earlier section with the same name are not read at all, so repeats among them
        // are not worth a finding.
        if (lastOfName_[IndexOf(section)] == &section) CheckRepeatedKeys(section);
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
// value counts. Each repeat names the nearest line of the name before it.
void Checker::CheckRepeatedKeys(const Section& section) {
    const auto report = [&](const Entry& entry, const Entry& earlier) {
        Warning("duplicate-key", entry.line, &section, entry.key,
                "ключ повторяется (уже был в строке " + std::to_string(earlier.line) +
                    "): читается только последнее значение");
    };
    const auto entries = section.entries;
    if (entries.size() <= 16) {  // the usual question: no table needed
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
    // Entries of one name share the entry a read finds.
    std::unordered_map<const Entry*, const Entry*> latestByFound;
    latestByFound.reserve(entries.size());
    for (const Entry& entry : entries) {
        // `first` is true when the name was not in the table yet. Moving the stored entry forward
        // after each report gives the same nearest line as the short path above, without comparing
        // all pairs.
        const auto [latest, first] = latestByFound.try_emplace(Find(&section, entry.key), &entry);
        if (first) continue;
        report(entry, *latest->second);
        latest->second = &entry;
    }
}

}  // namespace rules

// The checker is a temporary that lives until Run has returned, so the references it holds to the
// caller's look-ups stay valid throughout.
std::vector<Finding> CheckDefinition(std::string definitionText, const MediaLookup& mediaExists,
                                     std::string_view mediaWhere, const FolderLookup& folderExists) {
    return rules::Checker(std::move(definitionText), mediaExists, mediaWhere, folderExists).Run();
}

}  // namespace quizora::checker

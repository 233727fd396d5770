// The checks of the themes: the theme list, [Themes] and the draw by themes.
#include <optional>
#include <string>
#include <unordered_set>

#include "checker/checker.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/numbers.h"

namespace quizora::checker::rules {

// Besides its findings, this leaves themeDraw_, factsByTheme_ and themeCounts_ for
// ReachablePoints. Each early return leaves themeDraw_ false, which makes that method count all
// questions. It relies on facts_ and questionList_ having the same order, since one index is used
// for both.
void Checker::CheckThemes() {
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
    ThemeCollector collector(themelist_);
    // A missing key is passed as nullopt, which keeps it distinct from a Theme that is written but
    // empty.
    for (const auto& facts : facts_)
        collector.Add(facts.theme ? std::optional<std::string_view>(facts.theme->value) : std::nullopt);
    // The values are views into the strings of themelist_, so that list must not change while this
    // map is in use.
    std::unordered_map<std::string, std::string_view> listedByUpperName;  // -> the spelling listed
    for (const auto& theme : themelist_) listedByUpperName[cp1251::UpperCase(theme)] = theme;
    if (themelist_.empty()) {
        Error("no-themes", LineOf(kolvoType, settings_), settings_, keys::KolvoType,
              "KolvoType=1 (вопросы по темам), но ни у одного вопроса нет ключа Theme: не будет задан ни один вопрос");
        return;
    }
    for (std::size_t i = 0; i < facts_.size(); ++i) {
        const Entry* theme = facts_[i].theme;
        if (theme == nullptr || theme->value.empty()) continue;
        // at() throws for an unknown name, so this line depends on the collector having listed
        // every Theme that is not empty, in some spelling.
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
        for (const auto& entry : themes->entries) countByUpperName[cp1251::UpperCase(entry.key)] = &entry;
    }
    const auto countEntry = [&](std::string_view theme) -> const Entry* {
        const auto found = countByUpperName.find(cp1251::UpperCase(theme));
        return found == countByUpperName.end() ? nullptr : found->second;
    };
    std::int64_t sum = 0;
    std::vector<std::int32_t> counts;
    // Lives outside the loop on purpose: a theme without a count of its own takes the text of the
    // theme before it. For themes A, B, C with A=3 and C=2 the counts are 3, 3, 2 and the sum is
    // 8.
    std::string countText;
    bool countsRead = true;
    for (std::size_t i = 0; i < themelist_.size(); ++i) {
        const Entry* entry = countEntry(themelist_[i]);
        // The first theme has no earlier count to take over, so a missing entry is an error only
        // here.
        if (entry == nullptr && i == 0) {
            Error("theme-first-count-missing", themes ? themes->line : LineOf(kolvoType, settings_), themes,
                  themelist_[i],
                  "у первой темы " + Quoted(themelist_[i]) +
                      " нет числа вопросов в разделе [Themes]: не будет задан ни один вопрос");
            countsRead = false;
            continue;
        }
        if (entry) countText = entry->value;
        const auto count = TryParseNumber(countText);
        if (!count) {
            // An inherited text that cannot be read was already reported at the entry it came
            // from, or at the first theme, so only a theme with its own entry reports it.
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
    // After a failed count, `counts` is shorter than themelist_, and counts[i] below would belong
    // to the wrong theme or lie past the end.
    if (!countsRead) return;

    // Counts 3 and 2 with five questions add up to the whole test, so nothing is drawn; with six
    // questions a draw takes place.
    themeDraw_ = sum != static_cast<std::int64_t>(questionList_.size());
    if (!themeDraw_) return;  // every question is asked, no draw
    for (std::size_t i = 0; i < facts_.size(); ++i) {
        if (facts_[i].theme == nullptr) {
            const Section* section = questionList_[i];
            Warning("theme-missing", section->line, section, keys::Theme,
                    "нет ключа Theme: при случайном выборе по темам вопрос получает тему вопроса, выбранного перед ним");
        }
    }
    // Grouped by the exact spelling, unlike the count look-up, which ignores case. Questions
    // without a Theme join no group, even though the collector gave them the theme before them.
    for (std::size_t i = 0; i < facts_.size(); ++i) {
        if (facts_[i].theme) factsByTheme_[facts_[i].theme->value].push_back(i);
    }
    for (std::size_t i = 0; i < themelist_.size(); ++i) {
        const std::string& theme = themelist_[i];
        const Entry* entry = countEntry(theme);
        const int line = LineOf(entry, themes ? themes : settings_);
        const std::string_view key = entry ? entry->key : std::string_view(theme);
        // Counts distinct live sections rather than list entries: two sections of one name supply
        // one question, so a count of 2 for them is too large.
        std::unordered_set<const Section*> names;
        if (const auto found = factsByTheme_.find(theme); found != factsByTheme_.end()) {
            for (std::size_t index : found->second) names.insert(facts_[index].live);
        }
        // This test has to come first, because the next one casts the count to an unsigned type,
        // where a negative number would look enormous.
        if (counts[i] <= 0)
            Error("theme-count-not-positive", line, themes, key,
                  "число вопросов темы " + std::to_string(counts[i]) + ": из этой темы не будет задано ни одного вопроса");
        else if (static_cast<std::size_t>(counts[i]) > names.size())
            Error("theme-count-too-large", line, themes, key,
                  "из темы " + Quoted(theme) + " нужно " + std::to_string(counts[i]) +
                      " вопросов, а с темой, написанной точно так же, их только " + std::to_string(names.size()) +
                      ": будет задано меньше вопросов, чем задумано");
        // Stored even after an error; ReachablePoints clamps negative counts and stops at the
        // questions available.
        themeCounts_[theme] = counts[i];
    }
}

}  // namespace quizora::checker::rules

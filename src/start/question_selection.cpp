/*
 * Builds the attempt's question list and narrows it to what will be asked, working on copies that
 * go back through SetQuestions. The section names come in first and the reserved ones go out next;
 * SelectQuestions then shuffles, trims to a limit or draws by theme. The theme path runs
 * CollectThemes before PickQuestionsByTheme, because the draw walks the themes stored in the
 * attempt. DrawPool keeps the counts that tell the draw when a theme has nothing left.
 */
#include "start/question_selection.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <random>
#include <unordered_map>
#include <utility>

#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/ini_file.h"
#include "package/numbers.h"
#include "platform/run_guarded.h"
#include "start/start_context.h"

namespace quizora {
namespace {

// What the per-theme draw asks of the questions, read once, so each draw
// costs the same however many questions the test has. A question's name
// is chosen for every entry of the list that bears it in any letter case.
class DrawPool {
public:
    DrawPool(const IniFile& definition, const std::vector<std::string>& questions) {
        entries_.reserve(questions.size());
        for (const std::string& name : questions) {
            // A new name gets the next group number, because the map's size is taken before the
            // insertion. "Q1", "q1", "Q2" give groups 0, 0, 1 and the member lists {0, 1} and {2};
            // members_ must grow with each new group to stay indexable by it.
            const auto [group, added] = groups_.try_emplace(cp1251::UpperCase(name), groups_.size());
            if (added) members_.emplace_back();
            members_[group->second].push_back(entries_.size());
            // The flag keeps a missing key apart from an empty value: an entry whose "Theme" is
            // present but empty counts as themed.
            const bool hasTheme = definition.ValueExists(name, keys::Theme);
            Entry entry{group->second, hasTheme, hasTheme ? definition.ReadString(name, keys::Theme, "") : std::string()};
            if (hasTheme) ++themedLeft_[entry.theme];
            else ++unthemedLeft_;
            entries_.push_back(std::move(entry));
        }
        chosen_.assign(members_.size(), false);
    }

    bool HasTheme(std::size_t entry) const { return entries_[entry].hasTheme; }
    const std::string& Theme(std::size_t entry) const { return entries_[entry].theme; }
    bool Chosen(std::size_t entry) const { return chosen_[entries_[entry].group]; }

    // Call this once per group, after Chosen has returned false. A second call would take the same
    // members off the counts again, and the unsigned unthemedLeft_ would wrap below zero.
    void Choose(std::size_t entry) {
        const std::size_t group = entries_[entry].group;
        chosen_[group] = true;
        for (const std::size_t member : members_[group]) {
            if (entries_[member].hasTheme) --themedLeft_[entries_[member].theme];
            else --unthemedLeft_;
        }
    }

    // Whether a draw for `theme` can still succeed: some question not chosen
    // yet either bears that theme or has no "Theme" key of its own (it then
    // takes the theme read just before it, which may be this one).
    bool AnyLeftFor(const std::string& theme) const {
        if (unthemedLeft_ > 0) return true;
        const auto found = themedLeft_.find(theme);
        return found != themedLeft_.end() && found->second > 0;
    }

private:
    struct Entry {
        std::size_t group;
        bool hasTheme;
        std::string theme;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> groups_;  // upper-cased name -> group
    std::vector<std::vector<std::size_t>> members_;        // group -> entries
    std::vector<bool> chosen_;                             // by group
    std::unordered_map<std::string, std::size_t> themedLeft_;
    std::size_t unthemedLeft_ = 0;
};

}  // namespace

void ShuffleQuestions(StartContext& context) {
    std::vector<std::string> questions = context.attempt.Questions();
    ShuffleList(questions, context.platform.RandomSeed());
    context.attempt.SetQuestions(std::move(questions));
}

// Replaces whatever list the attempt held, so a repeated start begins from the full set of
// sections.
void FillQuestionList(StartContext& context, const IniFile& definition) {
    std::vector<std::string> sections;
    definition.ReadSections(sections);
    context.attempt.SetQuestions(std::move(sections));
}

void RemoveReservedSections(StartContext& context) {
    std::vector<std::string> questions = context.attempt.Questions();
    // The vector argument selects the other overload of this name, so this is not a recursive
    // call.
    RemoveReservedSections(questions);
    context.attempt.SetQuestions(std::move(questions));
}

void CollectThemes(StartContext& context) {
    Attempt& attempt = context.attempt;
    const auto definition = context.OpenDefinition();
    std::vector<std::string> themes;
    ThemeCollector collector(themes);
    for (const std::string& name : attempt.Questions()) {
        // Left empty when the key is missing, so the collector can tell that from a theme that is
        // present but blank.
        std::optional<std::string> own;
        if (definition->ValueExists(name, keys::Theme)) own = definition->ReadString(name, keys::Theme, "");
        collector.Add(own);
    }
    attempt.SetThemes(std::move(themes));
}

std::vector<std::string> PickQuestionsByTheme(StartContext& context) {
    const Attempt& attempt = context.attempt;
    const std::vector<std::string>& questions = attempt.Questions();
    // Declared outside the guarded lambda so that questions already drawn outlive a failure inside
    // it.
    std::vector<std::string> drawn;
    RunGuarded([&] {
        const auto definition = context.OpenDefinition();
        // Each theme's count; a theme without a key takes the count before it.
        std::vector<std::int32_t> counts;
        std::string countText;
        long long sum = 0;
        for (const std::string& theme : attempt.Themes()) {
            // The previous text serves as the fallback. With A = 3, B missing and C = 2 the counts
            // become 3, 3, 2 and the sum 8.
            countText = definition->ReadString(keys::Themes, theme, countText);
            counts.push_back(ParseNumber(countText));
            sum += counts.back();
        }
        // When the counts add up to the whole list, there is nothing to leave out, so the list is
        // returned in its present order, without a draw and not grouped by theme.
        if (sum == static_cast<long long>(questions.size())) {
            drawn = questions;
            return;
        }
        // With an empty list, size() - 1 below would wrap to a huge value and the positions drawn
        // would lie outside the list.
        if (questions.empty()) return;

        DrawPool pool(*definition, questions);
        std::mt19937 generator(context.platform.RandomSeed());
        std::uniform_int_distribution<std::size_t> position(0, questions.size() - 1);
        std::string themeRead;  // carried from draw to draw and from theme to theme
        for (std::size_t index = 0; index < attempt.Themes().size(); ++index) {
            const std::string& theme = attempt.Themes()[index];
            // Only an accepted draw lowers `left`; a rejected one just tries another position.
            // AnyLeftFor is asked again before each try, since every choice changes the counts.
            for (std::int32_t left = counts[index]; left > 0 && pool.AnyLeftFor(theme);) {
                const std::size_t entry = position(generator);
                // This comes before the Chosen test on purpose: even a rejected entry sets the
                // theme that a following entry without a key takes. Drawing an entry of theme A
                // and then one without a theme treats the second as A.
                if (pool.HasTheme(entry)) themeRead = pool.Theme(entry);
                if (themeRead != theme || pool.Chosen(entry)) continue;
                pool.Choose(entry);
                drawn.push_back(questions[entry]);
                --left;
            }
        }
    });
    return drawn;
}

// Selection 0 trims at random to the stored count and selection 1 draws by theme; other values
// keep the whole list. The shuffle runs first, and trimming preserves the order it produced.
void SelectQuestions(StartContext& context, std::string_view random, int selection) {
    Attempt& attempt = context.attempt;
    if (random == values::Yes) ShuffleQuestions(context);
    if (selection == 0 && !attempt.QuestionCountSetting().empty()) {
        const std::int32_t limit = ParseNumber(attempt.QuestionCountSetting());
        // A limit of 2 or less leaves the list whole, and so does one at or above its size. With
        // 25 questions and a limit of 10, the loop erases 15.
        if (limit > 2) {
            std::vector<std::string> questions = attempt.Questions();
            std::mt19937 generator(context.platform.RandomSeed());
            while (questions.size() > static_cast<std::size_t>(limit)) {
                // Rebuilt on each pass because the list has just become one shorter, and an older
                // range could reach past its end.
                std::uniform_int_distribution<std::size_t> position(0, questions.size() - 1);
                questions.erase(questions.begin() + static_cast<std::ptrdiff_t>(position(generator)));
            }
            attempt.SetQuestions(std::move(questions));
        }
    }
    if (selection == 1) {
        CollectThemes(context);
        attempt.SetQuestions(PickQuestionsByTheme(context));
    }
    // Done last, so that index 0 refers to the final list and not to one replaced afterwards.
    attempt.GoToQuestion(0);
}

}  // namespace quizora

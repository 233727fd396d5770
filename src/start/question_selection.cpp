#include "start/question_selection.h"

#include <algorithm>
#include <cstddef>
#include <random>
#include <utility>

#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "package/mem_ini_file.h"
#include "package/numbers.h"
#include "platform/run_guarded.h"
#include "start/program.h"

namespace quizora {
namespace {

bool HoldsNoCase(const std::vector<std::string>& list, std::string_view name) {
    return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return cp1251::EqualsNoCase(entry, name); });
}

// Whether a draw for `theme` can still succeed: some question not chosen yet
// either bears that theme or has no "Theme" key of its own (it then takes
// the theme read just before it, which may be this one).
bool AnyQuestionLeft(const TMemIniFile& definition, const std::vector<std::string>& questions,
                     const std::vector<std::string>& chosen, const std::string& theme) {
    return std::any_of(questions.begin(), questions.end(), [&](const std::string& name) {
        if (HoldsNoCase(chosen, name)) return false;
        return !definition.ValueExists(name, keys::Theme) || definition.ReadString(name, keys::Theme, "") == theme;
    });
}

}  // namespace

void ShuffleList(std::vector<std::string>& list, std::uint32_t seed) {
    if (list.empty()) return;
    std::mt19937 generator(seed);
    std::uniform_int_distribution<std::size_t> position(0, list.size() - 1);
    for (std::size_t step = 0; step < list.size(); ++step) {
        const std::size_t first = position(generator);
        const std::size_t second = position(generator);
        std::swap(list[first], list[second]);
    }
}

void ShuffleQuestions(Program& program) { ShuffleList(program.attempt.voprosy, program.platform.RandomSeed()); }

void ShuffleOrderList(Program& program) { ShuffleList(program.form3.list, program.platform.RandomSeed()); }

void FillQuestionList(Program& program, const TMemIniFile& definition) { definition.ReadSections(program.attempt.voprosy); }

void RemoveReservedSections(Program& program) {
    RemoveFirstNamed(program.attempt.voprosy, keys::Questions);
    RemoveFirstNamed(program.attempt.voprosy, keys::VersionSection);
    RemoveFirstNamed(program.attempt.voprosy, keys::Themes);
}

void CollectThemes(Program& program) {
    AttemptState& attempt = program.attempt;
    const auto definition = program.OpenDefinition();
    std::string theme;
    for (const std::string& name : attempt.voprosy) {
        theme = definition->ReadString(name, keys::Theme, theme);
        if (!theme.empty() && !HoldsNoCase(attempt.themelist, theme)) {
            attempt.themelist.push_back(theme);
            attempt.TBalls.emplace_back("0");
        }
    }
}

void PickQuestionsByTheme(Program& program) {
    AttemptState& attempt = program.attempt;
    attempt.newtestlist.clear();
    RunGuarded([&] {
        const auto definition = program.OpenDefinition();
        // Each theme's count; a theme without a key takes the count before it.
        std::vector<std::int32_t> counts;
        std::string countText;
        long long sum = 0;
        for (const std::string& theme : attempt.themelist) {
            countText = definition->ReadString(keys::Themes, theme, countText);
            counts.push_back(ParseNumber(countText));
            sum += counts.back();
        }
        if (sum == static_cast<long long>(attempt.voprosy.size())) {
            attempt.newtestlist = attempt.voprosy;
            return;
        }
        if (attempt.voprosy.empty()) return;

        std::mt19937 generator(program.platform.RandomSeed());
        std::uniform_int_distribution<std::size_t> position(0, attempt.voprosy.size() - 1);
        std::string themeRead;  // carried from draw to draw and from theme to theme
        for (std::size_t index = 0; index < attempt.themelist.size(); ++index) {
            const std::string& theme = attempt.themelist[index];
            for (std::int32_t left = counts[index];
                 left > 0 && AnyQuestionLeft(*definition, attempt.voprosy, attempt.newtestlist, theme);) {
                const std::string& name = attempt.voprosy[position(generator)];
                themeRead = definition->ReadString(name, keys::Theme, themeRead);
                if (themeRead != theme || HoldsNoCase(attempt.newtestlist, name)) continue;
                attempt.newtestlist.push_back(name);
                --left;
            }
        }
    });
}

void SelectQuestions(Program& program, std::string_view random, int kolvoType) {
    AttemptState& attempt = program.attempt;
    if (random == values::Yes) ShuffleQuestions(program);
    if (kolvoType == 0 && !attempt.QuestionLimit.empty()) {
        const std::int32_t limit = ParseNumber(attempt.QuestionLimit);
        if (limit > 2) {
            std::mt19937 generator(program.platform.RandomSeed());
            while (attempt.voprosy.size() > static_cast<std::size_t>(limit)) {
                std::uniform_int_distribution<std::size_t> position(0, attempt.voprosy.size() - 1);
                attempt.voprosy.erase(attempt.voprosy.begin() + static_cast<std::ptrdiff_t>(position(generator)));
            }
        }
    }
    if (kolvoType == 1) {
        CollectThemes(program);
        PickQuestionsByTheme(program);
        attempt.voprosy = attempt.newtestlist;
    }
    attempt.CurIndex = 0;
}

}  // namespace quizora

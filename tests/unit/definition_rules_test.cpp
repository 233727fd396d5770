#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "package/cp1251.h"
#include "package/definition_rules.h"

namespace quizora {
namespace {

using Texts = std::vector<std::string>;

TEST(DigitRuns, EveryRunOfDigitsIsOneNumber) {
    const std::pair<const char*, Texts> cases[] = {
        {"1,3", {"1", "3"}}, {"1 3", {"1", "3"}}, {"x1;;3", {"1", "3"}}, {"13", {"13"}},
        {"01", {"01"}},      {"2, 4", {"2", "4"}}, {"", {}},             {"нет", {}},
    };
    for (const auto& [text, runs] : cases) EXPECT_EQ(DigitRuns(text), runs) << text;
}

TEST(FindThemeIndex, MatchesExactly) {
    const std::vector<std::string> themes = {"A", "b", "A"};
    const std::pair<const char*, int> cases[] = {{"b", 1}, {"A", 0}, {"B", 0}, {"a", 0}, {"", 0}};
    int themeIndex = 0;
    for (const auto& [name, index] : cases) {
        FindThemeIndex(themes, name, themeIndex);
        EXPECT_EQ(themeIndex, index) << name;
    }
    themeIndex = 1;
    FindThemeIndex(themes, "c", themeIndex);
    EXPECT_EQ(themeIndex, 1);  // kept when nothing matches
}

// The player, the checker and the editor list themes through it. Names are
// Windows-1251, and Cyrillic letters fold as Latin ones do.
TEST(ThemeCollector, ListsEachThemeOnceInItsFirstSpelling) {
    const auto w = [](const char* utf8) { return cp1251::FromUtf8(utf8); };
    std::vector<std::string> themes = {w("Оптика")};  // begun by an earlier start press
    ThemeCollector collector(themes);
    const std::pair<std::optional<std::string>, int> questions[] = {
        {std::nullopt, -1},  // no theme yet
        {w("Механика"), 1},  {std::nullopt, 1},  // inherits the theme before it
        {w("МЕХАНИКА"), 1},  {w("оптика"), 0},   {"", -1},  // the empty theme is none
        {std::nullopt, -1},  {w("Звук"), 2},
    };
    for (std::size_t i = 0; i < std::size(questions); ++i) {
        const auto& own = questions[i].first;
        EXPECT_EQ(collector.Add(own ? std::optional<std::string_view>(*own) : std::nullopt), questions[i].second) << i;
    }
    EXPECT_EQ(themes, (Texts{w("Оптика"), w("Механика"), w("Звук")}));
    EXPECT_EQ(collector.Current(), w("Звук"));
}

}  // namespace
}  // namespace quizora

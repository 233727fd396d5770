#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    const std::vector<std::string> themelist = {"A", "b", "A"};
    const std::pair<const char*, int> cases[] = {{"b", 1}, {"A", 0}, {"B", 0}, {"a", 0}, {"", 0}};
    int themeIndex = 0;
    for (const auto& [name, index] : cases) {
        FindThemeIndex(themelist, name, themeIndex);
        EXPECT_EQ(themeIndex, index) << name;
    }
    themeIndex = 1;
    FindThemeIndex(themelist, "c", themeIndex);
    EXPECT_EQ(themeIndex, 1);  // kept when nothing matches
}

}  // namespace
}  // namespace quizora

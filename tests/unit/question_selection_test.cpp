/*
 * Runs the question selection of a test start on small definition texts and checks which questions
 * are asked and in what order. Each call of Select loads a definition, starts a fresh attempt,
 * lists the sections, drops the reserved ones and then limits, shuffles or draws by theme as the
 * [Questions] keys say. The draws depend on platform.seed, so tests set it to vary a result. The
 * attempt stays in program after Select returns, which lets a test look at its themes and current
 * question as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "package/definition_keys.h"
#include "package/quizora_error.h"
#include "start/question_selection.h"
#include "support/program_fixture.h"

namespace quizora {
namespace {

class QuestionSelection : public testing::ProgramFixture {
protected:
    // Runs the selection of a start press on `definitionUtf8` and returns
    // the question list (UTF-8).
    std::vector<std::string> Select(const std::string& definitionUtf8) {
        LoadTest(definitionUtf8);
        // The steps run in this order because each works on the list left by the one before:
        // sections are listed, reserved ones removed, and the selection picks from what remains.
        program.attempt = {};
        const auto definition = program.OpenDefinition();
        FillQuestionList(program, *definition);
        RemoveReservedSections(program);
        // Kolvo is handed over as text and without KolvoType, so a text that is no number can
        // still be ignored when the type does not use it.
        program.attempt.SetQuestionCountSetting(definition->ReadString(keys::Questions, keys::Kolvo, ""));
        SelectQuestions(program, definition->ReadString(keys::Questions, keys::Random, ""),
                        definition->ReadInteger(keys::Questions, keys::KolvoType, 0));
        std::vector<std::string> questions;
        for (const auto& name : program.attempt.Questions()) questions.push_back(U(name));
        return questions;
    }

    static std::string Questions(int count, const std::string& extra = "") {
        std::string text;
        for (int i = 1; i <= count; ++i) text += "[q" + std::to_string(i) + "]\n" + extra;
        return text;
    }
    static std::vector<std::string> Names(int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) names.push_back("q" + std::to_string(i));
        return names;
    }
    static bool IsOrderedSubset(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
        // Names are compared by their place in whole, not by alphabet, since q10 would sort before
        // q2. A name that whole lacks is found at end(), after the others, so includes returns
        // false.
        return std::includes(whole.begin(), whole.end(), part.begin(), part.end(), [&](const auto& a, const auto& b) {
            return std::find(whole.begin(), whole.end(), a) < std::find(whole.begin(), whole.end(), b);
        });
    }
};

TEST_F(QuestionSelection, ReservedSectionsAreNotQuestionsWhereverTheyStand) {
    EXPECT_EQ(Select("[Questions]\n[Version]\n[Themes]\n[1]\n[2]\n[3]\n"), (std::vector<std::string>{"1", "2", "3"}));
    // The names themes, VERSION and questions are removed too, so reserved names match without
    // regard to letter case.
    EXPECT_EQ(Select("[1]\n[themes]\n[2]\n[VERSION]\n[3]\n[questions]\nKolvoType=2\n"),
              (std::vector<std::string>{"1", "2", "3"}));
    // Only the first of each is removed.
    EXPECT_EQ(Select("[Questions]\n[1]\n[Questions]\n"), (std::vector<std::string>{"1", "Questions"}));
    EXPECT_EQ(program.attempt.Current(), 0);
}

TEST_F(QuestionSelection, KolvoLimitsTheNumberKeepingTheOrder) {
    const struct {
        const char* kolvo;
        std::size_t asked;
    } cases[] = {{"2", 10}, {"1", 10}, {"3", 3}, {"7", 7}, {"12", 10}, {"10", 10}};
    // Kolvo 1 and 2 leave the ten questions uncut, 3 and 7 cut the list to that number, and 10 and
    // 12 have nothing to cut.
    for (const auto& c : cases) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            platform.seed = seed;
            const auto asked = Select(std::string("[Questions]\nKolvo=") + c.kolvo + "\n" + Questions(10));
            EXPECT_EQ(asked.size(), c.asked) << c.kolvo;
            EXPECT_TRUE(IsOrderedSubset(asked, Names(10))) << c.kolvo;
        }
    }
    // Only with KolvoType 0.
    EXPECT_EQ(Select("[Questions]\nKolvo=3\nKolvoType=2\n" + Questions(10)).size(), 10u);
}

TEST_F(QuestionSelection, KolvoThatIsNoNumberFails) {
    EXPECT_THROW(Select("[Questions]\nKolvo=три\n" + Questions(4)), ConversionError);
    EXPECT_NO_THROW(Select("[Questions]\nKolvo=три\nKolvoType=5\n" + Questions(4)));
}

TEST_F(QuestionSelection, RandomYesShufflesExactly) {
    const auto shuffled = Select("[Questions]\nRandom=yes\n" + Questions(12));
    // This holds for the fixture's seed; some other seed could by chance give back the original
    // order.
    EXPECT_NE(shuffled, Names(12));
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), Names(12).begin()));
    EXPECT_EQ(Select("[Questions]\nRandom=Yes\n" + Questions(12)), Names(12));
    // Same seed, same order: draws come from the platform's seed.
    EXPECT_EQ(Select("[Questions]\nRandom=yes\n" + Questions(12)), shuffled);
}

TEST_F(QuestionSelection, ShuffleLeavesShortListsAlone) {
    std::vector<std::string> none, one{"a"};
    ShuffleList(none, 7);
    ShuffleList(one, 7);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<std::string>{"a"});
}

TEST_F(QuestionSelection, ThemesCollectedInOrderOfFirstAppearance) {
    Select("[Questions]\nKolvoType=1\n[Themes]\nA=1\nb=1\n"
           "[1]\nTheme=A\n[2]\n[3]\nTheme=b\n[4]\nTheme=a\n[5]\nTheme=B\n");
    // Questions 4 and 5 spell the two themes in the other letter case and add no entry; the first
    // spelling is kept. Question 2 names no theme and adds none either.
    EXPECT_EQ(program.attempt.Themes(), (std::vector<std::string>{"A", "b"}));
    EXPECT_EQ(program.attempt.ThemeSums(), (std::vector<long long>{0, 0}));
}

TEST_F(QuestionSelection, ThemeCountsThatAddUpToAllTakeEveryQuestionInOrder) {
    // 3 + 2 equals the five questions, so the list is taken as it is. A draw would have put the A
    // questions 1, 3 and 5 before 2 and 4.
    EXPECT_EQ(Select("[Questions]\nKolvoType=1\nRandom=Yes\n[Themes]\nA=3\nB=2\n"
                     "[1]\nTheme=A\n[2]\nTheme=B\n[3]\nTheme=A\n[4]\nTheme=B\n[5]\nTheme=A\n"),
              (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(QuestionSelection, ThemeDrawTakesTheCountOfEachThemeInThemeOrder) {
    const std::string definition =
        "[Questions]\nKolvoType=1\n[Themes]\nA=2\nB=1\n"
        "[a1]\nTheme=A\n[b1]\nTheme=B\n[a2]\nTheme=A\n[b2]\nTheme=B\n[a3]\nTheme=A\n[b3]\nTheme=B\n"
        "[a4]\nTheme=A\n[b4]\nTheme=B\n";
    // Different seeds must lead to different picks, so the results are collected in a set; a draw
    // that ignored the seed would leave one entry.
    std::set<std::vector<std::string>> seen;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        platform.seed = seed;
        const auto asked = Select(definition);
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[0][0], 'a');
        EXPECT_EQ(asked[1][0], 'a');
        EXPECT_NE(asked[0], asked[1]);
        EXPECT_EQ(asked[2][0], 'b');
        seen.insert(asked);
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(QuestionSelection, ThemeDrawEdgeCases) {
    const struct {
        const char* definition;
        std::vector<std::string> asked;  // sorted within each theme group below
    } cases[] = {
        // A theme written in another letter case is never drawn for it.
        {"[Questions]\nKolvoType=1\n[Themes]\nA=1\n[x]\nTheme=A\n[y]\nTheme=a\n[z]\nTheme=a\n", {"x"}},
        // A count larger than its theme takes all the theme has.
        {"[Questions]\nKolvoType=1\n[Themes]\nA=5\nB=1\n[x]\nTheme=A\n[y]\nTheme=B\n[z]\nTheme=B\n", {"x", "y|z"}},
        // A count of 0 or less skips its theme.
        {"[Questions]\nKolvoType=1\n[Themes]\nA=0\nB=1\n[x]\nTheme=A\n[y]\nTheme=B\n[z]\nTheme=B\n", {"y|z"}},
        {"[Questions]\nKolvoType=1\n[Themes]\nA=-2\nB=1\n[x]\nTheme=A\n[y]\nTheme=B\n[z]\nTheme=B\n", {"y|z"}},
        // A theme without a count takes the count before it.
        {"[Questions]\nKolvoType=1\n[Themes]\nA=1\n[w]\nTheme=A\n[x]\nTheme=A\n[y]\nTheme=B\n[z]\nTheme=B\n",
         {"w|x", "y|z"}},
        // The first theme must have a count: nothing is asked.
        {"[Questions]\nKolvoType=1\n[Themes]\nB=1\n[x]\nTheme=A\n[y]\nTheme=B\n", {}},
        {"[Questions]\nKolvoType=1\n[Themes]\nA=один\n[x]\nTheme=A\n[y]\nTheme=A\n", {}},
        // No question has a theme.
        {"[Questions]\nKolvoType=1\n[x]\n[y]\n", {}},
        // A question without its own theme counts for the theme read just before it.
        {"[Questions]\nKolvoType=1\n[Themes]\nA=1\nB=1\n[x]\nTheme=A\n[y]\n[z]\nTheme=B\n", {"x|y", "z"}},
    };
    for (const auto& c : cases) {
        for (std::uint32_t seed : {1u, 5u, 9u}) {
            platform.seed = seed;
            const auto asked = Select(c.definition);
            ASSERT_EQ(asked.size(), c.asked.size()) << c.definition;
            // An expected entry such as y|z lists the names allowed at that place, so finding the
            // asked name inside it is enough.
            for (std::size_t i = 0; i < asked.size(); ++i)
                EXPECT_NE(c.asked[i].find(asked[i]), std::string::npos) << c.definition << " got " << asked[i];
        }
    }
}

TEST_F(QuestionSelection, ThemeDrawOfTenThousandQuestionsTakesEachOnceThemeByTheme) {
    // Counts one short of all questions, so the draw runs rather than taking the list as it is.
    constexpr int Count = 10000, Themes = 10;
    std::string definition = "[Questions]\nKolvoType=1\n[Themes]\n";
    // T0 gets 999 and the other nine 1000 each, 9999 in total.
    for (int t = 0; t < Themes; ++t) definition += "T" + std::to_string(t) + "=" + (t == 0 ? "999" : "1000") + "\n";
    // The theme is the last digit of the question number, which gives each theme 1000 questions
    // and lets the check below recover it from the name.
    for (int q = 0; q < Count; ++q) definition += "[q" + std::to_string(q) + "]\nTheme=T" + std::to_string(q % Themes) + "\n";
    const auto asked = Select(definition);
    ASSERT_EQ(asked.size(), static_cast<std::size_t>(Count - 1));
    EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size()) << "no question twice";
    for (std::size_t i = 0; i < asked.size(); ++i) {
        const int theme = std::stoi(asked[i].substr(1)) % Themes;
        // The first 999 places belong to T0. After them each block of 1000 is the next theme:
        // place 999 gives 0 / 1000 + 1 = 1, place 1999 gives 2, and the last place, 9998, gives
        // 8999 / 1000 + 1 = 9.
        ASSERT_EQ(theme, i < 999 ? 0 : static_cast<int>((i - 999) / 1000) + 1) << i;
    }
}

}  // namespace
}  // namespace quizora

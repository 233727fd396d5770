#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quizora {

class IniFile;

// Small rules of the test definition that the player applies while it
// plays and quizora-pack applies while it checks, kept in one place so the
// two can never disagree.

// More variants than any list on screen can sensibly offer. A larger count
// (a typing slip such as "NumberOtvet=2000000000") is cut to it, so the
// question shows at once instead of exhausting the memory.
constexpr int MaxVariants = 1000;

// The texts of variants 1 to `count` of a question section, at most
// MaxVariants: a missing key takes the text of the variant before it, the
// first one the empty text. A count of 0 or less gives none.
std::vector<std::string> ReadVariants(const IniFile& definition, std::string_view section, int count);

// The numbers of the correct variants in a "TrueOtvet" value: every maximal
// run of the digits 0 to 9, in order, leading zeros kept.
std::vector<std::string> DigitRuns(std::string_view text);

// A question text of definition version "3": cut at every "#", empty pieces dropped.
std::vector<std::string> SplitAtHashes(std::string_view text);

// The test's themes as the player lists them, built question by question in
// definition order: each theme once, in the spelling it is first met in,
// letter case ignored (Windows-1251); a question without a "Theme" key of
// its own takes the theme before it; the empty theme is no theme. The
// player's question selection, the checker and the editor all list themes
// through it.
class ThemeCollector {
public:
    // Goes on with `themes` (which may hold themes already).
    explicit ThemeCollector(std::vector<std::string>& themes);

    // The next question, with its own "Theme" value or none. Returns the
    // index of its theme in the list, or -1 when it has none.
    int Add(const std::optional<std::string_view>& ownTheme);

    // The theme of the question added last (empty at first).
    const std::string& Current() const { return current_; }

private:
    std::vector<std::string>& themes_;
    std::unordered_map<std::string, int> indexByUpperName_;
    std::string current_;
};

// `themeIndex` := the index of the first `themes` entry equal to
// `themeName` (exactly, letter case included); unchanged when there is none.
void FindThemeIndex(const std::vector<std::string>& themes, std::string_view themeName, int& themeIndex);

}  // namespace quizora

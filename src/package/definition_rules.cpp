/*
 * Turns raw definition values into variants, answer numbers, text lines and theme indexes. Most of
 * it is stateless; ThemeCollector alone carries state from one question to the next, so its Add
 * calls must follow definition order.
 */
#include "package/definition_rules.h"

#include <algorithm>

#include "package/cp1251.h"
#include "package/ini_file.h"

namespace quizora {

std::vector<std::string> ReadVariants(const IniFile& definition, std::string_view section, int count) {
    std::vector<std::string> variants;
    std::string previous;
    for (int k = 1; k <= std::min(count, MaxVariants); ++k) {
        // The last text is also the fallback: with keys 1=A and 3=C, a count of 3 gives A, A, C. A
        // key present but empty replaces it with the empty text.
        previous = definition.ReadString(section, std::to_string(k), previous);
        variants.push_back(previous);
    }
    return variants;
}

std::vector<std::string> DigitRuns(std::string_view text) {
    std::vector<std::string> runs;
    bool inRun = false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !inRun) runs.emplace_back();
        if (digit) runs.back() += c;
        inRun = digit;
    }
    return runs;
}

std::vector<std::string> SplitAtHashes(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // "a##b" cuts at 1, 2 and the end, giving "a" and "b"; start then passes the size, which ends
    // the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('#', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void FindThemeIndex(const std::vector<std::string>& themes, std::string_view themeName, int& themeIndex) {
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (themes[i] == themeName) {
            themeIndex = static_cast<int>(i);
            return;
        }
    }
}

ThemeCollector::ThemeCollector(std::vector<std::string>& themes) : themes_(themes) {
    for (std::size_t i = 0; i < themes_.size(); ++i)
        indexByUpperName_.try_emplace(cp1251::UpperCase(themes_[i]), static_cast<int>(i));
}

int ThemeCollector::Add(const std::optional<std::string_view>& ownTheme) {
    // An own but empty theme clears the inherited one, so later questions without the key get -1
    // too.
    if (ownTheme) current_ = *ownTheme;
    if (current_.empty()) return -1;
    // The size before push_back is the index a new theme will get; a known name keeps its old
    // index.
    const auto [found, added] = indexByUpperName_.try_emplace(cp1251::UpperCase(current_), static_cast<int>(themes_.size()));
    if (added) themes_.push_back(current_);
    return found->second;
}

}  // namespace quizora

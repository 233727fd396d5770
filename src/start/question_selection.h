#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testing/shuffle.h"

namespace quizora {

class StartContext;
class IniFile;

// The attempt's question list is built in these steps at the start press.

// Every section name of the definition, in text order.
void FillQuestionList(StartContext& context, const IniFile& definition);
// Removes the first "Questions", the first "Version" and the first "Themes";
// what remains are the questions.
void RemoveReservedSections(StartContext& context);
// Shuffles the list, seeded from the clock.
void ShuffleQuestions(StartContext& context);

// The attempt's themes: each question's theme, in order of first
// appearance, each sum at 0. A question without "Theme" takes the theme
// read just before it.
void CollectThemes(StartContext& context);

// The questions to ask, theme by theme, as section "Themes" counts them.
// Silent on failure: what was drawn until then is returned. A theme whose
// count is 0 or less is skipped; a theme that runs out of questions before
// its count is reached gives all it has.
std::vector<std::string> PickQuestionsByTheme(StartContext& context);

// Shuffles and selects the questions ([Questions] "Random" and "KolvoType",
// with "Kolvo" for the number to keep) and makes the first one current.
// Throws when "Kolvo" must be a number and is none.
void SelectQuestions(StartContext& context, std::string_view random, int selection);

}  // namespace quizora

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testing/shuffle.h"

namespace quizora {

class StartContext;
class IniFile;


// The shuffle of the question list `voprosy`, seeded from the clock.
void ShuffleQuestions(StartContext& context);

// `voprosy` := every section name of the definition, in text order.
void FillQuestionList(StartContext& context, const IniFile& definition);
// Removes the first "Questions", the first "Version" and the first "Themes"
// from `voprosy`; what remains are the questions.
void RemoveReservedSections(StartContext& context);

// Appends each question's theme, in order of first appearance, to
// `themelist` (with 0 to `TBalls`). A question without "Theme" takes the
// theme read just before it.
void CollectThemes(StartContext& context);

// Fills `newtestlist` with the questions to ask, theme by theme, as section
// "Themes" counts them. Silent on failure: `newtestlist` keeps what it holds.
// A theme whose count is 0 or less is skipped; a theme that runs out of
// questions before its count is reached gives all it has.
void PickQuestionsByTheme(StartContext& context);

// Shuffles and selects the questions of `voprosy` ([Questions] "Random" and
// "KolvoType", `QuestionLimit`) and makes the first one current. Throws when
// `QuestionLimit` must be a number and is none.
void SelectQuestions(StartContext& context, std::string_view random, int selection);

}  // namespace quizora

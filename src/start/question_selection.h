#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quizora {

class Program;
class TMemIniFile;

// Swaps the texts of two entries, each drawn uniformly over the list, as
// many times as the list has entries (a draw of the same index twice swaps
// nothing). A list without entries is left alone.
void ShuffleList(std::vector<std::string>& list, std::uint32_t seed);

// The shuffle of the question list `voprosy`, seeded from the clock.
void ShuffleQuestions(Program& program);
// The same shuffle applied to the ordering list `list` of the testing window.
void ShuffleOrderList(Program& program);

// `voprosy` := every section name of the definition, in text order.
void FillQuestionList(Program& program, const TMemIniFile& definition);
// Removes the first "Questions", the first "Version" and the first "Themes"
// from `voprosy`; what remains are the questions.
void RemoveReservedSections(Program& program);

// Appends each question's theme, in order of first appearance, to
// `themelist` (with "0" to `TBalls`). A question without "Theme" takes the
// theme read just before it.
void CollectThemes(Program& program);

// Fills `newtestlist` with the questions to ask, theme by theme, as section
// "Themes" counts them. Silent on failure: `newtestlist` keeps what it holds.
// A theme whose count is 0 or less is skipped; a theme that runs out of
// questions before its count is reached gives all it has.
void PickQuestionsByTheme(Program& program);

// Shuffles and selects the questions of `voprosy` ([Questions] "Random" and
// "KolvoType", `QuestionLimit`) and makes the first one current. Throws when
// `QuestionLimit` must be a number and is none.
void SelectQuestions(Program& program, std::string_view random, int kolvoType);

}  // namespace quizora

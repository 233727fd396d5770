#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quizora {

class AttemptContext;
class IniFile;

// Why a question is shown; the three differ in the defaults of "Media" and
// "Time", in when the per-question limit runs, in the keyboard focus and in
// what happens around the media step.
enum class ShowSituation { Start, Next, Back };

// Puts the current question on the testing window: number, text, answer area
// and variants, correct variant numbers, its own time limit and its media.
// A failure on the way throws (Start, Next) and leaves the earlier steps
// done; on Back a failure ends only the filling, and the media step still
// runs.
void ShowQuestion(AttemptContext& context, ShowSituation situation);

// The steps of ShowQuestion that the start press runs one by one, with the
// definition it holds open:
// everything before the media step except, for Start, the per-question limit;
void FillQuestion(AttemptContext& context, const IniFile& definition, ShowSituation situation);
// the per-question limit: stops it, then starts it again when the
// question's "Time" (by default `defaultTime`) is a number above 0. When a
// question shown later has no limit (`hideWithoutLimit`), the time display
// is hidden rather than left with the figure of the question before.
void RunQuestionLimit(AttemptContext& context, const IniFile& definition, std::string_view defaultTime,
                      bool hideWithoutLimit);

}  // namespace quizora

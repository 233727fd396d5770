#pragma once

#include <string>

#include "analysis/attempt_record.h"
#include "platform/platform.h"

namespace quizora {

class ResultsContext;
struct Grade;

// A moment of local time with its offset from UTC, as ISO 8601 writes it:
// "2026-12-17T10:02:11+03:00".
std::string IsoLocalTime(const LocalDateTime& time);

// The attempt file's record of the attempt being completed: the test, the
// student, when it started and `finished`, and every question shown, in
// asking order, with the answer last given to it and what that earned. The
// numbers of each question come from the attempt's asked questions, never
// from the protocol's text; texts are converted from Windows-1251. A
// question shown but not answered (the one on screen when the time ran
// out) has no answer and earns nothing; its "Ball" is read from the test.
AttemptRecord AnswersRecord(ResultsContext& context, const Grade& grade, const LocalDateTime& finished, bool expired);

}  // namespace quizora

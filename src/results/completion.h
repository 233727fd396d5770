#pragma once

namespace quizora {

class ResultsContext;

// Ends the attempt: sums the protocol, grades, fills the results window and
// the statement row, saves automatically, and hides the testing window.
// Runs at most once. `expired`: the overall time ran out and the question
// on screen is not scored.
void CompleteTest(ResultsContext& context, bool expired);

}  // namespace quizora

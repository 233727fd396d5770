#pragma once

namespace quizora {

class AttemptContext;

// The Next press (the Next button, Enter in the answer
// controls, a per-question expiry): checks and scores the answer, then shows
// the next question or, after the last one, completes the attempt.
void NextPress(AttemptContext& context);
// The Back press: the previous question, nothing scored.
void BackPress(AttemptContext& context);
// The Exit press: leaving the program after a confirmation.
void ExitPress(AttemptContext& context);

}  // namespace quizora

#pragma once

namespace quizora {

class AttemptContext;

// The Next press (the Next button, Enter in the answer
// controls, a per-question expiry): checks and scores the answer, then shows
// the next question or, after the last one, completes the attempt.
void NextPress(AttemptContext& program);
// The Back press: the previous question, nothing scored.
void BackPress(AttemptContext& program);
// The Exit press: leaving the program after a confirmation.
void ExitPress(AttemptContext& program);

}  // namespace quizora

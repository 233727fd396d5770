#pragma once

namespace quizora {

class AttemptContext;

// Form3.Button1Click, the Next press (the Next button, Enter in the answer
// controls, a per-question expiry): checks and scores the answer, then shows
// the next question or, after the last one, completes the attempt.
void NextPress(AttemptContext& program);
// Form3.BackClick: the previous question, nothing scored.
void BackPress(AttemptContext& program);
// Form3.ExitButtonClick: leaving the program after a confirmation.
void ExitPress(AttemptContext& program);

}  // namespace quizora

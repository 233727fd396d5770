#pragma once

namespace quizora {

class AttemptContext;

// True when a press or tick of the testing window may act: no press or
// completion is being handled and the attempt is not completed.
bool TestingWindowIdle(const AttemptContext& program);

// Marks a press or completion in progress for as long as it lives, so that
// a press or tick arriving while pending messages run does nothing.
class BusyScope {
public:
    explicit BusyScope(AttemptContext& program);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    AttemptContext& program_;
};

// Form3.Button1Click, the Next press (the Next button, Enter in the answer
// controls, a per-question expiry): checks and scores the answer, then shows
// the next question or, after the last one, completes the attempt.
void NextPress(AttemptContext& program);
// Form3.BackClick: the previous question, nothing scored.
void BackPress(AttemptContext& program);
// Form3.ExitButtonClick: leaving the program after a confirmation.
void ExitPress(AttemptContext& program);

// `ThemeIndex` := the index of the first `themelist` entry equal to
// `ThemeName` (exactly); unchanged when there is none.
void FindThemeIndex(AttemptContext& program);

}  // namespace quizora

#pragma once

namespace quizora {

class StartContext;

// The personal-data window's "Начать тестирование": refuses an empty personal-data
// field with a message; otherwise reads the test's settings, selects the
// questions, shows the first one, writes the head of the protocol, starts
// the overall limit and swaps the personal-data window for the testing
// window. A failure on the way ends the press silently; what was done
// stays done and the press may be repeated.
void StartPress(StartContext& context);

}  // namespace quizora

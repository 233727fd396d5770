#pragma once

namespace quizora {

class ResultsContext;

// The student selected line `lineIndex` of the protocol list in the results window.
// When the test lets the protocol show its answers and the line names a
// question of the attempt, fills the correct-answer viewer AnswerViewerWindow with that
// question, its correct answer and its explanation, and shows it modally.
void OpenRightAnswer(ResultsContext& context, int lineIndex);

}  // namespace quizora

#pragma once

namespace quizora {

class ResultsContext;

// Form4.ReportClick: the student selected line `lineIndex` of `Report`.
// When the test lets the protocol show its answers and the line names a
// question of the attempt, fills the correct-answer viewer Form7 with that
// question, its correct answer and its explanation, and shows it modally.
void ReportClick(ResultsContext& program, int lineIndex);

}  // namespace quizora

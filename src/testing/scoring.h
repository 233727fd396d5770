#pragma once

namespace quizora {

class AttemptContext;

// The first step of every Next press: refuses, with its warning, a check
// list without a tick and (while no per-question limit runs) an empty typed
// answer, which it trims first. True when the press may go on.
bool CheckAnswer(AttemptContext& context);

// Judges the answer of the current question in its answer mode, adds the
// points to its theme sum and writes (or replaces) its protocol line. A
// question that cannot be scored ("TrueOtvet" without a digit, "Ball" that
// is no number) is left without a line; that is silent.
void ScoreAnswer(AttemptContext& context);

// numerator / denominator rounded to the nearest integer, halves to the
// even neighbour; `denominator` > 0.
long long RoundHalfEven(long long numerator, long long denominator);

}  // namespace quizora

#pragma once

#include "results/results_screen.h"
#include "testing/attempt_context.h"

namespace quizora {

// What the results work with: the results window Form4 and the
// correct-answer viewer Form7 over the attempt.
class ResultsContext : public AttemptContext {
public:
    using AttemptContext::AttemptContext;

    ResultsScreen form4;
    AnswerViewerScreen form7;

    void CompleteAttempt(bool expired) override;
};

}  // namespace quizora

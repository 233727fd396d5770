#pragma once

#include "results/attempt_result.h"
#include "results/result_settings.h"
#include "testing/attempt_context.h"

namespace quizora {

// What the results work with: the results window ResultsWindow and the
// correct-answer viewer AnswerViewerWindow over the attempt.
class ResultsContext : public AttemptContext {
public:
    using AttemptContext::AttemptContext;

    ResultSettings resultSettings;
    AttemptResult result;
    RightAnswer rightAnswer;  // of the question the answer viewer shows

    void CompleteAttempt(bool expired) override;
};

}  // namespace quizora

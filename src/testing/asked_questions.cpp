#include "testing/asked_questions.h"

#include <utility>

#include "testing/attempt.h"

namespace quizora {
namespace {

// The entry of the question on screen; the questions before it were all
// shown already, since the student reaches a question only through them.
AskedQuestion& OnScreen(Attempt& attempt) {
    const auto index = static_cast<std::size_t>(attempt.current);
    while (attempt.asked.size() <= index) {
        AskedQuestion question;
        const std::size_t next = attempt.asked.size();
        if (next < attempt.questions.size()) question.section = attempt.questions[next];
        attempt.asked.push_back(std::move(question));
    }
    return attempt.asked[index];
}

}  // namespace

void BeginQuestionVisit(Attempt& attempt, std::int64_t now) {
    OnScreen(attempt);
    attempt.visitStarted = now;
    attempt.visitRunning = true;
}

void EndQuestionVisit(Attempt& attempt, std::int64_t now) {
    if (!attempt.visitRunning) return;
    attempt.visitRunning = false;
    AskedQuestion& question = OnScreen(attempt);
    question.mode = attempt.carried.mode;
    // The clock only moves forward; a fake one in a test may stand still.
    if (now > attempt.visitStarted) question.milliseconds += now - attempt.visitStarted;
}

void RecordOutcome(Attempt& attempt, QuestionOutcome outcome) { OnScreen(attempt).outcome = std::move(outcome); }

}  // namespace quizora

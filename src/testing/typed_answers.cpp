// Typing the answer ("TypeOtvet" 1): judged upper-cased against "KeyBoard",
// all or nothing.
#include <string>
#include <utility>
#include <vector>

#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/mem_ini_file.h"
#include "package/question_reader.h"
#include "testing/answer_mode_rules.h"
#include "testing/attempt_context.h"
#include "testing/scoring_steps.h"
#include "testing/show_question.h"

namespace quizora {
namespace {

class TypedAnswers final : public AnswerModeRules {
public:
    AnswerArea Area() const override { return AnswerArea::Typed; }

    void Present(AttemptContext& program, const TMemIniFile&, const QuestionKeys&,
                 ShowSituation situation) const override {
        program.attempt.question.area = Area();
        program.attempt.answer.typed.clear();
        if (situation != ShowSituation::Start) program.attempt.question.focusRequest = AnswerFocus::Typed;
    }

    bool Check(AttemptContext& program) const override {
        // While a per-question limit runs, whatever stands in the field is judged.
        if (program.attempt.questionLimitRunning) return true;
        std::string& typed = program.attempt.answer.typed;
        typed = cp1251::Trim(typed);
        if (!typed.empty()) return true;
        program.platform.ShowMessage(W("Ошибка! Вы не ввели текст ответа!"), MessageIcon::Warning, MessageButtons::Ok);
        return false;
    }

    void Score(AttemptContext& program) const override {
        Attempt& attempt = program.attempt;
        const QuestionKeys own = ReadQuestionKeys(*program.OpenDefinition(), CurrentSection(program));
        const std::string ball = ReadBall(own);
        ReadTheme(program, own);
        attempt.expectedTyped = cp1251::UpperCase(attempt.carried.TakeTypedAnswer(own));
        // The outcome keeps the answer as the student typed it; it is judged upper-cased.
        QuestionOutcome outcome = OutcomeOf(program, 0, 0, 0);
        outcome.typed = attempt.answer.typed;
        attempt.answer.typed = cp1251::UpperCase(attempt.answer.typed);
        WriteAllOrNothing(program, attempt.answer.typed == attempt.expectedTyped, ball, std::move(outcome));
    }

    std::optional<std::vector<std::string>> RightAnswer(const TMemIniFile&, const QuestionKeys& question,
                                                        std::vector<std::string>&) const override {
        if (!question.typedAnswer) return std::nullopt;
        return std::vector<std::string>{*question.typedAnswer};
    }
};

}  // namespace

const AnswerModeRules& TypedRules() {
    static const TypedAnswers rules;
    return rules;
}

}  // namespace quizora

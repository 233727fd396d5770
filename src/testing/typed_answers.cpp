// Typing the answer ("TypeOtvet" 1): judged upper-cased against "KeyBoard",
// all or nothing.
#include <string>
#include <utility>
#include <vector>

#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/ini_file.h"
#include "package/question_reader.h"
#include "testing/answer_mode_rules.h"
#include "testing/answer_mode_services.h"
#include "testing/attempt.h"
#include "testing/scoring_steps.h"
#include "testing/show_question.h"

namespace quizora {
namespace {

// Holds no data of its own: the answer and the question's state live in the Attempt passed in, so
// one shared object can serve every call.
class TypedAnswers final : public AnswerModeRules {
public:
    AnswerArea Area() const override { return AnswerArea::Typed; }

    void Present(Attempt& attempt, AnswerModeServices&, const IniFile&, const QuestionKeys&,
                 ShowSituation situation) const override {
        attempt.SetAnswerArea(Area());
        attempt.ClearTypedAnswer();
        // At the start no focus is requested here; in the other situations the typing field asks
        // for it.
        if (situation != ShowSituation::Start) attempt.RequestFocus(AnswerFocus::Typed);
    }

    bool Check(Attempt& attempt, AnswerModeServices& services) const override {
        // While a per-question limit runs, whatever stands in the field is judged.
        if (attempt.QuestionLimitRunning()) return true;
        // The trimmed text is stored back because Score does not trim. When the return above is
        // taken, outer blanks stay and count in the comparison.
        attempt.TypeAnswer(cp1251::Trim(attempt.Answer().typed));
        if (!attempt.Answer().typed.empty()) return true;
        services.Warn(W("Ошибка! Вы не ввели текст ответа!"));
        return false;
    }

    void Score(Attempt& attempt, AnswerModeServices& services) const override {
        const QuestionKeys own = ReadQuestionKeys(*services.OpenDefinition(), attempt.CurrentSection());
        const std::string pointsText = ReadBall(own);
        attempt.TakeTheme(own);
        attempt.TakeTypedAnswer(own);
        // The outcome keeps the answer as the student typed it; it is judged upper-cased.
        QuestionOutcome outcome = attempt.OutcomeOf(0, 0, 0);
        // Copied before the next line overwrites the field: "Paris" goes into the outcome while
        // "PARIS" is compared.
        outcome.typed = attempt.Answer().typed;
        attempt.TypeAnswer(cp1251::UpperCase(attempt.Answer().typed));
        // The match is exact, so a doubled space inside the answer makes it wrong.
        WriteAllOrNothing(attempt, attempt.Answer().typed == attempt.ExpectedTyped(), pointsText, std::move(outcome));
    }

    std::optional<std::vector<std::string>> RightAnswer(const IniFile&, const QuestionKeys& question,
                                                        std::vector<std::string>&) const override {
        // A missing key gives no right answer at all, whereas a key that is present but empty
        // gives a list with one empty text.
        if (!question.typedAnswer) return std::nullopt;
        return std::vector<std::string>{*question.typedAnswer};
    }
};

}  // namespace

const AnswerModeRules& TypedRules() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const TypedAnswers rules;
    return rules;
}

}  // namespace quizora

// Putting variants in order ("TypeOtvet" 2): the variants shuffled into a
// list the student reorders; right only in the order of "Str".
#include <string>
#include <utility>
#include <vector>

#include "package/question_reader.h"
#include "package/definition_rules.h"
#include "package/ini_file.h"
#include "package/numbers.h"
#include "testing/answer_mode_rules.h"
#include "testing/answer_mode_services.h"
#include "testing/attempt.h"
#include "testing/scoring_steps.h"
#include "testing/show_question.h"
#include "testing/shuffle.h"

namespace quizora {
namespace {

// Holds no state of its own: the shuffled entries, the right order and the outcome live in the
// attempt, so one shared instance serves every ordering question. Present fills the list, and
// Score later compares the order given with the right one as whole texts.
class OrderingAnswers final : public AnswerModeRules {
public:
    AnswerArea Area() const override { return AnswerArea::Ordering; }

    void Present(Attempt& attempt, AnswerModeServices& services, const IniFile& definition,
                 const QuestionKeys& question, ShowSituation situation) const override {
        attempt.SetAnswerArea(Area());
        attempt.SelectOrderEntry(-1);
        std::vector<std::string> entries =
            ReadVariants(definition, question.section, ParseNumber(question.variantCount.value_or("")));
        ShuffleList(entries, services.RandomSeed());
        attempt.SetOrderEntries(std::move(entries));
        if (situation == ShowSituation::Back) attempt.RequestFocus(AnswerFocus::OrderList);
    }

    // Any arrangement counts as an answer, so there is nothing to refuse and the press goes
    // straight on to scoring.
    bool Check(Attempt&, AnswerModeServices&) const override { return true; }

    void Score(Attempt& attempt, AnswerModeServices& services) const override {
        const QuestionKeys own = ReadQuestionKeys(*services.OpenDefinition(), attempt.CurrentSection());
        // Throws when the points are no number, so it comes before the theme, the orders and the
        // outcome are touched.
        const std::string pointsText = ReadBall(own);
        attempt.TakeTheme(own);
        const std::string& rightOrder = attempt.TakeOrder(own);
        const bool right = attempt.TakeGivenOrder() == rightOrder;
        QuestionOutcome outcome = attempt.OutcomeOf(0, 0, 0);
        outcome.order = attempt.Answer().order;
        // There is no partial credit: two different entries swapped make the texts differ, which
        // gives 0 points and 0 percent.
        WriteAllOrNothing(attempt, right, pointsText, std::move(outcome));
    }

    std::optional<std::vector<std::string>> RightAnswer(const IniFile&, const QuestionKeys& question,
                                                        std::vector<std::string>&) const override {
        return SplitAtHashes(question.order.value_or(""));
    }
};

}  // namespace

// The instance is created on the first call and lives until the program ends, so the reference
// stays valid.
const AnswerModeRules& OrderingRules() {
    static const OrderingAnswers rules;
    return rules;
}

}  // namespace quizora

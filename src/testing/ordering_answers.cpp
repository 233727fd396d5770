// Putting variants in order ("TypeOtvet" 2): the variants shuffled into a
// list the student reorders; right only in the order of "Str".
#include <string>
#include <utility>
#include <vector>

#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/mem_ini_file.h"
#include "package/numbers.h"
#include "testing/answer_mode_rules.h"
#include "testing/attempt_context.h"
#include "testing/scoring_steps.h"
#include "testing/show_question.h"
#include "testing/shuffle.h"

namespace quizora {
namespace {

class OrderingAnswers final : public AnswerModeRules {
public:
    AnswerArea Area() const override { return AnswerArea::Ordering; }

    void Present(AttemptContext& program, const TMemIniFile& definition, const std::string& section,
                 const std::string& numberOtvet, ShowSituation situation) const override {
        Attempt& attempt = program.attempt;
        attempt.question.area = Area();
        attempt.question.orderCursor = -1;
        attempt.answer.order = ReadVariants(definition, section, ParseNumber(numberOtvet));
        ShuffleOrderList(program);
        if (situation == ShowSituation::Back) attempt.question.focusRequest = AnswerFocus::OrderList;
    }

    bool Check(AttemptContext&) const override { return true; }

    void Score(AttemptContext& program) const override {
        Attempt& attempt = program.attempt;
        const auto definition = program.OpenDefinition();
        const std::string ball = ReadBall(program, *definition);
        ReadTheme(program, *definition);
        attempt.rightOrder = definition->ReadString(CurrentSection(program), keys::Str, attempt.rightOrder);
        attempt.givenOrder.clear();
        for (const std::string& entry : attempt.answer.order) {
            attempt.givenOrder += entry;
            attempt.givenOrder += '#';
        }
        QuestionOutcome outcome = OutcomeOf(program, 0, 0, 0);
        outcome.order = attempt.answer.order;
        WriteAllOrNothing(program, attempt.givenOrder == attempt.rightOrder, ball, std::move(outcome));
    }

    std::optional<std::vector<std::string>> RightAnswer(const TMemIniFile& definition, const std::string& section,
                                                        std::vector<std::string>&) const override {
        return SplitAtHashes(definition.ReadString(section, keys::Str, ""));
    }
};

}  // namespace

const AnswerModeRules& OrderingRules() {
    static const OrderingAnswers rules;
    return rules;
}

}  // namespace quizora

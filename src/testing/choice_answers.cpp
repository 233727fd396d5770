// Choosing variants ("TypeOtvet" 0): a check list; partial credit for the
// right variants ticked less the wrong ones.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "package/cp1251_literal.h"
#include "package/question_reader.h"
#include "package/definition_rules.h"
#include "package/ini_file.h"
#include "package/numbers.h"
#include "testing/answer_mode_rules.h"
#include "testing/answer_mode_services.h"
#include "testing/attempt.h"
#include "testing/scoring.h"
#include "testing/scoring_steps.h"
#include "testing/show_question.h"

namespace quizora {
namespace {

// Keeps no state of its own: ticks, right variants and results all live in the attempt, which is
// why one constant object can serve every call.
class ChoiceAnswers final : public AnswerModeRules {
public:
    AnswerArea Area() const override { return AnswerArea::CheckList; }

    void Present(Attempt& attempt, AnswerModeServices&, const IniFile& definition, const QuestionKeys& question,
                 ShowSituation situation) const override {
        attempt.SetAnswerArea(Area());
        attempt.ClearTypedAnswer();
        attempt.SetVariants(ReadVariants(definition, question.section, ParseNumber(question.variantCount.value_or(""))));
        if (situation != ShowSituation::Start) attempt.RequestFocus(AnswerFocus::CheckList);
    }

    // An empty check list passes, because a question without variants leaves nothing to tick and
    // the warning could never be satisfied.
    bool Check(Attempt& attempt, AnswerModeServices& services) const override {
        const std::vector<bool>& ticked = attempt.Answer().ticked;
        if (ticked.empty() || std::any_of(ticked.begin(), ticked.end(), [](bool tick) { return tick; })) return true;
        services.Warn(W("Ошибка! Вы не выбрали ни один из предложенных вариантов!"));
        return false;
    }

    // Each wrong tick cancels a right one, never going below zero. With right variants 1, 3, 4 and
    // ticks on 1, 2, 3, kept is 2 - 1 = 1 of 3: 33 percent, and 2 points of 5. Any percent other
    // than 0 counts as right.
    void Score(Attempt& attempt, AnswerModeServices& services) const override {
        const std::vector<bool>& ticked = attempt.Answer().ticked;
        int rightTicked = 0;
        int wrongTicked = 0;
        for (std::size_t i = 0; i < ticked.size(); ++i) {
            services.Pump();
            // Pumped messages may change the ticks while the loop runs, so the size is tested
            // again after each pump and the right variants are fetched anew.
            if (i >= ticked.size() || !ticked[i]) continue;
            const std::string number = std::to_string(i + 1);
            const std::vector<std::string>& rightVariants = attempt.RightVariants();
            if (std::find(rightVariants.begin(), rightVariants.end(), number) != rightVariants.end()) {
                ++rightTicked;
            } else {
                ++wrongTicked;
            }
        }
        const auto correct = static_cast<long long>(attempt.RightVariants().size());
        // Without right variants there is nothing to divide by: the question gets no outcome,
        // points or protocol line from this answer.
        if (correct == 0) return;
        // r = kept / correct; both results are rounded from exact fractions.
        const long long kept = std::max(0, rightTicked - wrongTicked);
        const auto percent = static_cast<int>(RoundHalfEven(100 * kept, correct));

        const QuestionKeys own = ReadQuestionKeys(*services.OpenDefinition(), attempt.CurrentSection());
        const std::string pointsText = own.points.value_or("");
        // Has to come before the award and the outcome, which both read the current theme.
        attempt.TakeTheme(own);
        const long long maxPoints = ParseNumber(pointsText);
        const auto points = static_cast<int>(RoundHalfEven(maxPoints * kept, correct));
        // May throw, so it runs before RecordAnswer: a failed award then leaves the earlier
        // outcome and protocol line as they were.
        attempt.AwardThemePoints(points);
        // The check list shows the variants in the definition's order: entry i is variant i + 1.
        QuestionOutcome outcome = attempt.OutcomeOf(points, maxPoints, percent);
        for (std::size_t i = 0; i < ticked.size(); ++i)
            if (ticked[i]) outcome.ticked.push_back(static_cast<int>(i) + 1);
        attempt.RecordAnswer(std::move(outcome), percent != 0, std::to_string(percent), std::to_string(points));
    }

    // The caller's list is overwritten even when no number is found, and the empty result then
    // tells the viewer to keep its text.
    std::optional<std::vector<std::string>> RightAnswer(const IniFile& definition, const QuestionKeys& question,
                                                        std::vector<std::string>& rightVariants) const override {
        rightVariants = DigitRuns(question.rightNumbers.value_or(""));
        if (rightVariants.empty()) return std::nullopt;
        // A variant the question lacks repeats the text of the one before it.
        std::vector<std::string> lines;
        std::string text;
        for (const std::string& number : rightVariants) {
            // The previous text serves as the default: if 2 exists and 9 does not, the text of 2
            // is listed twice. A missing first variant gives an empty line.
            text = definition.ReadString(question.section, number, text);
            lines.push_back(text);
        }
        return lines;
    }
};

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const AnswerModeRules& ChoiceRules() {
    static const ChoiceAnswers rules;
    return rules;
}

}  // namespace quizora

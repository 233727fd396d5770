#pragma once

#include <optional>
#include <string>
#include <vector>

#include "package/answer_modes.h"
#include "testing/shown_question.h"

namespace quizora {

class AnswerModeServices;
class Attempt;
class IniFile;
struct QuestionKeys;
enum class ShowSituation;

// What the attempt rules do in one answer mode. Each mode has one
// implementation in a file of its own (choice_answers.cpp, typed_answers.cpp,
// ordering_answers.cpp), registered in answer_mode_rules.cpp; the rules that
// are the same for every mode (the question's number and text, time limits,
// themes, the protocol line's form) stay where they are. A mode works on
// the attempt and reaches nothing else but the AnswerModeServices.
class AnswerModeRules {
public:
    virtual ~AnswerModeRules() = default;

    // Where the answer is given.
    virtual AnswerArea Area() const = 0;
    // Fills the answer area for the current question (`question`); its
    // "NumberOtvet" is read as a number only by the modes with variants. The
    // focus request follows `situation`.
    virtual void Present(Attempt& attempt, AnswerModeServices& services, const IniFile& definition,
                         const QuestionKeys& question, ShowSituation situation) const = 0;
    // Whether the answer given may be scored; tells the student why not.
    virtual bool Check(Attempt& attempt, AnswerModeServices& services) const = 0;
    // Judges the answer: the theme's sum, the question's outcome and its
    // protocol line. Throws where the question cannot be scored.
    virtual void Score(Attempt& attempt, AnswerModeServices& services) const = 0;
    // The right answer of `question` as the answer viewer lists it, one item
    // per line, from the question's own keys; nothing when the viewer keeps
    // what it showed before. `rightVariants` receives the right variants'
    // numbers where the mode has them.
    virtual std::optional<std::vector<std::string>> RightAnswer(const IniFile& definition,
                                                                const QuestionKeys& question,
                                                                std::vector<std::string>& rightVariants) const = 0;
};

// The rules of `mode`.
const AnswerModeRules& RulesOf(AnswerMode mode);

// The modes' rules, one per mode of the package's table.
const AnswerModeRules& ChoiceRules();
const AnswerModeRules& TypedRules();
const AnswerModeRules& OrderingRules();

}  // namespace quizora

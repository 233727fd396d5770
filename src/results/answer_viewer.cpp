/*
 * Turns a selected protocol line into the contents of the answer viewer. The line's text yields a
 * question number, the number picks a section name from the attempt's questions, and that
 * section's keys in the test definition yield the texts. They are stored in context.rightAnswer,
 * which the window reads, so the fields are filled before the modal show. A line that names no
 * question of the attempt is ignored without a message.
 */
#include "results/answer_viewer.h"

#include <optional>
#include <string>
#include <vector>

#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/ini_file.h"
#include "package/question_reader.h"
#include "results/results_context.h"
#include "testing/answer_mode_rules.h"
#include "testing/protocol_line.h"

namespace quizora {
namespace {

// The correct answer of a question as the viewer lists it, in the
// question's own answer mode: the viewer carries nothing from the question
// before.
std::optional<std::vector<std::string>> CorrectAnswer(const IniFile& definition, const QuestionKeys& question,
                                                      std::vector<std::string>& rightNumbers) {
    // A question without a mode of its own is handled as Choice.
    return RulesOf(question.mode.value_or(AnswerMode::Choice)).RightAnswer(definition, question, rightNumbers);
}

}  // namespace

void OpenRightAnswer(ResultsContext& context, int lineIndex) {
    if (!context.resultSettings.answerViewerAllowed) return;
    if (lineIndex < 0 || lineIndex >= static_cast<int>(context.attempt.Protocol().size())) return;
    // The number is parsed from the text because line positions do not match questions: the
    // protocol also holds blank and summary lines.
    const auto number = ProtocolQuestionNumber(context.attempt.Protocol()[static_cast<std::size_t>(lineIndex)].text);
    const auto& questions = context.attempt.Questions();
    if (!number || *number < 1 || *number > static_cast<int>(questions.size())) return;
    // Numbers in the protocol count from 1, so question 1 is element 0.
    const std::string& question = questions[static_cast<std::size_t>(*number - 1)];

    // Everything is read before the viewer changes, so a failure leaves it as it was.
    std::optional<std::vector<std::string>> questionText;
    std::optional<std::vector<std::string>> answer;
    std::vector<std::string> rightNumbers;
    std::string explanation;
    {
        // The definition lives only in this block and is released before the modal viewer opens.
        const auto definition = context.OpenDefinition();
        const QuestionKeys own = ReadQuestionKeys(*definition, question);
        if (own.text) {
            // Only a version 3 test has its text split at hashes; otherwise the whole text is a
            // single entry.
            questionText = context.attempt.DefinitionVersion() == values::Version3 ? SplitAtHashes(*own.text)
                                                                                : std::vector<std::string>{*own.text};
        }
        answer = CorrectAnswer(*definition, own, rightNumbers);
        explanation = own.explanation.value_or("");
    }

    context.rightAnswer.variantNumbers = std::move(rightNumbers);
    if (answer) context.rightAnswer.answer = std::move(*answer);
    if (questionText) context.rightAnswer.questionText = std::move(*questionText);
    context.rightAnswer.explanationGiven = !explanation.empty();
    // The flag above is taken from the real explanation, since the placeholder stored here is
    // never empty.
    context.rightAnswer.explanation = explanation.empty() ? W("отсутствует").str() : explanation;
    context.windows.ShowModal(ModalWindow::AnswerViewer);
}

}  // namespace quizora

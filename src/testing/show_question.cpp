/*
 * Puts the attempt's current question on the window in two stages: filling from the definition,
 * then media. Filling reads the question's keys into the attempt, lets the rules of its answer
 * mode present the variants, and leaves the media name in the context for the second stage. The
 * per-question limit runs during filling for Next and Back, but after it for Start.
 */
#include "testing/show_question.h"

#include <string>
#include <utility>

#include "media/media_presenter.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/ini_file.h"
#include "package/numbers.h"
#include "package/question_reader.h"
#include "platform/run_guarded.h"
#include "testing/answer_mode_rules.h"
#include "testing/attempt_services.h"
#include "testing/attempt_context.h"

namespace quizora {

void RunQuestionLimit(AttemptContext& context, const IniFile& definition, std::string_view defaultTime,
                      bool hideWithoutLimit) {
    Attempt& attempt = context.attempt;
    attempt.StopQuestionLimit();
    // The default stands in only when the question has no time value at all; a value held as empty
    // text means no limit.
    const std::string time = ReadQuestionKeys(definition, attempt.CurrentSection()).time.value_or(std::string(defaultTime));
    if (!time.empty()) {
        const std::int32_t seconds = ParseNumber(time);
        if (seconds > 0) {
            attempt.StartQuestionLimit(seconds, context.platform.MonotonicMilliseconds());
            return;
        }
    }
    if (hideWithoutLimit) {
        attempt.HideTimeDisplay();
    }
}

void FillQuestion(AttemptContext& context, const IniFile& definition, ShowSituation situation) {
    Attempt& attempt = context.attempt;
    const std::string question = attempt.CurrentSection();
    attempt.BeginShowingQuestion();
    // Emptied first, so a failure further down does not leave the previous question's right
    // variants in place.
    attempt.SetRightVariants({});

    const QuestionKeys own = ReadQuestionKeys(definition, question);
    // The mode has to be taken before RulesOf picks the rules that present the variants.
    attempt.TakeMode(own);
    attempt.TakeTypedAnswer(own);
    if (attempt.DefinitionVersion() != values::Version3) attempt.SetQuestionText({attempt.TakeText(own, false)});
    else attempt.SetQuestionText(SplitAtHashes(attempt.TakeText(own, true)));
    context.media.name = attempt.TakeMedia(own, situation == ShowSituation::Next);
    const std::string rightNumbers = own.rightNumbers.value_or("");

    // No test-wide default here: a timed question without its own time gets no limit, and the old
    // time display is hidden.
    if (situation != ShowSituation::Start && attempt.QuestionTimed()) RunQuestionLimit(context, definition, "", true);

    attempt.SetRightVariants(DigitRuns(rightNumbers));
    attempt.ShowQuestionCount();

    AttemptServices services(context);
    RulesOf(attempt.Mode()).Present(attempt, services, definition, own, situation);

    attempt.SelectFirstVariant();
}

void ShowQuestion(AttemptContext& context, ShowSituation situation) {
    // The definition is opened inside the lambda, so this handle is released before the media step
    // begins.
    const auto fill = [&] {
        auto definition = context.OpenDefinition();
        FillQuestion(context, *definition, situation);
        if (situation == ShowSituation::Start &&
            definition->ReadString(keys::Questions, keys::GeneralTime, "") == values::Net)
            RunQuestionLimit(context, *definition, definition->ReadString(keys::Questions, keys::Time, ""), false);
    };
    if (situation == ShowSituation::Back) {
        RunGuarded(fill);
        RewindPlayingMedia(context);
    } else {
        fill();
    }
    ShowMedia(context, context.media.name);
}

}  // namespace quizora

#include "testing/show_question.h"

#include <string>
#include <utility>

#include "media/media_presenter.h"
#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/mem_ini_file.h"
#include "package/numbers.h"
#include "platform/run_guarded.h"
#include "testing/answer_mode_rules.h"
#include "testing/attempt_context.h"
#include "testing/time_limit.h"

namespace quizora {

void RunQuestionLimit(AttemptContext& program, const TMemIniFile& definition, std::string_view defaultTime,
                      bool hideWithoutLimit) {
    Attempt& attempt = program.attempt;
    attempt.questionLimitRunning = false;
    const std::string time = definition.ReadString(attempt.questions.at(static_cast<std::size_t>(attempt.current)),
                                                   keys::Time, defaultTime);
    if (!time.empty()) {
        const std::int32_t seconds = ParseNumber(time);
        if (seconds > 0) {
            attempt.questionSecondsLeft = seconds;
            attempt.questionDeadline = LimitDeadline(program, seconds);
            attempt.time.visible = true;
            attempt.time.caption = W("Время на вопрос     =");
            attempt.questionLimitRunning = true;
            ++attempt.questionLimitStarts;
            attempt.questionTimed = true;
            return;
        }
    }
    if (hideWithoutLimit) {
        attempt.time.visible = false;
        attempt.time.text.clear();
    }
}

void FillQuestion(AttemptContext& program, const TMemIniFile& definition, ShowSituation situation) {
    Attempt& attempt = program.attempt;
    ShownQuestion& shown = attempt.question;

    const std::string question = attempt.questions.at(static_cast<std::size_t>(attempt.current));
    shown.number = std::to_string(attempt.current + 1);
    shown.text.clear();
    shown.variants.clear();
    attempt.answer.ticked.clear();
    shown.variantCursor = -1;
    attempt.rightVariants.clear();

    // A question without "TypeOtvet" keeps the mode of the question before.
    attempt.mode = AnswerModeOf(definition.ReadInteger(question, keys::TypeOtvet, InfoOf(attempt.mode).typeOtvet));
    attempt.expectedTyped = cp1251::UpperCase(definition.ReadString(question, keys::KeyBoard, attempt.expectedTyped));

    if (attempt.definitionVersion != values::Version3) {
        shown.text.push_back(definition.ReadString(question, keys::Vopros, ""));
    } else {
        attempt.rawQuestionText = definition.ReadString(question, keys::Vopros, attempt.rawQuestionText);
        shown.text = SplitAtHashes(attempt.rawQuestionText);
    }

    const std::string numberOtvet = definition.ReadString(question, keys::NumberOtvet, "");
    program.media.name = definition.ReadString(question, keys::Media,
                                              situation == ShowSituation::Next ? program.media.name : std::string());
    const std::string trueOtvet = definition.ReadString(question, keys::TrueOtvet, "");

    if (situation != ShowSituation::Start && attempt.questionTimed) RunQuestionLimit(program, definition, "", true);

    attempt.rightVariants = DigitRuns(trueOtvet);
    shown.count = std::to_string(attempt.questions.size());

    RulesOf(attempt.mode).Present(program, definition, question, numberOtvet, situation);

    if (!shown.variants.empty()) shown.variantCursor = 0;
}

void ShowQuestion(AttemptContext& program, ShowSituation situation) {
    const auto fill = [&] {
        auto definition = program.OpenDefinition();
        FillQuestion(program, *definition, situation);
        if (situation == ShowSituation::Start &&
            definition->ReadString(keys::Questions, keys::GeneralTime, "") == values::Net)
            RunQuestionLimit(program, *definition, definition->ReadString(keys::Questions, keys::Time, ""), false);
    };
    if (situation == ShowSituation::Back) {
        RunGuarded(fill);
        RewindPlayingMedia(program);
    } else {
        fill();
    }
    ShowMedia(program, program.media.name);
}

}  // namespace quizora

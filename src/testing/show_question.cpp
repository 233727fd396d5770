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
#include "testing/attempt_context.h"
#include "testing/shuffle.h"
#include "testing/time_limit.h"

namespace quizora {
namespace {

}  // namespace

void RunQuestionLimit(AttemptContext& program, const TMemIniFile& definition, std::string_view defaultTime,
                      bool hideWithoutLimit) {
    TestingScreen& form3 = program.form3;
    Attempt& attempt = program.attempt;
    attempt.QuestionLimitRunning = false;
    const std::string time = definition.ReadString(attempt.voprosy.at(static_cast<std::size_t>(attempt.CurIndex)),
                                                   keys::Time, defaultTime);
    if (!time.empty()) {
        const std::int32_t seconds = ParseNumber(time);
        if (seconds > 0) {
            attempt.QuestionSeconds = seconds;
            attempt.QuestionDeadline = LimitDeadline(program, seconds);
            form3.timeVisible = true;
            form3.Label3 = W("Время на вопрос     =");
            attempt.QuestionLimitRunning = true;
            ++attempt.QuestionLimitStarts;
            attempt.QuestionTimed = true;
            return;
        }
    }
    if (hideWithoutLimit) {
        form3.timeVisible = false;
        form3.ttt.clear();
    }
}

void FillQuestion(AttemptContext& program, const TMemIniFile& definition, ShowSituation situation) {
    TestingScreen& form3 = program.form3;
    Attempt& attempt = program.attempt;

    const std::string question = attempt.voprosy.at(static_cast<std::size_t>(attempt.CurIndex));
    form3.NumberNow = std::to_string(attempt.CurIndex + 1);
    form3.vopros.clear();
    form3.Varianty.clear();
    form3.variantySelection = -1;
    attempt.trueans.clear();

    // A question without "TypeOtvet" keeps the mode of the question before.
    attempt.Mode = AnswerModeOf(definition.ReadInteger(question, keys::TypeOtvet, static_cast<int>(attempt.Mode)));
    attempt.TrueText = cp1251::UpperCase(definition.ReadString(question, keys::KeyBoard, attempt.TrueText));

    if (attempt.DefinitionVersion != values::Version3) {
        form3.vopros.push_back(definition.ReadString(question, keys::Vopros, ""));
    } else {
        attempt.RawQuestionText = definition.ReadString(question, keys::Vopros, attempt.RawQuestionText);
        form3.vopros = SplitAtHashes(attempt.RawQuestionText);
    }

    const std::string numberOtvet = definition.ReadString(question, keys::NumberOtvet, "");
    program.MediaName = definition.ReadString(question, keys::Media,
                                              situation == ShowSituation::Next ? program.MediaName : std::string());
    const std::string trueOtvet = definition.ReadString(question, keys::TrueOtvet, "");

    if (situation != ShowSituation::Start && attempt.QuestionTimed) RunQuestionLimit(program, definition, "", true);

    attempt.trueans = DigitRuns(trueOtvet);
    form3.AllNumber = std::to_string(attempt.voprosy.size());

    switch (attempt.Mode) {
        case AnswerMode::Ordering: {
            form3.area = AnswerArea::Ordering;
            form3.list.clear();
            form3.listSelection = -1;
            form3.list = ReadVariants(definition, question, ParseNumber(numberOtvet));
            ShuffleOrderList(program);
            if (situation == ShowSituation::Back) form3.focusRequest = TestingFocus::List;
            break;
        }
        case AnswerMode::Typed:
            form3.area = AnswerArea::Typed;
            form3.otvet.clear();
            if (situation != ShowSituation::Start) form3.focusRequest = TestingFocus::Otvet;
            break;
        case AnswerMode::Choice:
            form3.area = AnswerArea::CheckList;
            form3.otvet.clear();
            for (std::string& text : ReadVariants(definition, question, ParseNumber(numberOtvet)))
                form3.Varianty.push_back({std::move(text), false});
            if (situation != ShowSituation::Start) form3.focusRequest = TestingFocus::Varianty;
            break;
    }

    if (!form3.Varianty.empty()) form3.variantySelection = 0;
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
    ShowMedia(program, program.MediaName);
}

}  // namespace quizora

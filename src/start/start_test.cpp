/*
 * Starts a test by reading the definition's settings straight into the screens and the attempt.
 * After the two empty-field checks, a single guarded lambda applies the font and flags, selects
 * the questions, fills in the first one, sets a time limit and writes the report head. The swap
 * from form2 to form3 comes at the end. Values that later steps read from the attempt, such as
 * QuestionLimit, must be stored before those steps run.
 */
#include "start/start_test.h"

#include <algorithm>
#include <climits>
#include <string>

#include "media/media_presenter.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/numbers.h"
#include "platform/run_guarded.h"
#include "start/start_context.h"
#include "start/question_selection.h"
#include "testing/show_question.h"
#include "testing/timers.h"

namespace quizora {
namespace {

// "Внимание! Вы не заполнили поле "<caption>"!" when the field is empty.
bool RefuseEmptyField(StartContext& program, const std::string& text, const std::string& caption) {
    if (!text.empty()) return false;
    program.platform.ShowMessage(std::string(W("Внимание! Вы не заполнили поле ")) + "\"" + caption + "\"!",
                                 MessageIcon::Exclamation, MessageButtons::Ok);
    return true;
}

}  // namespace

void StartTest(StartContext& program) {
    PersonalDataScreen& form2 = program.form2;
    TestingScreen& form3 = program.form3;
    Attempt& attempt = program.attempt;
    ResultsScreen& form4 = program.form4;
    const Student& student = attempt.student;
    // Checked in this order, so at most one message appears per call.
    if (RefuseEmptyField(program, student.fio, student.pole1)) return;
    if (RefuseEmptyField(program, student.group, student.pole2)) return;

    // A failure inside ends the start but undoes nothing. Because the windows are swapped last,
    // form2 stays visible when an earlier step fails.
    RunGuarded([&] {
        auto definition = program.OpenDefinition();
        FillQuestionList(program, *definition);

        const auto setting = [&](std::string_view key, std::string_view fallback) {
            return definition->ReadString(keys::Questions, key, fallback);
        };
        // A reference to the live font, so the reads below use its present values as fallbacks.
        // Nothing is written to it until all of them are done.
        FontSettings& font = form3.font;
        const std::string random = setting(keys::Random, "");
        // The present value is its own fallback, so a missing key leaves the format unchanged;
        // AutoSaveDir works the same way.
        form4.ReportFormat = setting(keys::Format, form4.ReportFormat);
        const int kolvoType = definition->ReadInteger(keys::Questions, keys::KolvoType, 0);
        const int color = definition->ReadInteger(keys::Questions, keys::Color, font.color);
        const std::string fontName = setting(keys::Font, font.name);
        form4.AutoSaveDir = setting(keys::AutoSavePath, form4.AutoSaveDir);
        const int fontSize = definition->ReadInteger(keys::Questions, keys::FontSize, font.size);
        const std::string nazad = setting(keys::Nazad, "");
        const bool bold = definition->ReadBool(keys::Questions, keys::Bold, font.bold);
        const bool italic = definition->ReadBool(keys::Questions, keys::Italic, font.italic);
        const bool underline = definition->ReadBool(keys::Questions, keys::UnderLine, font.underline);

        // The test's font for the question text, the answer controls and the
        // protocol; styles are only ever added.
        if (!fontName.empty()) {
            font.enabled = true;
            font.name = fontName;
            font.color = color;
            font.size = fontSize;
            font.bold = font.bold || bold;
            font.italic = font.italic || italic;
            font.underline = font.underline || underline;
            // The results screen receives the merged font, held styles included, and only when
            // there is a font name.
            form4.font = font;
        }

        if (nazad == values::Yes) {
            // Both fields change together; any other value leaves them as they are.
            form3.backVisible = true;
            form3.exitButtonLeft = 395;
        }

        // Has to happen before SelectQuestions, which would otherwise treat settings sections as
        // questions.
        RemoveReservedSections(program);

        const std::string generalTime = setting(keys::GeneralTime, "");
        const std::string protocol = setting(keys::Protocol, "");
        const std::string time = setting(keys::Time, "");
        attempt.ExitPassword = setting(keys::Parol, attempt.ExitPassword);
        // Stored before SelectQuestions runs, since the count is taken from the attempt and not
        // passed as an argument.
        attempt.QuestionLimit = setting(keys::Kolvo, attempt.QuestionLimit);
        attempt.DefinitionVersion = definition->ReadString(keys::VersionSection, keys::Version, attempt.DefinitionVersion);

        SelectQuestions(program, random, kolvoType);
        FillQuestion(program, *definition, ShowSituation::Start);

        if (protocol == values::Da) form4.ProtocolViewEnabled = true;
        // CurIndex counts from 0 and the label from 1, so index 0 shows "1".
        form3.NumberNow = std::to_string(attempt.CurIndex + 1);

        if (generalTime == values::Da && !time.empty()) {
            // The wide type keeps the product by 60 exact. 90 minutes give 5400 seconds;
            // 35,791,394 is the largest number of minutes that still fits an int, and anything
            // above is cut to INT_MAX.
            const long long minutes = ParseNumber(time);
            if (minutes > 0) {
                attempt.SecondsLeft = static_cast<int>(std::min<long long>(minutes * 60, INT_MAX));
                // Computed from the capped seconds, so SecondsLeft must be assigned first for the
                // two to agree.
                attempt.OverallDeadline = LimitDeadline(program, attempt.SecondsLeft);
                form3.timeVisible = true;
                form3.Label3 = W("Время до окончания =");
                form3.timerRunning = true;
            }
        }
        // The per-question limit receives the raw text; only the overall limit above converts it
        // from minutes here.
        if (generalTime == values::Net) RunQuestionLimit(program, *definition, time, false);

        const std::string spacer;
        attempt.Report.push_back({0, std::string(W("Результаты тестирования по тесту: ")) + program.TestName});
        attempt.Report.push_back({0, spacer});
        attempt.Report.push_back({0, student.pole1 + " = " + student.fio});
        attempt.Report.push_back({0, student.pole2 + " = " + student.group});
        attempt.Report.push_back({0, spacer});

        // The last use of the definition is behind us, so its copy is released before the media is
        // shown.
        definition.reset();

        ShowMedia(program, program.MediaName);
        // The result figures start from zero before the testing window appears.
        attempt.ResultPercent = 0;
        attempt.RightChecked = 0;
        attempt.WrongChecked = 0;
        form2.visible = false;
        form3.caption = "Quizora - [" + program.TestName + "]";
        // An empty list has no entry 0 to select, so the selection is left alone then.
        if (!form3.Varianty.empty()) form3.variantySelection = 0;
        form3.visible = true;
        if (attempt.AnswerMode == 1) form3.focusRequest = TestingFocus::Otvet;
    });
}

}  // namespace quizora

#include "start/start_test.h"

#include <algorithm>
#include <climits>
#include <string>

#include "media/media_presenter.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/numbers.h"
#include "platform/run_guarded.h"
#include "start/program.h"
#include "start/question_selection.h"
#include "testing/show_question.h"
#include "testing/timers.h"

namespace quizora {
namespace {

// "Внимание! Вы не заполнили поле "<caption>"!" when the field is empty.
bool RefuseEmptyField(Program& program, const std::string& text, const std::string& caption) {
    if (!text.empty()) return false;
    program.platform.ShowMessage(std::string(W("Внимание! Вы не заполнили поле ")) + "\"" + caption + "\"!",
                                 MessageIcon::Exclamation, MessageButtons::Ok);
    return true;
}

}  // namespace

void StartTest(Program& program) {
    PersonalDataScreen& form2 = program.form2;
    TestingScreen& form3 = program.form3;
    AttemptState& attempt = program.attempt;
    ResultsScreen& form4 = program.form4;
    if (RefuseEmptyField(program, form2.fio, form2.pole1)) return;
    if (RefuseEmptyField(program, form2.group, form2.pole2)) return;

    RunGuarded([&] {
        auto definition = program.OpenDefinition();
        FillQuestionList(program, *definition);

        const auto setting = [&](std::string_view key, std::string_view fallback) {
            return definition->ReadString(keys::Questions, key, fallback);
        };
        FontSettings& font = form3.font;
        const std::string random = setting(keys::Random, "");
        form2.ReportFormat = setting(keys::Format, form2.ReportFormat);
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
            form4.font = font;
        }

        if (nazad == values::Yes) {
            form3.backVisible = true;
            form3.exitButtonLeft = 395;
        }

        RemoveReservedSections(program);

        const std::string generalTime = setting(keys::GeneralTime, "");
        const std::string protocol = setting(keys::Protocol, "");
        const std::string time = setting(keys::Time, "");
        attempt.ExitPassword = setting(keys::Parol, attempt.ExitPassword);
        attempt.QuestionLimit = setting(keys::Kolvo, attempt.QuestionLimit);
        attempt.DefinitionVersion = definition->ReadString(keys::VersionSection, keys::Version, attempt.DefinitionVersion);

        SelectQuestions(program, random, kolvoType);
        FillQuestion(program, *definition, ShowSituation::Start);

        if (protocol == values::Da) form4.ProtocolViewEnabled = true;
        form3.NumberNow = std::to_string(attempt.CurIndex + 1);

        if (generalTime == values::Da && !time.empty()) {
            const long long minutes = ParseNumber(time);
            if (minutes > 0) {
                form2.SecondsLeft = static_cast<int>(std::min<long long>(minutes * 60, INT_MAX));
                attempt.OverallDeadline = LimitDeadline(program, form2.SecondsLeft);
                form3.timeVisible = true;
                form3.Label3 = W("Время до окончания =");
                form3.timerRunning = true;
            }
        }
        if (generalTime == values::Net) RunQuestionLimit(program, *definition, time, false);

        const std::string spacer;
        form4.Report.push_back({0, std::string(W("Результаты тестирования по тесту: ")) + form2.TestName});
        form4.Report.push_back({0, spacer});
        form4.Report.push_back({0, form2.pole1 + " = " + form2.fio});
        form4.Report.push_back({0, form2.pole2 + " = " + form2.group});
        form4.Report.push_back({0, spacer});

        definition.reset();

        ShowMedia(program, attempt.MediaName);
        attempt.ResultPercent = 0;
        attempt.RightChecked = 0;
        attempt.WrongChecked = 0;
        form2.visible = false;
        form3.caption = "Quizora - [" + form2.TestName + "]";
        if (!form3.Varianty.empty()) form3.variantySelection = 0;
        form3.visible = true;
        if (attempt.AnswerMode == 1) form3.focusRequest = TestingFocus::Otvet;
    });
}

}  // namespace quizora

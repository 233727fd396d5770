/*
 * Carries out the start press from the typed entries to the visible testing window. After the
 * empty-field checks, everything runs in one guarded lambda: the settings are read into a
 * StartSettings value, applied to the attempt and the result settings, and then used to select
 * questions and start a time limit. The definition stays open until the first question, its limit
 * and the protocol head are done. Media, the window swap and the time stamps come last.
 */
#include "start/start_press.h"

#include <algorithm>
#include <climits>
#include <string>

#include "media/media_presenter.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/ini_file.h"
#include "package/numbers.h"
#include "platform/run_guarded.h"
#include "start/personal_data.h"
#include "start/start_context.h"
#include "start/question_selection.h"
#include "testing/show_question.h"

namespace quizora {
namespace {

// "Внимание! Вы не заполнили поле "<caption>"!" when the field is empty,
// with the caption as the window shows it: a caption of megabytes would
// keep the message from showing for a minute.
bool RefuseEmptyField(StartContext& context, const std::string& text, const std::string& caption) {
    // False lets the start go on; true means the message has been shown and the caller must stop.
    if (!text.empty()) return false;
    context.platform.ShowMessage(
        std::string(W("Внимание! Вы не заполнили поле ")) + "\"" + std::string(ShownCaption(caption)) + "\"!",
        MessageIcon::Exclamation, MessageButtons::Ok);
    return true;
}

// The start press's settings from [Questions] and [Version]. A key that is
// missing keeps the value the program holds (`held`).
struct StartSettings {
    std::string random, reportFormat, autoSaveDir, answers, back, generalTime, protocol, time;
    std::string exitPassword, questionLimit, definitionVersion;
    int selection = 0;
    std::string fontName;
    int color = 0, fontSize = 0;
    bool bold = false, italic = false, underline = false;
};

// Not every key falls back to a held value: "Random", "Answers", "Nazad", "GeneralTime",
// "Protocol" and "Time" fall back to empty text and "KolvoType" to 0. On a repeated press these
// depend on the definition alone, while the format, folder, font, password, count and version can
// carry over.
StartSettings ReadStartSettings(const IniFile& definition, const StartContext& held) {
    const auto setting = [&](std::string_view key, std::string_view fallback) {
        return definition.ReadString(keys::Questions, key, fallback);
    };
    const auto number = [&](std::string_view key, int fallback) {
        return definition.ReadInteger(keys::Questions, key, fallback);
    };
    const FontSettings& font = held.attempt.Font();
    StartSettings settings;
    settings.random = setting(keys::Random, "");
    settings.reportFormat = setting(keys::Format, held.resultSettings.reportFormat);
    settings.selection = number(keys::KolvoType, 0);
    settings.color = number(keys::Color, font.color);
    settings.fontName = setting(keys::Font, font.name);
    settings.autoSaveDir = setting(keys::AutoSavePath, held.resultSettings.autoSaveFolder);
    settings.answers = setting(keys::Answers, "");
    settings.fontSize = number(keys::FontSize, font.size);
    settings.back = setting(keys::Nazad, "");
    settings.bold = definition.ReadBool(keys::Questions, keys::Bold, font.bold);
    settings.italic = definition.ReadBool(keys::Questions, keys::Italic, font.italic);
    settings.underline = definition.ReadBool(keys::Questions, keys::UnderLine, font.underline);
    settings.generalTime = setting(keys::GeneralTime, "");
    settings.protocol = setting(keys::Protocol, "");
    settings.time = setting(keys::Time, "");
    settings.exitPassword = setting(keys::Parol, held.attempt.ExitPassword());
    settings.questionLimit = setting(keys::Kolvo, held.attempt.QuestionCountSetting());
    settings.definitionVersion =
        definition.ReadString(keys::VersionSection, keys::Version, held.attempt.DefinitionVersion());
    return settings;
}

// The test's font for the question text, the answer controls and the
// protocol; styles are only ever added.
void ApplyFont(StartContext& context, const StartSettings& settings) {
    // Without a name the colour, size and styles are left alone too. A missing "Font" key falls
    // back to the held name, so the rest can still apply then.
    if (settings.fontName.empty()) return;
    FontSettings font = context.attempt.Font();
    font.enabled = true;
    font.name = settings.fontName;
    font.color = settings.color;
    font.size = settings.fontSize;
    // A held bold stays bold even when the definition says false; the same goes for the two styles
    // below.
    font.bold = font.bold || settings.bold;
    font.italic = font.italic || settings.italic;
    font.underline = font.underline || settings.underline;
    context.attempt.SetFont(font);
}

// "GeneralTime" "da" with a "Time" in minutes above 0 starts the overall limit.
void StartOverallLimit(StartContext& context, const StartSettings& settings) {
    if (settings.generalTime != values::Da || settings.time.empty()) return;
    // Widened before the multiplication so that it cannot overflow an int. 30 minutes give 1800
    // seconds; 40,000,000 minutes give 2,400,000,000, which is cut to INT_MAX.
    const long long minutes = ParseNumber(settings.time);
    if (minutes <= 0) return;
    // The limit is anchored to the monotonic clock, so setting the system time during a test does
    // not move it.
    context.attempt.StartOverallLimit(static_cast<int>(std::min<long long>(minutes * 60, INT_MAX)),
                                      context.platform.MonotonicMilliseconds());
}

// The five header lines of the protocol.
void WriteProtocolHead(StartContext& context) {
    Attempt& attempt = context.attempt;
    const StudentDetails& student = attempt.Student();
    attempt.AddProtocolText(std::string(W("Результаты тестирования по тесту: ")) + context.testName);
    attempt.AddProtocolText("");
    // Caption and entry share one line. StartPress has already passed both entries through
    // SingleLineEntry.
    attempt.AddProtocolText(student.fullNameCaption + " = " + student.fullName);
    attempt.AddProtocolText(student.groupCaption + " = " + student.group);
    attempt.AddProtocolText("");
}

// Swaps the personal-data window for the testing window.
void ShowTestingWindow(StartContext& context) {
    Attempt& attempt = context.attempt;
    context.personalData.shown = false;
    attempt.BeginTesting("Quizora - [" + context.testName + "]");
    // Read after the first question has been filled in; only the typed mode requests focus here.
    if (attempt.Mode() == AnswerMode::Typed) attempt.RequestFocus(AnswerFocus::Typed);
}

}  // namespace

void StartPress(StartContext& context) {
    Attempt& attempt = context.attempt;
    // However the entries got here, a report line holds one of them, never more.
    attempt.EnterFullName(SingleLineEntry(attempt.Student().fullName));
    attempt.EnterGroup(SingleLineEntry(attempt.Student().group));
    const StudentDetails& student = attempt.Student();
    // The name is checked before the group, so a press with both fields empty shows one message,
    // about the name.
    if (RefuseEmptyField(context, student.fullName, student.fullNameCaption)) return;
    if (RefuseEmptyField(context, student.group, student.groupCaption)) return;

    // Each step may fail; what the steps before it did stays done.
    RunGuarded([&] {
        auto definition = context.OpenDefinition();
        FillQuestionList(context, *definition);

        // All keys are read before any setting is applied, so a read that throws leaves the held
        // settings as they were. Only the question list has been replaced by then.
        const StartSettings settings = ReadStartSettings(*definition, context);
        context.resultSettings.reportFormat = settings.reportFormat;
        context.resultSettings.autoSaveFolder = settings.autoSaveDir;
        context.resultSettings.saveAnswers = settings.answers == values::Da;
        ApplyFont(context, settings);
        // This can only grant going back; another value does not withdraw it. saveAnswers above,
        // in contrast, is set either way.
        if (settings.back == values::Yes) attempt.AllowBack();

        // Must come before the selection, or a settings section could be shuffled in and asked as
        // a question.
        RemoveReservedSections(context);
        attempt.SetExitPassword(settings.exitPassword);
        // SelectQuestions reads the count from the attempt, not from `settings`, so it has to be
        // stored first.
        attempt.SetQuestionCountSetting(settings.questionLimit);
        attempt.SetDefinitionVersion(settings.definitionVersion);

        SelectQuestions(context, settings.random, settings.selection);
        // Needs the current question that SelectQuestions has just set, and the definition still
        // open.
        FillQuestion(context, *definition, ShowSituation::Start);

        if (settings.protocol == values::Da) context.resultSettings.answerViewerAllowed = true;

        StartOverallLimit(context, settings);
        // The two kinds of limit exclude each other, and a "GeneralTime" that is neither value
        // starts none. Here "Time" is handed on as text, without the conversion from minutes used
        // above.
        if (settings.generalTime == values::Net) RunQuestionLimit(context, *definition, settings.time, false);

        WriteProtocolHead(context);
        // Nothing below reads the definition and `settings` holds its own strings, so the copy is
        // freed before media and windows take over.
        definition.reset();

        ShowMedia(context, context.media.name);
        ShowTestingWindow(context);
        // Stamped after the media and the window swap, so the time those take does not count
        // towards the first question's visit.
        attempt.SetStarted(context.platform.Now());
        attempt.BeginQuestionVisit(context.platform.MonotonicMilliseconds());
    });
}

}  // namespace quizora

#include "results/completion.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "media/media_presenter.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "results/attempt_answers.h"
#include "results/report_files.h"
#include "results/statement.h"
#include "results/results_context.h"
#include "results/verdict.h"
#include "testing/grading.h"

namespace quizora {
namespace {

// `value` in decimal with at least `width` digits.
std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// The summary under the protocol: counts, points, percentage and the sum of
// every theme.
void WriteSummary(Attempt& attempt) {
    const AttemptTotals& totals = attempt.Totals();
    attempt.AddProtocolText("");
    attempt.AddProtocolText(std::string(W("Количество вопросов = ")) + std::to_string(attempt.Questions().size()));
    attempt.AddProtocolText(std::string(W("Верные ответы = ")) + std::to_string(totals.rightCount));
    attempt.AddProtocolText(std::string(W("Неверные ответы = ")) + std::to_string(totals.wrongCount));
    attempt.AddProtocolText("");
    attempt.AddProtocolText(std::string(W("Количество баллов = ")) + std::to_string(totals.pointsTotal));
    attempt.AddProtocolText(std::string(W("Баллы в процентах = ")) + std::to_string(totals.resultPercent) + " %");
    const std::vector<std::string>& themes = attempt.Themes();
    if (themes.empty()) return;
    attempt.AddProtocolText("");
    attempt.AddProtocolText(W("Результаты тестирования по темам:"));
    for (std::size_t i = 0; i < themes.size(); ++i)
        attempt.AddProtocolText(themes[i] + " = " + std::to_string(attempt.ThemeSums()[i]));
}

// Swaps the testing window for the results window, which shows the student,
// the mark and the percentage; both limits stop.
void ShowResults(ResultsContext& context, const std::string& mark) {
    Attempt& attempt = context.attempt;
    const StudentDetails& student = attempt.Student();
    context.attempt.EndTesting();
    context.result.protocolCursor = 0;
    context.result.studentLine = student.fullNameCaption + " = " + student.fullName;
    context.result.groupLine = student.groupCaption + " = " + student.group;
    context.result.markLine = std::string(W("Оценка за тест = ")) + mark;
    context.result.mark = mark;
    context.result.percentLine = std::string(W("Баллы в процентах = ")) + std::to_string(attempt.Totals().resultPercent) + " %";
    context.result.shown = true;
    attempt.StopOverallLimit();
    attempt.StopQuestionLimit();
}

// The statement row of the attempt: date and time of completion, the test,
// the student, the results and the teacher.
void FillStatementRow(ResultsContext& context, const LocalDateTime& now, const std::string& mark,
                      const std::string& discipline, const std::string& avtorName) {
    const Attempt& attempt = context.attempt;
    const std::string timeSeparator = context.platform.TimeSeparator();
    const std::string time =
        Padded(now.hour, 2) + timeSeparator + Padded(now.minute, 2) + timeSeparator + Padded(now.second, 2);
    const std::string date = Padded(now.day, 2) + "." + Padded(now.month, 2) + "." + Padded(now.year, 4);
    auto& row = context.result.statementRow;
    row.push_back(date);
    row.push_back(time);
    row.push_back(discipline.empty() ? W("неизвестно").str() : discipline);
    row.push_back(context.testName);
    row.push_back(attempt.Student().fullName);
    row.push_back(attempt.Student().group);
    row.push_back(std::to_string(attempt.Totals().rightCount));
    row.push_back(std::to_string(attempt.Totals().wrongCount));
    row.push_back(std::to_string(attempt.Totals().pointsTotal));
    row.push_back(mark);
    row.push_back(avtorName.empty() ? W("отсутствует").str() : avtorName);
}

// The attempt file's text when the test asks for one and saves automatically.
std::optional<std::string> AnswersFile(ResultsContext& context, const Grade& grade, const LocalDateTime& finished,
                                       bool expired) {
    if (!context.resultSettings.saveAnswers || context.resultSettings.autoSaveFolder.empty()) return std::nullopt;
    try {
        return WriteAttemptRecord(AnswersRecord(context, grade, finished, expired));
    } catch (const std::exception&) {
        // The report and the statement are saved all the same.
        return std::nullopt;
    }
}

}  // namespace

void CompleteTest(ResultsContext& context, bool expired) {
    Attempt& attempt = context.attempt;
    // Marked at once, so an expiry arriving while the outcomes are counted
    // finds the attempt complete, and a failure part-way cannot grade it twice.
    if (!attempt.MarkCompleted()) return;
    // A Next press holds the attempt busy already; a timer expiry does not.
    BusyScope busy(attempt);
    // The question on screen counts its time until now, answered or not.
    attempt.EndQuestionVisit(context.platform.MonotonicMilliseconds());

    const auto append = [&](std::string text) { attempt.AddProtocolText(std::move(text)); };

    if (expired) {
        RewindPlayingMedia(context);
        append(W("Время отведенное на тестирование истекло!"));
    }

    attempt.CountTotals([&] { context.windows.Pump(); });
    WriteSummary(attempt);
    attempt.StopOverallLimit();

    GradingSettings settings;
    std::string discipline, avtorName;
    {
        const auto definition = context.OpenDefinition();
        const auto setting = [&](std::string_view key) { return definition->ReadString(keys::Questions, key, ""); };
        settings.markScale = setting(keys::Otmetka);
        settings.passBy = setting(keys::ZachetOptions);
        settings.passPercent = setting(keys::Zachet);
        settings.passPoints = setting(keys::ZachetBalls);
        discipline = setting(keys::Discipline);
        avtorName = setting(keys::AvtorName);
    }

    const Grade grade =
        GradeAttempt(attempt.Totals().resultPercent, attempt.Totals().pointsTotal, settings, context.platform.DecimalSeparator());
    const std::string& mark = grade.mark;
    append("");
    append(std::string(W("ОЦЕНКА = ")) + mark);
    if (grade.passed) {
        const std::string verdict = *grade.passed ? PassedVerdict.str() : FailedVerdict.str();
        append("");
        append(grade.thresholdText);
        append(verdict);
        context.result.verdict = verdict;
        context.result.threshold = grade.thresholdText;
        context.result.passed = *grade.passed;
    }

    ShowResults(context, mark);
    // One reading of the clock gives the time and the date of completion.
    const LocalDateTime now = context.platform.Now();
    FillStatementRow(context, now, mark, discipline, avtorName);
    BuildStatement(context);
    AutoSave(context, AnswersFile(context, grade, now, expired));

    MediaCleanup(context);
}

void ResultsContext::CompleteAttempt(bool expired) { CompleteTest(*this, expired); }

}  // namespace quizora

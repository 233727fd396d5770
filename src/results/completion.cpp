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
#include "testing/asked_questions.h"
#include "testing/grading.h"
#include "testing/protocol_line.h"

namespace quizora {
namespace {

// The protocol lines start after the five header lines of the start press.
constexpr std::size_t HeaderLines = 5;

// `value` in decimal with at least `width` digits.
std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// Counts and sums over the protocol lines into the attempt's results,
// letting pending window messages run before each line. Anything that does
// not read as a number adds nothing.
void SumTheProtocol(ResultsContext& context) {
    Attempt& attempt = context.attempt;
    const std::vector<ReportLine>& report = attempt.protocol;
    long long percentSum = 0;
    long long pointsSum = 0;
    for (std::size_t i = HeaderLines; i < report.size(); ++i) {
        context.windows.Pump();
        if (i >= report.size()) break;
        if (const auto percent = ProtocolPercent(report[i].text)) percentSum += *percent;
        if (const auto points = ProtocolPoints(report[i].text)) pointsSum += *points;
    }
    attempt.pointsTotal = static_cast<int>(pointsSum);
    const long long questionCount = static_cast<long long>(attempt.questions.size());
    attempt.resultPercent = questionCount == 0 ? 0 : static_cast<int>(percentSum / questionCount);

    // Only protocol lines (those with a tag) count: a name or group holding
    // the verdict word earns nothing.
    int rightCount = 0;
    for (std::size_t i = 0; i < report.size(); ++i) {
        context.windows.Pump();
        if (i < report.size() && report[i].tag != 0 && ProtocolLineIsRight(report[i].text)) ++rightCount;
    }
    attempt.rightCount = rightCount;
    attempt.wrongCount = static_cast<int>(questionCount - rightCount);
}

// The summary under the protocol: counts, points, percentage and the sum of
// every theme.
void WriteSummary(Attempt& attempt) {
    const auto append = [&](std::string text) { attempt.protocol.push_back({0, std::move(text)}); };
    append("");
    append(std::string(W("Количество вопросов = ")) + std::to_string(attempt.questions.size()));
    append(std::string(W("Верные ответы = ")) + std::to_string(attempt.rightCount));
    append(std::string(W("Неверные ответы = ")) + std::to_string(attempt.wrongCount));
    append("");
    append(std::string(W("Количество баллов = ")) + std::to_string(attempt.pointsTotal));
    append(std::string(W("Баллы в процентах = ")) + std::to_string(attempt.resultPercent) + " %");
    if (attempt.themes.empty()) return;
    append("");
    append(W("Результаты тестирования по темам:"));
    for (std::size_t i = 0; i < attempt.themes.size(); ++i) {
        const std::string sum = i < attempt.themeSums.size() ? std::to_string(attempt.themeSums[i]) : std::string();
        append(attempt.themes[i] + " = " + sum);
    }
}

// Swaps the testing window for the results window, which shows the student,
// the mark and the percentage; both limits stop.
void ShowResults(ResultsContext& context, const std::string& mark) {
    Attempt& attempt = context.attempt;
    const Student& student = attempt.student;
    context.attempt.underway = false;
    context.result.protocolCursor = 0;
    context.result.studentLine = student.fullNameCaption + " = " + student.fullName;
    context.result.groupLine = student.groupCaption + " = " + student.group;
    context.result.markLine = std::string(W("Оценка за тест = ")) + mark;
    context.result.mark = mark;
    context.result.percentLine = std::string(W("Баллы в процентах = ")) + std::to_string(attempt.resultPercent) + " %";
    context.result.shown = true;
    attempt.overallLimitRunning = false;
    attempt.questionLimitRunning = false;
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
    row.push_back(attempt.student.fullName);
    row.push_back(attempt.student.group);
    row.push_back(std::to_string(attempt.rightCount));
    row.push_back(std::to_string(attempt.wrongCount));
    row.push_back(std::to_string(attempt.pointsTotal));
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
    if (attempt.completed) return;
    // Set at once, so an expiry arriving while the lists are walked finds
    // the attempt complete, and a failure part-way cannot grade it twice.
    attempt.completed = true;
    // A Next press holds the attempt busy already; a timer expiry does not.
    BusyScope busy(attempt);
    // The question on screen counts its time until now, answered or not.
    EndQuestionVisit(attempt, context.platform.MonotonicMilliseconds());

    const auto append = [&](std::string text) { attempt.protocol.push_back({0, std::move(text)}); };

    if (expired) {
        RewindPlayingMedia(context);
        append(W("Время отведенное на тестирование истекло!"));
    }

    SumTheProtocol(context);
    WriteSummary(attempt);
    attempt.overallLimitRunning = false;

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
        GradeAttempt(attempt.resultPercent, attempt.pointsTotal, settings, context.platform.DecimalSeparator());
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

/*
 * Flattens a finished attempt into an AttemptRecord. Answered converts each asked question,
 * PointsReader supplies the maximum for questions without an outcome, and AnswersRecord adds the
 * student, the times, the totals and the grade. The attempt's totals must be counted and the grade
 * made beforehand, since both are copied as they stand.
 */
#include "results/attempt_answers.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/numbers.h"
#include "package/question_reader.h"
#include "results/results_context.h"
#include "testing/grading.h"

namespace quizora {
namespace {

// "Ball" of the questions that have no outcome to tell it, read once from
// the test; a value that is no number counts as none.
class PointsReader {
public:
    explicit PointsReader(ResultsContext& context) : context_(context) {}
    long long Of(const std::string& section) {
        // Opened on first need and kept for later questions, so an attempt in which every drawn
        // question has an outcome never opens the test here.
        if (!definition_) definition_ = context_.OpenDefinition();
        return TryParseNumber(ReadQuestionKeys(*definition_, section).points.value_or("")).value_or(0);
    }

private:
    ResultsContext& context_;
    std::unique_ptr<ScrambledDefinition> definition_;
};

AnsweredQuestion Answered(const AskedQuestion& asked, PointsReader& points) {
    AnsweredQuestion question;
    question.section = cp1251::ToUtf8(asked.section);
    // Milliseconds become fractional seconds: 1500 gives 1.5.
    question.seconds = static_cast<double>(asked.milliseconds) / 1000.0;
    // Without an outcome only the mode, the time and the maximum are known; the other fields keep
    // the record's initial values.
    if (!asked.outcome) {
        question.mode = asked.mode;
        question.answered = false;
        question.maxPoints = static_cast<double>(points.Of(asked.section));
        return question;
    }
    const QuestionOutcome& outcome = *asked.outcome;
    question.mode = outcome.mode;
    question.theme = cp1251::ToUtf8(outcome.theme);
    question.ticked = outcome.ticked;
    question.typed = cp1251::ToUtf8(outcome.typed);
    for (const std::string& entry : outcome.order) question.order.push_back(cp1251::ToUtf8(entry));
    question.points = static_cast<double>(outcome.points);
    question.maxPoints = static_cast<double>(outcome.maxPoints);
    question.percent = outcome.percent;
    return question;
}

}  // namespace

std::string IsoLocalTime(const LocalDateTime& time) {
    // The sign is printed separately, so hours and minutes are taken from the absolute value: -210
    // gives "-03:30", whereas dividing -210 itself would put a minus in both parts.
    const int offset = std::abs(time.utcOffsetMinutes);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year, time.month, time.day,
                  time.hour, time.minute, time.second, time.utcOffsetMinutes < 0 ? '-' : '+', offset / 60,
                  offset % 60);
    return text;
}

AttemptRecord AnswersRecord(ResultsContext& context, const Grade& grade, const LocalDateTime& finished, bool expired) {
    const Attempt& attempt = context.attempt;
    const StudentDetails& student = attempt.Student();
    AttemptRecord record;
    record.test = cp1251::ToUtf8(context.testName);
    // The order matters: AnswersHead in attempt_files.cpp takes the first field as the full name
    // when it names an abandoned attempt file.
    record.fields = {{cp1251::ToUtf8(student.fullNameCaption), cp1251::ToUtf8(student.fullName)},
                     {cp1251::ToUtf8(student.groupCaption), cp1251::ToUtf8(student.group)}};
    record.started = IsoLocalTime(attempt.Started());
    record.finished = IsoLocalTime(finished);
    record.expired = expired;
    // One reader serves both loops, so the test is opened at most once. With five questions drawn
    // and three asked, the first three maxima come from the record and the last two from the
    // reader.
    PointsReader points(context);
    for (const AskedQuestion& asked : attempt.Asked()) record.questions.push_back(Answered(asked, points));
    // The most the attempt could give: every question it drew, asked or not.
    for (std::size_t i = 0; i < attempt.Questions().size(); ++i)
        record.maxPoints += i < record.questions.size() ? record.questions[i].maxPoints
                                                        : static_cast<double>(points.Of(attempt.Questions()[i]));
    // Points and percentage are the totals the protocol summary prints, not a new sum over the
    // questions above.
    record.points = attempt.Totals().pointsTotal;
    record.percent = attempt.Totals().resultPercent;
    record.mark = cp1251::ToUtf8(grade.mark);
    // This may hold no value: a grade can come without a pass or fail verdict.
    record.passed = grade.passed;
    return record;
}

}  // namespace quizora

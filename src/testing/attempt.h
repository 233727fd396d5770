#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/question_reader.h"
#include "platform/platform.h"
#include "testing/font_settings.h"
#include "testing/shown_question.h"

namespace quizora {

// One line of the protocol with its tag: the question number for a
// protocol line, 0 for the header and everything else.
struct ReportLine {
    int tag = 0;
    std::string text;
};

// Who takes the test, as the personal-data window asked: the two captions
// (the test may rename them) and what the student typed under them.
struct StudentDetails {
    std::string fullNameCaption = W("Ф.И.О");  // caption of the full name
    std::string groupCaption = W("Группа");  // caption of the group
    std::string fullName;
    std::string group;
};

// What the answer last given to a question earned, as numbers: scoring
// writes it together with the question's protocol line, and answering
// again after Back replaces it.
struct QuestionOutcome {
    AnswerMode mode = AnswerMode::Choice;
    std::string theme;  // empty when the test does not ask by themes
    std::vector<int> ticked;  // choice: the ticked variants' numbers as the definition numbers them
    std::string typed;  // typed: the answer as the student typed it (judged upper-cased)
    std::vector<std::string> order;  // ordering: the variants' texts in the student's order
    bool right = false;  // the protocol line says "верно": the answer earned any percent
    long long points = 0;  // what the protocol line gives
    long long maxPoints = 0;  // the question's "Ball"
    int percent = 0;
};

// A question the student has seen, by its index in questions.
struct AskedQuestion {
    std::string section;
    AnswerMode mode = AnswerMode::Choice;  // as it was shown
    std::int64_t milliseconds = 0;  // on screen, all visits together (monotonic clock)
    std::optional<QuestionOutcome> outcome;  // none while it has no protocol line
};

// Totals of an attempt, counted at completion from each question's outcome.
struct AttemptTotals {
    int rightCount = 0;  // answers that earned any percent
    int wrongCount = 0;  // questions less right answers: those never answered count as wrong
    int pointsTotal = 0;
    int resultPercent = 0;  // the percents' sum over every question asked for, whole-number division
};

// The attempt: who takes it, the questions, the protocol, the theme sums,
// the time left and the results. The rules change it through its methods;
// the windows show what it holds. Texts are Windows-1251; numbers in lists
// are decimal text.
class Attempt {
public:
    // Who takes the test.
    const StudentDetails& Student() const { return student_; }
    // The test's own captions of the two entries; an empty one keeps the caption it had.
    void SetCaptions(const std::string& fullNameCaption, const std::string& groupCaption);
    // What the student typed under them.
    void EnterFullName(std::string text) { student_.fullName = std::move(text); }
    void EnterGroup(std::string text) { student_.group = std::move(text); }

    // What the testing window shows, from the start press to completion,
    // and the answer the student gives there.
    bool underway = false;  // the testing window is on screen
    std::string title = "Quizora";  // the testing window's title
    FontSettings font;
    bool backAllowed = false;  // [Questions] "Nazad"
    ShownQuestion question;
    GivenAnswer answer;
    TimeDisplay time;

    // What the student does in the testing window. Out-of-range indexes do nothing.
    void TickVariant(std::size_t index, bool ticked) {
        if (index < answer.ticked.size()) answer.ticked[index] = ticked;
    }
    void TypeAnswer(std::string text) { answer.typed = std::move(text); }
    void SelectVariant(int index) { question.variantCursor = index; }
    void SelectOrderEntry(int index) { question.orderCursor = index; }

    // The protocol: the header, one line per answered question (its number
    // as tag), then the summary.
    const std::vector<ReportLine>& Protocol() const { return protocol_; }
    // Appends a line that belongs to no question: the header, a notice, the summary.
    void AddProtocolText(std::string text) { protocol_.push_back({0, std::move(text)}); }

    // The themes, in order of first appearance, and the sum of each.
    const std::vector<std::string>& Themes() const { return themes_; }
    const std::vector<long long>& ThemeSums() const { return themeSums_; }
    // The test asks by these themes; each sum starts at 0.
    void SetThemes(std::vector<std::string> themes);

    // Every question shown so far, by its index in questions (the furthest
    // question shown is the last), with the time spent on it and the
    // outcome of the answer last given. Completion counts from here, never
    // from protocol text.
    const std::vector<AskedQuestion>& Asked() const { return asked_; }
    // The current question is on screen from `now` (monotonic milliseconds):
    // it joins the asked questions when it is new, and its time counts
    // until EndQuestionVisit.
    void BeginQuestionVisit(std::int64_t now);
    // The question on screen is left at `now`: the time since it was shown
    // is added to it, and its answer mode noted. Does nothing when no visit runs.
    void EndQuestionVisit(std::int64_t now);

    // Scoring the current question, in the order a mode's scoring takes
    // these steps (attempt.cpp).
    const std::string& CurrentSection() const { return questions_.at(static_cast<std::size_t>(current_)); }
    // When the test asks by themes, the theme in effect for the question
    // with these keys of its own becomes the current theme.
    void TakeTheme(const QuestionKeys& own);
    // The question's points go to its theme's sum, replacing what an earlier
    // answer to the same question put there. A sum that has left the range
    // of a whole number throws ConversionError: the question is then not scored.
    void AwardThemePoints(long long points);
    // An outcome in the current question's mode and theme with these numbers.
    QuestionOutcome OutcomeOf(long long points, long long maxPoints, int percent) const;
    // Records the outcome of the answer just given and writes (or replaces)
    // the question's protocol line.
    void RecordAnswer(QuestionOutcome outcome, bool right, std::string_view percent, std::string_view points);

    // The totals, once CountTotals has run.
    const AttemptTotals& Totals() const { return totals_; }
    // Counts the totals over the outcomes; `beforeEach` runs before each
    // asked question is counted (completion lets window messages run there).
    template <typename BeforeEach>
    void CountTotals(BeforeEach&& beforeEach);

    LocalDateTime started;  // the start press, on the wall clock

    // The questions: section names in asking order, and the one on screen.
    const std::vector<std::string>& Questions() const { return questions_; }
    void SetQuestions(std::vector<std::string> sections) { questions_ = std::move(sections); }
    int Current() const { return current_; }
    void GoToQuestion(int index) { current_ = index; }
    // The answer mode of the question on screen.
    AnswerMode Mode() const { return carried_.mode; }

    // Showing a question takes the keys in effect for it: its own, or what
    // the question last read leaves to one without (see CarriedKeys). After
    // a question is shown, its mode, typed answer and text are carried;
    // after one is scored, its theme and order.
    AnswerMode TakeMode(const QuestionKeys& own) { return carried_.TakeMode(own); }
    std::string TakeText(const QuestionKeys& own, bool version3) { return carried_.TakeText(own, version3); }
    // Only the Next press carries the medium: a question shown otherwise
    // without "Media" of its own has none.
    const std::string& TakeMedia(const QuestionKeys& own, bool byNextPress);
    // The typed answer in effect becomes the one a typed answer is judged against.
    void TakeTypedAnswer(const QuestionKeys& own);
    const std::string& TakeOrder(const QuestionKeys& own) { return carried_.TakeOrder(own); }

    // What the current question is judged by: its right variants' numbers
    // (choice), and the typed answer in effect, upper-cased as it is judged.
    const std::vector<std::string>& RightVariants() const { return rightVariants_; }
    void SetRightVariants(std::vector<std::string> numbers) { rightVariants_ = std::move(numbers); }
    const std::string& ExpectedTyped() const { return expectedTyped_; }
    // The order the student gave, as "Str" writes one: each entry and "#".
    const std::string& GivenOrder() const { return givenOrder_; }
    // Writes the ordering list's entries as GivenOrder.
    const std::string& TakeGivenOrder();

    // The time limits: the overall one runs from the start press to
    // completion, a question's own while the question is on screen. Each
    // runs out at a deadline fixed on the monotonic clock when it starts,
    // so ticks that never came (a busy or stopped program) add no time.
    // `now` is the monotonic clock in milliseconds.
    void StartOverallLimit(int seconds, std::int64_t now);
    void StopOverallLimit() { overallLimitRunning_ = false; }
    // Shows the question's limit in the time display and counts it afresh,
    // even when the limit of the question before still ran.
    void StartQuestionLimit(int seconds, std::int64_t now);
    void StopQuestionLimit() { questionLimitRunning_ = false; }
    // A tick of the limit's timer, a second after the one before: the time
    // display shows the seconds left (by the count, or by the clock where it
    // says less), and a second is counted. True when the limit has run out.
    bool CountOverallSecond(std::int64_t now) { return CountSecond(secondsLeft_, overallDeadline_, now); }
    bool CountQuestionSecond(std::int64_t now) { return CountSecond(questionSecondsLeft_, questionDeadline_, now); }

    int SecondsLeft() const { return secondsLeft_; }
    int QuestionSecondsLeft() const { return questionSecondsLeft_; }
    // Whether the limits count (the testing window runs a timer for each that does).
    bool OverallLimitRunning() const { return overallLimitRunning_; }
    bool QuestionLimitRunning() const { return questionLimitRunning_; }
    // Counts every start of a question's limit, so the window restarts its
    // timer for a new question's limit even while the one before still ran.
    int QuestionLimitStarts() const { return questionLimitStarts_; }
    // A question shown so far had a limit of its own: a question shown after
    // it without one hides the time display.
    bool QuestionTimed() const { return questionTimed_; }

    std::string requiredExitPassword;  // [Questions] "Parol"
    std::string questionCountSetting;  // [Questions] "Kolvo"
    std::string definitionVersion;  // [Version] "Version"

    // The re-entrancy rule of the testing window, in three states:
    //   idle       a press, tick or expiry may act;
    //   busy       a press or the completion is being handled; a press, tick
    //              or expiry that arrives meanwhile (while pending window
    //              messages run) does nothing. Held by a BusyScope;
    //   completed  the attempt has ended and nothing acts again.
    bool Idle() const { return !busy_ && !completed_; }
    bool Busy() const { return busy_; }
    bool Completed() const { return completed_; }
    // Ends the attempt for good; false when it had ended already. Completion
    // calls it first, so it runs once even when it fails part-way.
    bool MarkCompleted() { return !std::exchange(completed_, true); }

private:
    friend class BusyScope;

    // The entry of the question on screen; the questions before it were all
    // shown already, since the student reaches a question only through them.
    AskedQuestion& OnScreen();
    bool CountSecond(int& secondsLeft, std::int64_t deadline, std::int64_t now);

    StudentDetails student_;
    std::vector<ReportLine> protocol_;
    std::vector<std::string> themes_;
    std::vector<long long> themeSums_;  // one per theme
    int themeIndex_ = 0;  // the current theme
    // What each answered question added to a theme sum, by its index in
    // questions: answering again after Back takes the earlier award back.
    struct ThemeAward {
        int themeIndex = 0;
        long long points = 0;
    };
    std::map<int, ThemeAward> themeAwards_;
    std::vector<AskedQuestion> asked_;
    std::int64_t visitStarted_ = 0;  // when the question on screen was shown (monotonic clock)
    bool visitRunning_ = false;
    AttemptTotals totals_;
    std::vector<std::string> questions_;
    int current_ = 0;
    CarriedKeys carried_;
    std::vector<std::string> rightVariants_;
    std::string expectedTyped_;
    std::string givenOrder_;
    int secondsLeft_ = 0;  // of the overall limit
    int questionSecondsLeft_ = 0;  // of the current question's limit
    std::int64_t overallDeadline_ = 0;
    std::int64_t questionDeadline_ = 0;
    bool overallLimitRunning_ = false;
    bool questionLimitRunning_ = false;
    int questionLimitStarts_ = 0;
    bool questionTimed_ = false;
    bool busy_ = false;
    bool completed_ = false;
};

template <typename BeforeEach>
void Attempt::CountTotals(BeforeEach&& beforeEach) {
    long long percentSum = 0;
    long long pointsSum = 0;
    int rightCount = 0;
    for (std::size_t i = 0; i < asked_.size(); ++i) {
        beforeEach();
        if (i >= asked_.size() || !asked_[i].outcome) continue;
        const QuestionOutcome& outcome = *asked_[i].outcome;
        percentSum += outcome.percent;
        pointsSum += outcome.points;
        if (outcome.right) ++rightCount;
    }
    const auto questionCount = static_cast<long long>(questions_.size());
    totals_.pointsTotal = static_cast<int>(pointsSum);
    totals_.resultPercent = questionCount == 0 ? 0 : static_cast<int>(percentSum / questionCount);
    totals_.rightCount = rightCount;
    totals_.wrongCount = static_cast<int>(questionCount - rightCount);
}

// Holds the attempt busy for as long as it lives, then gives back the state
// it found: a completion that a Next press runs stays busy until the press
// ends; one that a timer runs frees the attempt when it ends.
class BusyScope {
public:
    explicit BusyScope(Attempt& attempt) : attempt_(attempt), wasBusy_(attempt.busy_) { attempt_.busy_ = true; }
    ~BusyScope() { attempt_.busy_ = wasBusy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Attempt& attempt_;
    bool wasBusy_;
};

}  // namespace quizora

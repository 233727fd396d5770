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
    void EnterFullName(std::string text) { Changed(); student_.fullName = std::move(text); }
    void EnterGroup(std::string text) { Changed(); student_.group = std::move(text); }

    // What the testing window shows, from the start press to completion.
    bool Underway() const { return underway_; }  // the testing window is on screen
    const std::string& Title() const { return title_; }
    const FontSettings& Font() const { return font_; }
    bool BackAllowed() const { return backAllowed_; }  // [Questions] "Nazad"
    const ShownQuestion& Shown() const { return shown_; }
    const TimeDisplay& Time() const { return time_; }
    // The answer the student is giving to the question shown.
    const GivenAnswer& Answer() const { return answer_; }

    // The testing window comes up with this title, or goes for good.
    void BeginTesting(std::string title);
    void EndTesting() { Changed(); underway_ = false; }
    void SetFont(const FontSettings& font) { Changed(); font_ = font; }
    void AllowBack() { Changed(); backAllowed_ = true; }

    // Showing a question, step by step as the rules take them: the number
    // of the current question with no text, variants or ticks yet; its
    // text; how many questions there are; then what its answer mode shows.
    void BeginShowingQuestion();
    void SetQuestionText(std::vector<std::string> lines) { Changed(); shown_.text = std::move(lines); }
    void ShowQuestionCount() { Changed(); shown_.count = std::to_string(questions_.size()); }
    void SetAnswerArea(AnswerArea area) { Changed(); shown_.area = area; }
    // The check list's variants, none ticked.
    void SetVariants(std::vector<std::string> variants);
    // The ordering list's entries, none selected.
    void SetOrderEntries(std::vector<std::string> entries);
    void ClearTypedAnswer() { Changed(); answer_.typed.clear(); }
    // The check list starts on its first variant, when it has one.
    void SelectFirstVariant() {
        Changed();
        if (!shown_.variants.empty()) shown_.variantCursor = 0;
    }
    // The answer control that takes the keyboard focus once the question is
    // on screen; the window takes the request when it honours it.
    void RequestFocus(AnswerFocus focus) { Changed(); shown_.focusRequest = focus; }
    AnswerFocus TakeFocusRequest() { Changed(); return std::exchange(shown_.focusRequest, AnswerFocus::None); }
    // A question without a limit of its own after one with a limit.
    void HideTimeDisplay();

    // What the student does in the testing window. Out-of-range indexes do nothing.
    void TickVariant(std::size_t index, bool ticked) {
        Changed();
        if (index < answer_.ticked.size()) answer_.ticked[index] = ticked;
    }
    void TypeAnswer(std::string text) { Changed(); answer_.typed = std::move(text); }
    void SelectVariant(int index) { Changed(); shown_.variantCursor = index; }
    void SelectOrderEntry(int index) { Changed(); shown_.orderCursor = index; }
    // Moves the ordering list's entry at `from` to `to`, which becomes the
    // selected entry; both must be entries of the list.
    void MoveOrderEntry(int from, int to);

    // The protocol: the header, one line per answered question (its number
    // as tag), then the summary.
    const std::vector<ReportLine>& Protocol() const { return protocol_; }
    // Appends a line that belongs to no question: the header, a notice, the summary.
    void AddProtocolText(std::string text) { Changed(); protocol_.push_back({0, std::move(text)}); }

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

    // The questions: section names in asking order, and the one on screen.
    const std::vector<std::string>& Questions() const { return questions_; }
    void SetQuestions(std::vector<std::string> sections) { Changed(); questions_ = std::move(sections); }
    int Current() const { return current_; }
    void GoToQuestion(int index) { Changed(); current_ = index; }
    // The answer mode of the question on screen.
    AnswerMode Mode() const { return carried_.mode; }

    // Showing a question takes the keys in effect for it: its own, or what
    // the question last read leaves to one without (see CarriedKeys). After
    // a question is shown, its mode, typed answer and text are carried;
    // after one is scored, its theme and order.
    AnswerMode TakeMode(const QuestionKeys& own) { Changed(); return carried_.TakeMode(own); }
    std::string TakeText(const QuestionKeys& own, bool version3) { Changed(); return carried_.TakeText(own, version3); }
    // Only the Next press carries the medium: a question shown otherwise
    // without "Media" of its own has none.
    const std::string& TakeMedia(const QuestionKeys& own, bool byNextPress);
    // The typed answer in effect becomes the one a typed answer is judged against.
    void TakeTypedAnswer(const QuestionKeys& own);
    const std::string& TakeOrder(const QuestionKeys& own) { Changed(); return carried_.TakeOrder(own); }

    // What the current question is judged by: its right variants' numbers
    // (choice), and the typed answer in effect, upper-cased as it is judged.
    const std::vector<std::string>& RightVariants() const { return rightVariants_; }
    void SetRightVariants(std::vector<std::string> numbers) { Changed(); rightVariants_ = std::move(numbers); }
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
    void StopOverallLimit() { Changed(); overall_.running = false; }
    // Shows the question's limit in the time display and counts it afresh,
    // even when the limit of the question before still ran.
    void StartQuestionLimit(int seconds, std::int64_t now);
    void StopQuestionLimit() { Changed(); question_.running = false; }
    // A tick of the limit's timer, a second after the one before: the time
    // display shows the seconds left (by the count, or by the clock where it
    // says less), and a second is counted. True when the limit has run out.
    bool CountOverallSecond(std::int64_t now) { return CountSecond(overall_, now); }
    bool CountQuestionSecond(std::int64_t now) { return CountSecond(question_, now); }

    int SecondsLeft() const { return overall_.secondsLeft; }
    int QuestionSecondsLeft() const { return question_.secondsLeft; }
    // Whether the limits count (the testing window runs a timer for each that does).
    bool OverallLimitRunning() const { return overall_.running; }
    bool QuestionLimitRunning() const { return question_.running; }
    // Counts every start of a question's limit, so the window restarts its
    // timer for a new question's limit even while the one before still ran.
    int QuestionLimitStarts() const { return questionLimitStarts_; }
    // A question shown so far had a limit of its own: a question shown after
    // it without one hides the time display.
    bool QuestionTimed() const { return questionTimed_; }

    // What the definition asks of the attempt, read at the start press.
    const std::string& ExitPassword() const { return exitPassword_; }  // [Questions] "Parol"
    void SetExitPassword(std::string password) { Changed(); exitPassword_ = std::move(password); }
    const std::string& QuestionCountSetting() const { return questionCountSetting_; }  // [Questions] "Kolvo"
    void SetQuestionCountSetting(std::string count) { Changed(); questionCountSetting_ = std::move(count); }
    const std::string& DefinitionVersion() const { return definitionVersion_; }  // [Version] "Version"
    void SetDefinitionVersion(std::string version) { Changed(); definitionVersion_ = std::move(version); }

    // The start press, on the wall clock.
    const LocalDateTime& Started() const { return started_; }
    void SetStarted(const LocalDateTime& moment) { Changed(); started_ = moment; }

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
    bool MarkCompleted() { Changed(); return !std::exchange(completed_, true); }

    // Takes a new value with every change, so a window can tell whether the
    // attempt changed since it last showed it.
    std::uint64_t Revision() const { return revision_; }

private:
    friend class BusyScope;

    // Revisions are drawn from one count, so an attempt replaced by another
    // never shows the revision of the one before.
    void Changed() {
        static std::uint64_t last = 0;
        revision_ = ++last;
    }

    // The entry of the question on screen; the questions before it were all
    // shown already, since the student reaches a question only through them.
    AskedQuestion& OnScreen();
    // A limit: the seconds the display counts down, and the moment it runs
    // out on the monotonic clock.
    struct Countdown {
        int secondsLeft = 0;
        std::int64_t deadline = 0;
        bool running = false;
    };
    void StartCountdown(Countdown& limit, int seconds, std::int64_t now, std::string_view caption);
    bool CountSecond(Countdown& limit, std::int64_t now);

    StudentDetails student_;
    bool underway_ = false;
    std::string title_ = "Quizora";
    FontSettings font_;
    bool backAllowed_ = false;
    ShownQuestion shown_;
    TimeDisplay time_;
    GivenAnswer answer_;
    std::string exitPassword_;
    std::string questionCountSetting_;
    std::string definitionVersion_;
    LocalDateTime started_;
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
    Countdown overall_;
    Countdown question_;  // the current question's limit
    int questionLimitStarts_ = 0;
    bool questionTimed_ = false;
    bool busy_ = false;
    bool completed_ = false;
    std::uint64_t revision_ = 0;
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
    Changed();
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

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
struct Student {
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

// The attempt: who takes it, the questions, the protocol, the theme sums,
// the time left and the results. The rules read and write it; the windows
// show what it holds. Texts are Windows-1251; numbers in lists are decimal
// text.
struct Attempt {
    Student student;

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

    // Scoring the current question, in the order a mode's scoring takes
    // these steps (attempt.cpp).
    const std::string& CurrentSection() const { return questions.at(static_cast<std::size_t>(current)); }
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

    std::vector<ReportLine> protocol;  // the protocol: header, one line per answered question, summary
    LocalDateTime started;  // the start press, on the wall clock

    std::vector<std::string> questions;  // question section names, in asking order
    std::vector<std::string> themeDraw;  // the per-theme draw being built
    std::vector<std::string> themes;  // theme names in order of first appearance
    std::vector<long long> themeSums;  // theme sums, one per themes entry
    std::vector<std::string> rightVariants;  // correct variant numbers of the current question

    // What each answered question added to a theme sum, by its index in
    // questions: answering again after Back takes the earlier award back.
    struct ThemeAward {
        int themeIndex = 0;
        long long points = 0;
    };
    std::map<int, ThemeAward> themeAwards;

    // Every question shown so far, by its index in questions (the furthest
    // question shown is the last), with the time spent on it and the
    // outcome of the answer last given. Completion takes the per-question
    // numbers from here, never from protocol text.
    std::vector<AskedQuestion> asked;
    std::int64_t visitStarted = 0;  // when the question on screen was shown (monotonic clock)
    bool visitRunning = false;

    int current = 0;
    // What the question last read leaves to a question without a key of its
    // own: after a question is shown, its mode, typed answer and text; after
    // one is scored, its theme and order.
    CarriedKeys carried;
    int themeIndex = 0;
    std::string expectedTyped;  // the typed answer in effect, upper-cased as it is judged
    std::string givenOrder;
    int rightTicked = 0, wrongTicked = 0, answerPercent = 0, answerPoints = 0;
    int rightCount = 0, wrongCount = 0, pointsTotal = 0, resultPercent = 0;
    int secondsLeft = 0;  // of the overall time limit
    int questionSecondsLeft = 0;  // of the current question's limit
    // When the overall limit and the current question's limit run out, on
    // the platform's monotonic clock (milliseconds): fixed when they start,
    // so ticks that never came (a busy or stopped program) add no time.
    std::int64_t overallDeadline = 0;
    std::int64_t questionDeadline = 0;
    bool questionTimed = false;
    // Whether the overall limit and the current question's limit count
    // (the testing window runs a timer for each that counts). Every start of a question's limit counts in
    // questionLimitStarts, so the window restarts its timer for a new
    // question's limit even while the one before still ran.
    bool overallLimitRunning = false;
    bool questionLimitRunning = false;
    int questionLimitStarts = 0;

    std::string requiredExitPassword;  // [Questions] "Parol"
    std::string questionCountSetting;  // [Questions] "Kolvo"
    std::string definitionVersion;  // [Version] "Version"

    // The re-entrancy rule of the testing window, in three states:
    //   idle       (neither flag): a press, tick or expiry may act;
    //   busy       a press or the completion is being handled; a press, tick
    //              or expiry that arrives meanwhile (while pending window
    //              messages run) does nothing. Held by a BusyScope;
    //   completed  the attempt has ended and nothing acts again. Completion
    //              sets it first, so it runs once even when it fails part-way.
    bool busy = false;
    bool completed = false;
};

// True when a press or tick of the testing window may act.
inline bool TestingWindowIdle(const Attempt& attempt) { return !attempt.busy && !attempt.completed; }

// Holds the attempt busy for as long as it lives, then gives back the state
// it found: a completion that a Next press runs stays busy until the press
// ends; one that a timer runs frees the attempt when it ends.
class BusyScope {
public:
    explicit BusyScope(Attempt& attempt) : attempt_(attempt), wasBusy_(attempt.busy) { attempt_.busy = true; }
    ~BusyScope() { attempt_.busy = wasBusy_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Attempt& attempt_;
    bool wasBusy_;
};

}  // namespace quizora

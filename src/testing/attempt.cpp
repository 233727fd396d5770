/*
 * Changes what an attempt holds as a student moves through a test, and each change draws a new
 * revision that tells a window to redraw. Showing a question first empties the display, after
 * which its answer mode fills in variants or order entries. Scoring takes the theme in effect,
 * moves the points into that theme's sum and last records the outcome with its protocol line. The
 * current index ties these together: it finds the asked entry and the theme award, and one more
 * than it is the protocol number.
 */
#include "testing/attempt.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "package/cp1251.h"
#include "package/definition_rules.h"
#include "package/quizora_error.h"
#include "testing/protocol_line.h"
#include "testing/time_limit.h"

namespace quizora {

void Attempt::SetCaptions(const std::string& fullNameCaption, const std::string& groupCaption) {
    Changed();
    if (!fullNameCaption.empty()) student_.fullNameCaption = fullNameCaption;
    if (!groupCaption.empty()) student_.groupCaption = groupCaption;
}

void Attempt::BeginTesting(std::string title) {
    Changed();
    title_ = std::move(title);
    underway_ = true;
}

// The ticks go together with the variants, since a tick left from the question before would count
// for this one. A cursor of -1 means that nothing is selected. The typed answer and the order
// entries stay until the answer mode replaces them.
void Attempt::BeginShowingQuestion() {
    Changed();
    shown_.number = std::to_string(current_ + 1);
    shown_.text.clear();
    shown_.variants.clear();
    answer_.ticked.clear();
    shown_.variantCursor = -1;
}

// One tick per variant keeps both lists the same length, which TickVariant and scoring by index
// depend on.
void Attempt::SetVariants(std::vector<std::string> variants) {
    Changed();
    shown_.variants = std::move(variants);
    answer_.ticked.assign(shown_.variants.size(), false);
}

void Attempt::SetOrderEntries(std::vector<std::string> entries) {
    Changed();
    shown_.orderCursor = -1;
    answer_.order = std::move(entries);
}

void Attempt::HideTimeDisplay() {
    Changed();
    time_.visible = false;
    time_.text.clear();
}

// The target index counts in the list after the removal: moving 0 to 2 in A, B, C, D leaves B, C,
// D and then gives B, C, A, D. Neither index is checked here.
void Attempt::MoveOrderEntry(int from, int to) {
    Changed();
    std::vector<std::string>& order = answer_.order;
    std::string entry = std::move(order[static_cast<std::size_t>(from)]);
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, std::move(entry));
    shown_.orderCursor = to;
}

void Attempt::SetThemes(std::vector<std::string> themes) {
    Changed();
    themes_ = std::move(themes);
    themeSums_.assign(themes_.size(), 0);
}

// Fills any gap up to the current index, so index 2 with one entry stored adds entries 1 and 2.
// The reference holds only until the list grows again.
AskedQuestion& Attempt::OnScreen() {
    const auto index = static_cast<std::size_t>(current_);
    while (asked_.size() <= index) {
        AskedQuestion entry;
        const std::size_t next = asked_.size();
        if (next < questions_.size()) entry.section = questions_[next];
        asked_.push_back(std::move(entry));
    }
    return asked_[index];
}

void Attempt::BeginQuestionVisit(std::int64_t now) {
    Changed();
    OnScreen();
    visitStarted_ = now;
    visitRunning_ = true;
}

void Attempt::EndQuestionVisit(std::int64_t now) {
    Changed();
    if (!visitRunning_) return;
    visitRunning_ = false;
    AskedQuestion& visited = OnScreen();
    visited.mode = carried_.mode;
    // The clock only moves forward; a fake one in a test may stand still.
    if (now > visitStarted_) visited.milliseconds += now - visitStarted_;
}

namespace {

// The first tick comes a second after the start and shows the whole limit;
// the tick that shows zero ends it, a second later.
std::int64_t Deadline(int seconds, std::int64_t now) { return now + (static_cast<std::int64_t>(seconds) + 1) * 1000; }

}  // namespace

// A limit of 60 started at 1000 ms has its deadline at 62000: the tick at 2000 shows 60 and the
// one at 62000 shows 0.
void Attempt::StartCountdown(Countdown& limit, int seconds, std::int64_t now, std::string_view caption) {
    Changed();
    limit.secondsLeft = seconds;
    limit.deadline = Deadline(seconds, now);
    time_.visible = true;
    time_.caption = caption;
    limit.running = true;
}

void Attempt::StartOverallLimit(int seconds, std::int64_t now) {
    StartCountdown(overall_, seconds, now, W("Время до окончания =").view());
}

void Attempt::StartQuestionLimit(int seconds, std::int64_t now) {
    StartCountdown(question_, seconds, now, W("Время на вопрос     =").view());
    ++questionLimitStarts_;
    questionTimed_ = true;
}

// Counting ticks alone would give time to a student who stops the program,
// and to every tick a busy machine drops: the clock bounds what the count
// says. Rounded to the nearest second, so a tick a little late or early
// shows the second it stands for.
bool Attempt::CountSecond(Countdown& limit, std::int64_t now) {
    Changed();
    const std::int64_t remaining = limit.deadline - now;
    const std::int64_t byClock = remaining <= 0 ? 0 : (remaining + 500) / 1000;
    // The clock can only lower the count. With 59 left by count and 29600 ms to the deadline, the
    // display shows 30 and 29 remain.
    if (byClock < limit.secondsLeft) limit.secondsLeft = static_cast<int>(byClock);
    time_.text = FormatTimeLeft(limit.secondsLeft);
    --limit.secondsLeft;
    // The count falls below zero just after zero was displayed, so the student sees the last
    // second before the limit ends.
    return limit.secondsLeft < 0;
}

const std::string& Attempt::TakeMedia(const QuestionKeys& own, bool byNextPress) {
    Changed();
    if (!byNextPress) carried_.media.clear();
    return carried_.TakeMedia(own);
}

void Attempt::TakeTypedAnswer(const QuestionKeys& own) {
    Changed();
    expectedTyped_ = cp1251::UpperCase(carried_.TakeTypedAnswer(own));
}

// Entries 2, 1, 3 become "2#1#3#", and an empty list gives an empty text.
const std::string& Attempt::TakeGivenOrder() {
    Changed();
    givenOrder_.clear();
    for (const std::string& entry : answer_.order) {
        givenOrder_ += entry;
        givenOrder_ += '#';
    }
    return givenOrder_;
}

void Attempt::TakeTheme(const QuestionKeys& own) {
    Changed();
    if (themes_.empty()) return;
    FindThemeIndex(themes_, carried_.TakeTheme(own), themeIndex_);
}

void Attempt::AwardThemePoints(long long points) {
    Changed();
    if (themes_.empty()) return;
    const auto add = [&](int theme, long long value) {
        long long& sum = themeSums_.at(static_cast<std::size_t>(theme));
        // The range is tested on the sum as it stood before this addition.
        if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
            throw ConversionError("сумма баллов темы вне диапазона");
        sum += value;
    };
    // The earlier award is taken from the theme it went to, which need not be the current one. An
    // answer worth 5 replaced by one worth 2 lowers the sum by 5, then adds 2. Erasing the entry
    // before the second addition keeps a throw there from having the 5 subtracted twice later.
    if (const auto earlier = themeAwards_.find(current_); earlier != themeAwards_.end()) {
        add(earlier->second.themeIndex, -earlier->second.points);
        themeAwards_.erase(earlier);
    }
    add(themeIndex_, points);
    themeAwards_[current_] = {themeIndex_, points};
}

// The mode's own answer fields are left for the caller to fill, and the right flag for
// RecordAnswer.
QuestionOutcome Attempt::OutcomeOf(long long points, long long maxPoints, int percent) const {
    QuestionOutcome outcome;
    outcome.mode = carried_.mode;
    if (!themes_.empty()) outcome.theme = carried_.theme;
    outcome.points = points;
    outcome.maxPoints = maxPoints;
    outcome.percent = percent;
    return outcome;
}

void Attempt::RecordAnswer(QuestionOutcome outcome, bool right, std::string_view percent, std::string_view points) {
    Changed();
    outcome.right = right;
    OnScreen().outcome = std::move(outcome);
    const int number = current_ + 1;
    WriteProtocolLine(protocol_, number, ProtocolLine(number, right, percent, points));
}

}  // namespace quizora

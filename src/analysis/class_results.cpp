/*
 * Reduces attempt records to running tallies. Add checks the test name, then finds each question's
 * item through ItemOf, stores its score in the attempt and counts its answer in the item. Scores
 * and itemBySection_ both refer to an item by its index in items_, so that list may grow but not
 * be reordered.
 */
#include <algorithm>
#include <cmath>

#include "analysis/item_statistics.h"

// Taking attempt records into a class's results: the scores the
// correlations need per attempt, and the answers already counted per
// question, so that nothing of the records themselves is kept.
namespace quizora {
namespace {

// Variant numbers beyond this are no variant the player shows.
constexpr int MaxVariantNumber = 1000;

std::string JoinedOrder(const std::vector<std::string>& order) {
    std::string text;
    for (const auto& variant : order) text += (text.empty() ? "" : " → ") + variant;
    return text;
}

}  // namespace

ClassResults::ClassResults(std::string test) : test_(std::move(test)) {}

// The first question seen with a section fixes the item's theme and mode; later ones only look it
// up. The size before the push is the new item's index.
int ClassResults::ItemOf(const AnsweredQuestion& question) {
    const auto [found, inserted] = itemBySection_.try_emplace(question.section, static_cast<int>(items_.size()));
    if (inserted) {
        Item item;
        item.section = question.section;
        item.theme = question.theme;
        item.mode = question.mode;
        items_.push_back(std::move(item));
    }
    return found->second;
}

bool ClassResults::Add(const AttemptRecord& record) {
    // Results made without a name take that of the first record; a record of another test is
    // refused before anything is changed.
    if (test_.empty() && attempts_.empty()) test_ = record.test;
    if (record.test != test_) return false;
    Attempt attempt;
    attempt.points = record.points;
    attempt.maxPoints = record.maxPoints;
    attempt.percent = record.percent;
    attempt.mark = record.mark;
    attempt.scores.reserve(record.questions.size());
    for (const AnsweredQuestion& question : record.questions) {
        const int index = ItemOf(question);
        // A section asked twice in one attempt is none of the player's doing: its first answer counts.
        if (std::any_of(attempt.scores.begin(), attempt.scores.end(), [&](const Score& score) { return score.item == index; }))
            continue;
        // 1 of 2 points gives 0.5; a question worth no points falls back on its percent, so
        // nothing is divided by zero.
        const double fraction = question.maxPoints > 0 ? question.points / question.maxPoints : question.percent / 100;
        attempt.scores.push_back({index, fraction, question.points, question.maxPoints});
        Item& item = items_[index];
        // The score above stands even so; only the answer counts are passed over, as an answer of
        // another mode would not fit the item's tallies.
        if (!question.answered || question.mode != item.mode) continue;
        ++item.answered;
        const bool wrong = question.percent < 100;
        switch (item.mode) {
            case AnswerMode::Choice: {
                std::vector<int> ticked;
                for (int number : question.ticked)
                    if (number >= 1 && number <= MaxVariantNumber) ticked.push_back(number);
                // Sorted and without repeats, as the key of tickings must be: 3, 1, 3 becomes 1,
                // 3. The largest number ends up last, which sizes ticks below.
                std::sort(ticked.begin(), ticked.end());
                ticked.erase(std::unique(ticked.begin(), ticked.end()), ticked.end());
                if (!ticked.empty() && static_cast<int>(item.ticks.size()) < ticked.back()) item.ticks.resize(ticked.back());
                for (int number : ticked) ++item.ticks[number - 1];
                // ticked is moved away here, so this has to come after the counting.
                ++item.tickings[{std::move(ticked), static_cast<int>(std::lround(std::clamp(question.percent, -1.0, 1000.0)))}];
                break;
            }
            case AnswerMode::Typed:
                if (wrong) ++item.wrongAnswers[question.typed];
                break;
            case AnswerMode::Ordering:
                item.orderLength = std::max(item.orderLength, question.order.size());
                if (wrong) ++item.wrongAnswers[JoinedOrder(question.order)];
                break;
        }
    }
    attempts_.push_back(std::move(attempt));
    return true;
}

// A second key for the same section replaces the first; the section need not have been met in a
// record yet.
void ClassResults::SetChoiceKey(const std::string& section, ChoiceKey key) {
    givenKeys_[section] = std::move(key);
}

}  // namespace quizora

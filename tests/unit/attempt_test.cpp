/*
 * Pins how an Attempt's revision number moves: each listed change must alter it, reads through a
 * const reference must leave it alone, and an attempt assigned over another must still show a
 * number not seen before. The cases share one helper that builds an attempt part-way through a
 * test, so the changes meet a question with both variants and order entries.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "testing/attempt.h"

namespace quizora {
namespace {

// An attempt on its second question of three, answered by ticks.
Attempt OnAQuestion() {
    Attempt attempt;
    attempt.SetQuestions({"1", "2", "3"});
    // Positions count from 0, so 1 is the second question, and the "next" change below still has
    // position 2 to go to.
    attempt.GoToQuestion(1);
    attempt.BeginShowingQuestion();
    attempt.SetVariants({"a", "b"});
    attempt.SetOrderEntries({"x", "y"});
    return attempt;
}

TEST(Attempt, EveryChangeAnnouncesItselfAndReadingChangesNothing) {
    const std::vector<std::pair<const char*, std::function<void(Attempt&)>>> changes = {
        {"tick", [](Attempt& a) { a.TickVariant(0, true); }},
        {"type", [](Attempt& a) { a.TypeAnswer("x"); }},
        {"select", [](Attempt& a) { a.SelectVariant(1); }},
        {"move", [](Attempt& a) { a.MoveOrderEntry(0, 1); }},
        {"name", [](Attempt& a) { a.EnterFullName("n"); }},
        {"next", [](Attempt& a) { a.GoToQuestion(2); }},
        {"answer", [](Attempt& a) { a.RecordAnswer(a.OutcomeOf(1, 1, 100), true, "100", "1"); }},
        {"protocol", [](Attempt& a) { a.AddProtocolText("line"); }},
        {"limit", [](Attempt& a) { a.StartQuestionLimit(10, 0); }},
        {"second", [](Attempt& a) { a.CountOverallSecond(0); }},
        {"focus", [](Attempt& a) { a.RequestFocus(AnswerFocus::Typed); }},
        {"totals", [](Attempt& a) { a.CountTotals([] {}); }},
        {"end", [](Attempt& a) { a.EndTesting(); }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh attempt for each change keeps one change from hiding behind the effect of
        // another.
        Attempt attempt = OnAQuestion();
        const std::uint64_t before = attempt.Revision();
        const Attempt& shown = attempt;
        (void)shown.Shown();
        (void)shown.Answer();
        (void)shown.Protocol();
        (void)shown.CurrentSection();
        EXPECT_EQ(attempt.Revision(), before) << name;
        change(attempt);
        EXPECT_NE(attempt.Revision(), before) << name;
    }
}

TEST(Attempt, AnAttemptReplacedByAnotherNeverShowsARevisionSeenBefore) {
    std::set<std::uint64_t> seen;
    Attempt attempt;
    for (int round = 0; round < 3; ++round) {
        attempt = OnAQuestion();  // as the same number of changes on a fresh attempt
        // The insert reports false for a number already in the set. A count that restarted with
        // each new attempt would repeat itself in the second round.
        EXPECT_TRUE(seen.insert(attempt.Revision()).second) << round;
    }
}

}  // namespace
}  // namespace quizora

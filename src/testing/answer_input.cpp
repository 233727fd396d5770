/*
 * Turns Enter and the ordering arrows into calls on the attempt, moving an entry only after
 * HasSelection has accepted the cursor.
 */
#include "testing/answer_input.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "testing/attempt_context.h"
#include "testing/navigation.h"

namespace quizora {
namespace {

// Rejects a negative cursor and one past the end, which also covers an empty list.
bool HasSelection(const Attempt& attempt) {
    return attempt.Shown().orderCursor >= 0 && attempt.Shown().orderCursor < static_cast<int>(attempt.Answer().order.size());
}

}  // namespace

void AnswerKeyDown(AttemptContext& context, int keyCode) {
    if (keyCode == EnterKey) NextPress(context);
}

void MoveEntryUp(AttemptContext& context) {
    Attempt& attempt = context.attempt;
    if (!HasSelection(attempt)) return;
    const int last = static_cast<int>(attempt.Answer().order.size()) - 1;
    const int selected = attempt.Shown().orderCursor;
    // With four entries, 2 moves to 1 and 0 wraps to 3.
    attempt.MoveOrderEntry(selected, selected >= 1 ? selected - 1 : last);
}

void MoveEntryDown(AttemptContext& context) {
    Attempt& attempt = context.attempt;
    if (!HasSelection(attempt)) return;
    const int last = static_cast<int>(attempt.Answer().order.size()) - 1;
    const int selected = attempt.Shown().orderCursor;
    // With four entries, 1 moves to 2 and 3 wraps to 0.
    attempt.MoveOrderEntry(selected, selected < last ? selected + 1 : 0);
}

}  // namespace quizora

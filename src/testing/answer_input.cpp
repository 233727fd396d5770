#include "testing/answer_input.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "testing/attempt_context.h"
#include "testing/navigation.h"

namespace quizora {
namespace {

// Takes the selected entry out and inserts it at `target`; the selection follows it.
void MoveSelected(Attempt& attempt, int target) {
    std::vector<std::string>& order = attempt.answer.order;
    const auto from = static_cast<std::ptrdiff_t>(attempt.question.orderCursor);
    std::string entry = std::move(order[static_cast<std::size_t>(from)]);
    order.erase(order.begin() + from);
    order.insert(order.begin() + target, std::move(entry));
    attempt.question.orderCursor = target;
}

bool HasSelection(const Attempt& attempt) {
    return attempt.question.orderCursor >= 0 &&
           attempt.question.orderCursor < static_cast<int>(attempt.answer.order.size());
}

}  // namespace

void AnswerKeyDown(AttemptContext& context, int keyCode) {
    if (keyCode == EnterKey) NextPress(context);
}

void MoveEntryUp(AttemptContext& context) {
    Attempt& attempt = context.attempt;
    if (!HasSelection(attempt)) return;
    const int last = static_cast<int>(attempt.answer.order.size()) - 1;
    const int selected = attempt.question.orderCursor;
    MoveSelected(attempt, selected >= 1 ? selected - 1 : last);
}

void MoveEntryDown(AttemptContext& context) {
    Attempt& attempt = context.attempt;
    if (!HasSelection(attempt)) return;
    const int last = static_cast<int>(attempt.answer.order.size()) - 1;
    const int selected = attempt.question.orderCursor;
    MoveSelected(attempt, selected < last ? selected + 1 : 0);
}

}  // namespace quizora

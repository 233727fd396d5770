#include "testing/answer_input.h"

#include <cstddef>
#include <string>
#include <utility>

#include "testing/attempt_context.h"
#include "testing/navigation.h"

namespace quizora {
namespace {

// Takes the selected entry out and inserts it at `target`; the selection follows it.
void MoveSelected(TestingScreen& form3, int target) {
    const auto from = static_cast<std::ptrdiff_t>(form3.listSelection);
    std::string entry = std::move(form3.list[static_cast<std::size_t>(from)]);
    form3.list.erase(form3.list.begin() + from);
    form3.list.insert(form3.list.begin() + target, std::move(entry));
    form3.listSelection = target;
}

bool HasSelection(const TestingScreen& form3) {
    return form3.listSelection >= 0 && form3.listSelection < static_cast<int>(form3.list.size());
}

}  // namespace

void VariantyKeyDown(AttemptContext& program, int keyCode) {
    if (keyCode == EnterKey) NextPress(program);
}

void otvetKeyDown(AttemptContext& program, int keyCode) {
    if (keyCode == EnterKey) NextPress(program);
}

void upClick(AttemptContext& program) {
    TestingScreen& form3 = program.form3;
    if (!HasSelection(form3)) return;
    const int last = static_cast<int>(form3.list.size()) - 1;
    MoveSelected(form3, form3.listSelection >= 1 ? form3.listSelection - 1 : last);
}

void downClick(AttemptContext& program) {
    TestingScreen& form3 = program.form3;
    if (!HasSelection(form3)) return;
    const int last = static_cast<int>(form3.list.size()) - 1;
    MoveSelected(form3, form3.listSelection < last ? form3.listSelection + 1 : 0);
}

}  // namespace quizora

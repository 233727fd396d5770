#pragma once

namespace quizora {

class AttemptContext;

// The virtual-key code of Enter, whatever modifiers are held.
inline constexpr int EnterKey = 13;

// A key pressed in the check list or in the typed-answer field: Enter is a
// Next press; every other key keeps its ordinary meaning.
void AnswerKeyDown(AttemptContext& context, int keyCode);

// The arrows beside the ordering list: the selected entry moves one place
// up or down, wrapping round at either end, and stays selected. Nothing
// happens without a selected entry.
void MoveEntryUp(AttemptContext& context);
void MoveEntryDown(AttemptContext& context);

}  // namespace quizora

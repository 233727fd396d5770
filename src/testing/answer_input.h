#pragma once

namespace quizora {

class AttemptContext;

// The virtual-key code of Enter, whatever modifiers are held.
inline constexpr int EnterKey = 13;

// A key pressed in the check list `Varianty` or in the typed-answer field
// `otvet`: Enter is a Next press; every other key keeps its ordinary meaning.
void VariantyKeyDown(AttemptContext& program, int keyCode);
void otvetKeyDown(AttemptContext& program, int keyCode);

// The arrows beside the ordering list: the selected entry moves one place
// up or down, wrapping round at either end, and stays selected. Nothing
// happens without a selected entry.
void upClick(AttemptContext& program);
void downClick(AttemptContext& program);

}  // namespace quizora

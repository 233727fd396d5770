#pragma once

class wxTextCtrl;

namespace quizora {

// Makes a password field show every typed character as "*" rather than the
// toolkit's default dot.
void ShowPasswordAsAsterisks(wxTextCtrl* field);

}  // namespace quizora

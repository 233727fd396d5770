#pragma once

namespace quizora {

class AttemptContext;

// Every way out of the program (the exit buttons of the personal-data,
// testing and results windows): asks "Вы действительно хотите выйти из
// программы ?" and, on Yes, ends the program at once or, when the test sets
// an exit password, opens the exit-password window.
void ConfirmExit(AttemptContext& context);

}  // namespace quizora

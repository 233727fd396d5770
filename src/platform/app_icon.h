#pragma once

#include <wx/iconbndl.h>

namespace quizora {

// The project's icon in every size it is drawn in, for a program's own
// windows (`SetIcons`); on Windows it is read from the program's own
// resources (quizora_program_info in CMake). The player's windows keep the
// system's icon.
wxIconBundle AppIcons();

}  // namespace quizora

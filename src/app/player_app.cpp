#include "app/player_app.h"

#include <wx/stdpaths.h>

#include <cstdlib>

#include "package/rda_file.h"

namespace quizora {

bool PlayerApp::OnInit() {
    SetAppDisplayName("Quizora");
    TRDAFile package;
    try {
        package.LoadFromFile(wxStandardPaths::Get().GetExecutablePath().utf8_string());
    } catch (const std::exception&) {
    }
    if (package.Count() == 0) std::_Exit(0);
    return false;
}

}  // namespace quizora

#include "app/player_app.h"

#include <wx/uilocale.h>

#include "media/gdiplus_image.h"

namespace quizora {

bool PlayerApp::OnInit() {
    // The user's locale: GTK's stock buttons speak the user's language and the
    // regional separators follow the user's settings.
    wxUILocale::UseDefault();
    SetAppDisplayName("Quizora");
    StartPictureDecoding();
    program_ = std::make_unique<Program>(platform_, host_);
    windows_ = CreateProgramWindows(*program_, host_);
    return true;
}

int PlayerApp::OnExit() {
    ShutdownPictureDecoding();
    return wxApp::OnExit();
}

}  // namespace quizora

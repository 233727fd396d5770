#include "app/player_app.h"

#include <wx/utils.h>

#include "media/gdiplus_image.h"

namespace quizora {

bool PlayerApp::Initialize(int& argCount, wxChar** argValues) {
    WxPlatform::UseUserCharacterSet();
#if defined(__WXGTK__)
    // The player draws nothing with OpenGL, but GTK opens OpenGL to choose
    // its visuals when it is the first GTK program on an X server (the
    // choice is then kept on the server): about 100 ms and 55 MB more for
    // the first window. The setting is read while the toolkit starts and
    // taken back then, so programs started from the player keep OpenGL.
    if (!wxGetEnv("GDK_GL", nullptr)) {
        wxSetEnv("GDK_GL", "disable");
        const bool initialized = wxApp::Initialize(argCount, argValues);
        wxUnsetEnv("GDK_GL");
        return initialized;
    }
#endif
    return wxApp::Initialize(argCount, argValues);
}

bool PlayerApp::OnInit() {
    SetAppDisplayName("Quizora");
    StartPictureDecoding();
    program_ = std::make_unique<Program>(platform_, host_);
    windows_ = CreateProgramWindows(*program_, host_);
    CallAfter([this] { platform_.UseUserLocale(); });
    return true;
}

int PlayerApp::OnExit() {
    ShutdownPictureDecoding();
    return wxApp::OnExit();
}

}  // namespace quizora

// quizora-studio: the teacher's editor of tests.
#include <wx/app.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>

#include <cstring>
#include <iostream>

#include "app/app_icon.h"
#include "cli.h"
#include "player_location.h"
#include "quizora_version.h"
#include "studio_dialogs.h"
#include "studio_frame.h"

namespace quizora::studio {
namespace {

std::filesystem::path ProgramDir() {
    return pack::ArgPath(wxStandardPaths::Get().GetExecutablePath().utf8_string()).parent_path();
}

// The player of `system` where quizora-pack finds it (beside the editor, or
// the Windows player of a Linux installation); in the build tree, the one
// just built.
std::filesystem::path FindPlayer(pack::TargetSystem system) {
    std::error_code error;
    const auto installed = pack::InstalledPlayer(system, ProgramDir());
    if (!installed.empty() && std::filesystem::is_regular_file(installed, error)) return installed;
#ifdef QUIZORA_BUILD_PLAYER_PATH
    if (system == pack::ThisSystem() && std::filesystem::is_regular_file(QUIZORA_BUILD_PLAYER_PATH, error))
        return QUIZORA_BUILD_PLAYER_PATH;
#endif
    return {};
}

class StudioApp : public wxApp {
public:
    bool OnInit() override {
        wxUILocale::UseDefault();
        SetAppDisplayName("Quizora Studio");
        wxInitAllImageHandlers();
        StudioFrame::Options options;
        options.player = FindPlayer(pack::ThisSystem());
        if (pack::ThisSystem() != pack::TargetSystem::Windows)
            options.windowsPlayer = FindPlayer(pack::TargetSystem::Windows);
        auto* frame = new StudioFrame(options);
        frame->SetIcons(AppIcons());
        if (argc > 1) {
            try {
                frame->OpenFile(pack::ArgPath(argv[1].utf8_string()));
            } catch (const std::exception&) {
                // A file that cannot be opened leaves a new test.
            }
        }
        frame->Show();
        return true;
    }
};

}  // namespace
}  // namespace quizora::studio

wxIMPLEMENT_APP_NO_MAIN(quizora::studio::StudioApp);

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so it needs no display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "quizora-studio " QUIZORA_VERSION_TEXT "\n";
        return 0;
    }
    return wxEntry(argc, argv);
}

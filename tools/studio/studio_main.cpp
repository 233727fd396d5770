// quizora-studio: the teacher's editor of tests.
#include <wx/app.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>

#include <cstring>
#include <iostream>

#include "platform/app_icon.h"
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

// An installed file of the editor: in the Windows folder beside it, in a
// Linux installation under ../share; in the build tree, where the build
// made it (`built`).
std::filesystem::path Installed(const std::filesystem::path& besideProgram, const std::filesystem::path& underShare,
                                const char* built) {
    std::error_code error;
    const auto dir = ProgramDir();
    for (const auto& place : {dir / besideProgram, dir.parent_path() / underShare}) {
        if (std::filesystem::exists(place, error)) return place;
    }
    if (built != nullptr && std::filesystem::exists(pack::ArgPath(built), error)) return pack::ArgPath(built);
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
#ifdef QUIZORA_BUILD_GUIDE_PATH
        const char* builtGuide = QUIZORA_BUILD_GUIDE_PATH;
        const char* builtExample = QUIZORA_BUILD_EXAMPLE_PATH;
#else
        const char* builtGuide = nullptr;
        const char* builtExample = nullptr;
#endif
        options.guide = Installed("guide.html", "share/doc/quizora/guide.html", builtGuide);
        options.example = Installed("example", "share/quizora/example", builtExample);
        auto* frame = new StudioFrame(options);
        frame->SetIcons(AppIcons());
        frame->Show();
        // A file that cannot be opened is said so over a new test.
        if (argc > 1) frame->OpenFileOrSayWhy(pack::ArgPath(argv[1].utf8_string()));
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

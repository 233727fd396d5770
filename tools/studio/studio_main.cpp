// quizora-studio: the teacher's editor of tests.
#include <wx/app.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/uilocale.h>

#include "cli.h"
#include "studio_dialogs.h"
#include "studio_frame.h"

namespace quizora::studio {
namespace {

std::filesystem::path Beside(const char* name) {
    const auto self = pack::ArgPath(wxStandardPaths::Get().GetExecutablePath().utf8_string());
    return self.parent_path() / name;
}

// The player beside the editor, as quizora-pack finds it; in the build
// tree, the one just built.
std::filesystem::path FindPlayer() {
#ifdef _WIN32
    const auto player = Beside("quizora.exe");
#else
    const auto player = Beside("quizora");
#endif
    std::error_code error;
    if (std::filesystem::is_regular_file(player, error)) return player;
#ifdef QUIZORA_BUILD_PLAYER_PATH
    if (std::filesystem::is_regular_file(QUIZORA_BUILD_PLAYER_PATH, error)) return QUIZORA_BUILD_PLAYER_PATH;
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
        options.player = FindPlayer();
#ifndef _WIN32
        std::error_code error;
        if (std::filesystem::is_regular_file(Beside("quizora.exe"), error)) options.windowsPlayer = Beside("quizora.exe");
#endif
        auto* frame = new StudioFrame(options);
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

wxIMPLEMENT_APP(quizora::studio::StudioApp);

// Runs the window tests inside one wxWidgets application. Toolkit
// assertions become test failures, and a dialog that a test forgot to
// answer is cancelled at once and reported, so no run ever blocks.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include "media/gdiplus_image.h"

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

class ForgottenDialogHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        ADD_FAILURE() << "an unexpected modal dialog opened: " << dialog->GetTitle().utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void AssertToFailure(const wxString& file, int line, const wxString& function, const wxString& condition,
                     const wxString& message) {
    ADD_FAILURE_AT(file.utf8_string().c_str(), line)
        << "wxWidgets assertion in " << function.utf8_string() << ": " << condition.utf8_string() << " "
        << message.utf8_string();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start wxWidgets (is there a display?)\n");
        return 1;
    }
    wxSetAssertHandler(AssertToFailure);
    wxInitAllImageHandlers();  // sample pictures are encoded by the toolkit (GDI+ on Windows)
    quizora::StartPictureDecoding();  // as the program does (GDI+ on Windows)
    ForgottenDialogHook hook;
    hook.Register();
    // The tests drive the toolkit through Yield, as a running program does
    // inside its main loop. Yield dispatches native messages only for an
    // active loop (on Windows without one it drops timers, keys and clicks),
    // so one is made active for the whole run without being run itself.
    wxEventLoop loop;
    wxEventLoopActivator activateLoop(&loop);
    const int result = RUN_ALL_TESTS();
    hook.Unregister();
    quizora::ShutdownPictureDecoding();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

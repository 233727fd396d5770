/*
 * Builds the program's windows, registers them with the window host and destroys them again.
 * Windows added to the host are updated on each refresh, while those set as modal are looked up by
 * their ModalWindow value; some are both.
 */
#include "app/main_sequence.h"

#include "app/wx_window_host.h"
#include "media/image_viewer_window.h"
#include "results/answer_viewer_window.h"
#include "results/results_window.h"
#include "start/about_window.h"
#include "start/password_windows.h"
#include "start/personal_data_window.h"
#include "testing/testing_window.h"

namespace quizora {

ProgramWindows CreateProgramWindows(Program& program, WxWindowHost& host) {
    ProgramWindows windows;
    windows.personalDataWindow = new PersonalDataWindow(program);
    windows.testingWindow = new TestingWindow(program);
    windows.resultsWindow = new ResultsWindow(program);
    windows.aboutWindow = new AboutWindow(program.platform);
    windows.exitPasswordWindow = new ExitPasswordWindow(program);
    windows.answerViewerWindow = new AnswerViewerWindow(program);
    windows.startPasswordWindow = new StartPasswordWindow(program);
    windows.imageViewerWindow = new ImageViewerWindow(program);
    // Needs both windows, so it comes after their creation.
    windows.imageViewerWindow->SetMainWindow(windows.personalDataWindow);

    // The host refreshes in this order. The About window is left out and is known to the host just
    // as a modal one.
    for (ModelWindow* window : std::initializer_list<ModelWindow*>{
             windows.personalDataWindow, windows.testingWindow, windows.resultsWindow, windows.exitPasswordWindow, windows.answerViewerWindow, windows.startPasswordWindow, windows.imageViewerWindow})
        host.Add(window);
    host.SetModal(ModalWindow::About, windows.aboutWindow);
    host.SetModal(ModalWindow::ExitPassword, windows.exitPasswordWindow);
    host.SetModal(ModalWindow::AnswerViewer, windows.answerViewerWindow);
    host.SetModal(ModalWindow::ImageViewer, windows.imageViewerWindow);
    return windows;
}

// The host keeps its own copies of these pointers and has to be cleared before it refreshes again.
// Resetting the struct makes a second call harmless.
void ProgramWindows::DestroyAll() {
    for (wxWindow* window : std::initializer_list<wxWindow*>{personalDataWindow, testingWindow, resultsWindow, aboutWindow, exitPasswordWindow, answerViewerWindow, startPasswordWindow, imageViewerWindow}) {
        if (window != nullptr) window->Destroy();
    }
    *this = {};
}

}  // namespace quizora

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
    windows.form2 = new Form2(program);
    windows.form3 = new Form3(program);
    windows.form4 = new Form4(program);
    windows.form5 = new Form5(program.platform);
    windows.form6 = new Form6(program);
    windows.form7 = new Form7(program);
    windows.form9 = new Form9(program);
    windows.form10 = new Form10(program);
    windows.form10->SetMainWindow(windows.form2);

    for (ScreenWindow* window : std::initializer_list<ScreenWindow*>{
             windows.form2, windows.form3, windows.form4, windows.form6, windows.form7, windows.form9, windows.form10})
        host.Add(window);
    host.SetModal(ModalWindow::About, windows.form5);
    host.SetModal(ModalWindow::ExitPassword, windows.form6);
    host.SetModal(ModalWindow::AnswerViewer, windows.form7);
    host.SetModal(ModalWindow::ImageViewer, windows.form10);
    return windows;
}

void ProgramWindows::DestroyAll() {
    for (wxWindow* window : std::initializer_list<wxWindow*>{form2, form3, form4, form5, form6, form7, form9, form10}) {
        if (window != nullptr) window->Destroy();
    }
    *this = {};
}

}  // namespace quizora

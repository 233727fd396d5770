#include "app/wx_window_host.h"

#include <wx/app.h>

namespace quizora {

void WxWindowHost::Refresh() {
    if (refreshing_) return;  // a window showing the models may cause events that refresh again
    refreshing_ = true;
    for (ModelWindow* window : windows_) window->ShowModel();
    refreshing_ = false;
}

void WxWindowHost::Pump() {
    Refresh();
    if (wxTheApp != nullptr) wxTheApp->Yield(true);
}

void WxWindowHost::ShowModal(ModalWindow which) {
    Refresh();
    const auto found = modals_.find(which);
    if (found == modals_.end() || found->second == nullptr) return;
    if (runner_) {
        runner_(*found->second);
    } else {
        found->second->ShowModal();
    }
}

}  // namespace quizora

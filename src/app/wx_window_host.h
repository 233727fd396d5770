#pragma once

#include <wx/dialog.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/model_window.h"
#include "app/program.h"

namespace quizora {

// The real windows behind WindowHost: has every window show the models
// and runs the modal ones.
class WxWindowHost : public WindowHost {
public:
    // Runs a modal dialog; by default ShowModal. Window tests replace it so
    // that a modal window never blocks a run.
    using ModalRunner = std::function<void(wxDialog&)>;

    void Add(ModelWindow* window) { windows_.push_back(window); }
    void SetModal(ModalWindow which, wxDialog* dialog) { modals_[which] = dialog; }
    void SetModalRunner(ModalRunner runner) { runner_ = std::move(runner); }
    // Forgets every window (tests that create the windows anew).
    void Clear() {
        windows_.clear();
        modals_.clear();
    }

    void Refresh() override;
    void Pump() override;
    void ShowModal(ModalWindow which) override;

private:
    std::vector<ModelWindow*> windows_;
    std::map<ModalWindow, wxDialog*> modals_;
    ModalRunner runner_;
    bool refreshing_ = false;
};

}  // namespace quizora

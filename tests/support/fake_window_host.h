#pragma once

#include <functional>
#include <vector>

#include "app/program.h"

namespace quizora::testing {

// Windows for core tests: counts what the core asked of them and lets a
// test act at the moment pending messages would run or a modal window opens.
class FakeWindowHost : public WindowHost {
public:
    int refreshes = 0;
    int pumps = 0;
    std::vector<ModalWindow> modals;
    std::function<void()> onPump;                 // e.g. a second press arriving mid-way
    std::function<void(ModalWindow)> onModal;     // e.g. type a password and accept

    void Refresh() override { ++refreshes; }
    void Pump() override {
        ++pumps;
        if (onPump) onPump();
    }
    void ShowModal(ModalWindow window) override {
        modals.push_back(window);
        if (onModal) onModal(window);
    }
};

}  // namespace quizora::testing

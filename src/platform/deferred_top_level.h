#pragma once

#include <wx/dialog.h>
#include <wx/frame.h>

#include <utility>

namespace quizora {

// A top-level window whose toolkit window is made when it is first shown, or
// when its controls are made before that. The program makes all its windows
// at the start, hidden, and most of them stay hidden until the student gets
// there: making their toolkit windows at the start would only delay the
// first window. Until then the object keeps its title and style itself.
template <typename TopLevel>
class DeferredTopLevel : public TopLevel {
public:
    DeferredTopLevel(wxString title, long style) : title_(std::move(title)) { this->m_windowStyle = style; }

    // Makes the toolkit window, once.
    void MakeWindow() {
        if (made_) return;
        made_ = true;
        TopLevel::Create(nullptr, wxID_ANY, title_, wxDefaultPosition, wxDefaultSize, this->m_windowStyle);
    }

    bool Show(bool show = true) override {
        if (!show && !made_) return false;
        MakeWindow();
        return TopLevel::Show(show);
    }
    wxString GetTitle() const override { return made_ ? TopLevel::GetTitle() : title_; }
    void SetTitle(const wxString& title) override {
        if (made_) {
            TopLevel::SetTitle(title);
        } else {
            title_ = title;
        }
    }
    bool Destroy() override {
        if (made_) return TopLevel::Destroy();
        delete this;  // nothing of the toolkit's to wait for
        return true;
    }

private:
    wxString title_;
    bool made_ = false;
};

using DeferredFrame = DeferredTopLevel<wxFrame>;

class DeferredDialog : public DeferredTopLevel<wxDialog> {
public:
    using DeferredTopLevel::DeferredTopLevel;

    int ShowModal() override {
        MakeWindow();
        return wxDialog::ShowModal();
    }
};

}  // namespace quizora

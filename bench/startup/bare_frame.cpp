// The yardstick of the start-up benchmark: the least a wxWidgets program
// shows, a frame with one label, built with the player's compiler and flags.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/stattext.h>

namespace {

class BareFrameApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare frame");
        new wxStaticText(frame, wxID_ANY, "Hello");
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(BareFrameApp);

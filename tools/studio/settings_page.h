#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <wx/scrolwin.h>

class wxControl;
class wxStaticText;

namespace quizora::studio {

class StudioProject;

// The test's settings, grouped, each with its help text. Keys with exact
// values are chosen from lists; passwords are masked with a button that
// shows them.
class SettingsPage : public wxScrolledWindow {
public:
    SettingsPage(wxWindow* parent, StudioProject& project);

    // Shows the document's values again (after any change made elsewhere).
    void Reload();
    // True while a field of the page writes into the document.
    bool Writing() const { return writing_; }
    // The control of a key, for window tests and for going to a finding.
    wxWindow* Control(const std::string& key) const;
    // Each field tells the findings of its key in its tooltip; `findings`
    // are those of [Questions], as key and explanation (UTF-8).
    void ShowFindings(const std::vector<std::pair<std::string, std::string>>& findings);

private:
    void Write(const std::string& key, const std::string& value, bool typing);

    void ShowTimeUnit();

    StudioProject& project_;
    std::map<std::string, wxWindow*> controls_;
    wxStaticText* timeUnit_ = nullptr;  // beside "Time": minutes or seconds, by the kind of limit
    bool loading_ = false;
    bool writing_ = false;
};

}  // namespace quizora::studio

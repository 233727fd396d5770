#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dcclient.h>
#include <wx/hyperlink.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "screen_capture.h"
#include "temp_dir.h"

#ifdef _WIN32
#include <wx/msw/winundef.h>  // windows.h, included above, renames GetClassInfo
#endif


namespace quizora::testing {

// What a window looks like to the student: every shown control inside its
// parent's client area, and every text (label, button, group caption, list
// entry, the window's own caption) inside its control, measured with the
// control's own font. Problems come back as readable lines.
class LayoutCheck {
public:
    // Room the title bar takes besides the caption text: the window's icon,
    // its buttons and the bar's margins.
    static int TitleBarRoom(const wxWindow& window) { return window.FromDIP(96); }

    static std::vector<std::string> Problems(wxTopLevelWindow& window) {
        LayoutCheck check;
        check.CheckCaption(window);
        check.CheckChildren(window);
        return check.problems_;
    }

    // One line per problem, for a test failure message.
    static std::string Joined(const std::vector<std::string>& problems) {
        std::string text;
        for (const auto& problem : problems) text += "\n  " + problem;
        return text;
    }

private:
    std::vector<std::string> problems_;

    static std::string Describe(const wxWindow& window) {
        std::string text = wxString(window.GetClassInfo()->GetClassName()).utf8_string();
        const wxString label = window.GetLabel();
        if (!label.empty()) text += " \"" + label.utf8_string() + "\"";
        return text;
    }
    static std::string SizeText(const wxSize& size) {
        return std::to_string(size.x) + " x " + std::to_string(size.y);
    }
    static std::string RectText(const wxRect& rect) {
        return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ") " + SizeText(rect.GetSize());
    }

    void Report(const wxWindow& window, const std::string& what) { problems_.push_back(Describe(window) + ": " + what); }

    void CheckCaption(wxTopLevelWindow& window) {
        wxFont bold = window.GetFont().Bold();
        const int text = window.GetTextExtent(window.GetTitle()).x;
        wxClientDC dc(&window);
        dc.SetFont(bold);
        const int boldText = dc.GetTextExtent(window.GetTitle()).x;
        const int needed = std::max(text, boldText) + TitleBarRoom(window);
        if (window.GetClientSize().x < needed)
            Report(window, "caption needs a client width of " + std::to_string(needed) + ", has " +
                               std::to_string(window.GetClientSize().x));
    }

    void CheckChildren(wxWindow& parent) {
        // A notebook lays its pages out itself (GTK reports their places
        // from its own corner, in part over its border).
        const bool notebook = dynamic_cast<wxNotebook*>(&parent) != nullptr;
        const wxRect client(parent.GetClientSize());
        std::vector<wxWindow*> shown;
        for (wxWindow* child : parent.GetChildren()) {
            if (child->IsTopLevel() || !child->IsShown()) continue;
            const wxRect rect = child->GetRect();
            if (!notebook && !client.Contains(rect))
                Report(*child, "lies at " + RectText(rect) + ", outside its parent " + Describe(parent) + " of " +
                                   SizeText(client.GetSize()));
            // Controls may lie inside one another (fields in a group box),
            // never partly over one another.
            for (wxWindow* other : shown) {
                const wxRect otherRect = other->GetRect();
                if (rect.Intersects(otherRect) && !rect.Contains(otherRect) && !otherRect.Contains(rect))
                    Report(*child, "lies partly over " + Describe(*other));
            }
            shown.push_back(child);
            CheckText(*child);
            CheckChildren(*child);
        }
    }

    void CheckText(wxWindow& control) {
        const wxSize size = control.GetClientSize();
        if (auto* label = dynamic_cast<wxStaticText*>(&control)) {
            const wxSize text = TextSize(control, label->GetLabel());
            if (text.x > size.x || text.y > size.y)
                Report(control, "text of " + SizeText(text) + " in a label of " + SizeText(size));
        } else if (auto* box = dynamic_cast<wxStaticBox*>(&control)) {
            const int text = control.GetTextExtent(box->GetLabel()).x + control.FromDIP(16);
            if (text > size.x) Report(control, "caption needs " + std::to_string(text) + ", box is " + SizeText(size));
        } else if (dynamic_cast<wxBitmapButton*>(&control) == nullptr && dynamic_cast<wxButton*>(&control)) {
            // The theme's padding is part of what the text needs.
            const wxSize best = control.GetBestSize();
            const wxSize outer = control.GetSize();
            if (outer.x < best.x || outer.y < best.y)
                Report(control, "is " + SizeText(outer) + ", its text needs " + SizeText(best));
        } else if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(&control)) {
            const wxSize text = control.GetTextExtent(link->GetLabel());
            if (text.x > size.x || text.y > size.y)
                Report(control, "text of " + SizeText(text) + " in a link of " + SizeText(size));
        } else if (auto* list = dynamic_cast<wxListBox*>(&control)) {
            // A check list draws its box before the text.
            const int room = size.x - (dynamic_cast<wxCheckListBox*>(&control) ? control.FromDIP(24) : 0);
            // Every entry in sight, without scrolling.
            if (static_cast<int>(list->GetCount()) > list->GetCountPerPage())
                Report(control, std::to_string(list->GetCount()) + " entries, " +
                                    std::to_string(list->GetCountPerPage()) + " in sight");
            for (unsigned int i = 0; i < list->GetCount(); ++i) {
                const int text = control.GetTextExtent(list->GetString(i)).x + control.FromDIP(4);
                if (text > room)
                    Report(control, "entry \"" + list->GetString(i).utf8_string() + "\" needs " +
                                        std::to_string(text) + ", has " + std::to_string(room));
            }
        } else if (auto* notebook = dynamic_cast<wxNotebook*>(&control)) {
            int tabs = 0;
            for (std::size_t i = 0; i < notebook->GetPageCount(); ++i)
                tabs += control.GetTextExtent(notebook->GetPageText(i)).x + control.FromDIP(24);
            if (tabs > size.x) Report(control, "page tabs need " + std::to_string(tabs));
        }
    }

    // The lines of `text` as the control draws them, in its own font.
    static wxSize TextSize(wxWindow& control, const wxString& text) {
        wxClientDC dc(&control);
        dc.SetFont(control.GetFont());
        return dc.GetMultiLineTextExtent(text);
    }
};

// Keeps a picture of `window` in `folder` as NAME.png (NAME.bmp where the
// toolkit has no PNG encoder), title bar included where a window manager
// draws one. Returns the file, or nothing when the picture cannot be taken
// or saved (the check itself goes on).
inline std::filesystem::path SaveScreenshotIn(wxTopLevelWindow& window, const std::filesystem::path& folder,
                                              const std::string& name) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The frame a window manager adds lies around the toolkit's rectangle.
    const wxRect client(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
    const wxRect frame = window.GetScreenRect().Union(client);
    const wxImage shot = CaptureScreen(frame.Inflate(window.FromDIP(8), window.FromDIP(32)));
    if (!shot.IsOk()) return {};
    // The Windows toolkit build has no PNG encoder.
    const bool png = wxImage::FindHandler(wxBITMAP_TYPE_PNG) != nullptr;
    const auto file = folder / U8Path(name + (png ? ".png" : ".bmp"));
    if (!shot.SaveFile(wxString::FromUTF8(Utf8(file)), png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP)) return {};
    return file;
}

// Keeps a picture of `window` as the student sees it in the run's
// screenshot folder: "screenshots/bare" without a window manager,
// "screenshots/NAME" under the one named by QUIZORA_WINDOW_MANAGER.
inline std::filesystem::path SaveScreenshot(wxTopLevelWindow& window, const std::string& name) {
    const char* manager = std::getenv("QUIZORA_WINDOW_MANAGER");
    const auto folder = std::filesystem::path(QUIZORA_SCREENSHOT_DIR) / (manager && *manager ? manager : "bare");
    return SaveScreenshotIn(window, folder, name);
}

}  // namespace quizora::testing

#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/image.h>

#include <filesystem>
#include <string>

#include "run_program.h"
#include "temp_dir.h"

namespace quizora::testing {

// The pixels the screen shows in `rect` (screen coordinates), window
// manager's frames included. On X11 the picture is taken by ImageMagick's
// `import` from the X server itself: reading the root window back through
// the toolkit gives stale pixels of windows the toolkit draws in another
// visual. Empty when no picture could be taken.
inline wxImage CaptureScreen(wxRect rect) {
    rect.Intersect(wxRect(wxGetDisplaySize()));
    if (rect.IsEmpty()) return {};
#ifdef _WIN32
    wxBitmap shot(rect.GetSize());
    {
        wxMemoryDC memory(shot);
        wxScreenDC screen;
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return shot.ConvertToImage();
#else
    const TempDir dir;
    const auto file = dir.Path() / "screen.png";
    const std::string crop = std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" +
                             std::to_string(rect.x) + "+" + std::to_string(rect.y);
    if (RunProgram("/usr/bin/import", {"-window", "root", "-crop", crop, "+repage", Utf8(file)}, dir.Path() / "out",
                   dir.Path() / "err") != 0)
        return {};
    wxImage image;
    if (!image.LoadFile(wxString::FromUTF8(Utf8(file)), wxBITMAP_TYPE_PNG)) return {};
    return image;
#endif
}

}  // namespace quizora::testing

#include "platform/app_icon.h"

#ifdef __WXMSW__
#include <wx/icon.h>
#else
#include <wx/image.h>
#include <wx/mstream.h>

#include "quizora_icon_data.h"
#endif

namespace quizora {

wxIconBundle AppIcons() {
#ifdef __WXMSW__
    // Every size of the icon resource that packaging/windows/program.rc.in
    // puts into the program (wxWidgets for Windows here reads no PNG files).
    return wxIconBundle(wxS("QUIZORA_ICON"), nullptr);
#else
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle icons;
    for (const auto& png : icon_data::Pngs) {
        wxMemoryInputStream stream(png.bytes, png.size);
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(wxImage(stream, wxBITMAP_TYPE_PNG)));
        icons.AddIcon(icon);
    }
    return icons;
#endif
}

}  // namespace quizora

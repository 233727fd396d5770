#include <wx/imagbmp.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "media/picture_decoder.h"

namespace quizora {

bool StartPictureDecoder() {
    // wxInitAllImageHandlers may already have run; add only what is missing.
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr) wxImage::AddHandler(new wxBMPHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr) wxImage::AddHandler(new wxJPEGHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_GIF) == nullptr) wxImage::AddHandler(new wxGIFHandler);
    for (const wxBitmapType type : {wxBITMAP_TYPE_BMP, wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_GIF}) {
        if (wxImage::FindHandler(type) == nullptr) return false;
    }
    return true;
}

void StopPictureDecoder() {
    // The toolkit frees its decoders when it shuts down; nothing of ours is held.
}

std::unique_ptr<wxImage> DecodePicture(std::string_view encoded) {
    if (encoded.empty()) return nullptr;
    wxLogNull noMessages;  // a damaged picture is shown empty, never reported
    wxMemoryInputStream input(encoded.data(), encoded.size());
    auto image = std::make_unique<wxImage>();
    if (!image->LoadFile(input, wxBITMAP_TYPE_ANY) || !image->IsOk()) return nullptr;
    return image;
}

}  // namespace quizora

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/quantize.h>

#include "encoded_picture.h"

namespace quizora::testing {

std::string EncodedPicture(wxBitmapType type, int width, int height, bool withAlpha) {
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.SetRGB(x, y, static_cast<unsigned char>(x * 8), 0x40, 0x80);
    if (withAlpha) {
        picture.InitAlpha();
        picture.SetAlpha(0, 0, 0x10);
    }
    // GIF holds a palette of at most 256 colours.
    if (type == wxBITMAP_TYPE_GIF) {
        wxImage paletted(width, height);  // filled in place: it must have the size already
        if (!wxQuantize::Quantize(picture, paletted, 200, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE)) return {};
        picture = paletted;
    }
    wxMemoryOutputStream out;
    if (!picture.SaveFile(out, type)) return {};
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace quizora::testing

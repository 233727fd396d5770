#pragma once

#include <wx/gdicmn.h>

#include <string>

namespace quizora::testing {

// A `width` × `height` picture in the given format (PNG, JPEG, GIF or BMP),
// encoded by the platform: the toolkit's encoders, or GDI+ on Windows,
// whose toolkit build carries no image libraries. Each pixel's red grows
// with x; with `withAlpha` the top-left pixel is nearly transparent (0x10).
// Empty when the platform cannot encode the format.
std::string EncodedPicture(wxBitmapType type, int width, int height, bool withAlpha = false);

}  // namespace quizora::testing

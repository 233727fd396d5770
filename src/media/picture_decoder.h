#pragma once

#include <wx/image.h>

#include <memory>
#include <string_view>

namespace quizora {

// The system's picture decoder for JPEG, GIF, PNG and BMP: GDI+ on Windows
// (there on every Windows, so the program carries no decoders of its own),
// the toolkit's decoders elsewhere.

// Started once before any window exists; false when the decoder is not
// available (pictures then come out empty).
bool StartPictureDecoder();
void StopPictureDecoder();

// The decoded picture, or null for bytes that do not decode. Never throws,
// never shows a message. A picture with transparency comes with an alpha
// channel.
std::unique_ptr<wxImage> DecodePicture(std::string_view encoded);

}  // namespace quizora

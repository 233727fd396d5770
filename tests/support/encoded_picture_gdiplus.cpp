#include <wx/msw/wrapwin.h>

#include <objidl.h>
#include <shlwapi.h>
// GDI+'s headers use min and max, which the toolkit's Windows headers leave out.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <cstdint>
#include <cwchar>
#include <vector>

#include "encoded_picture.h"

namespace quizora::testing {
namespace {

// The class id of GDI+'s encoder for `mimeType`; false when there is none.
bool FindEncoder(const wchar_t* mimeType, CLSID& encoder) {
    UINT count = 0, size = 0;
    if (Gdiplus::DllExports::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<std::uint8_t> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::DllExports::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (std::wcscmp(codecs[i].MimeType, mimeType) == 0) {
            encoder = codecs[i].Clsid;
            return true;
        }
    }
    return false;
}

const wchar_t* MimeType(wxBitmapType type) {
    switch (type) {
        case wxBITMAP_TYPE_PNG: return L"image/png";
        case wxBITMAP_TYPE_JPEG: return L"image/jpeg";
        case wxBITMAP_TYPE_GIF: return L"image/gif";
        case wxBITMAP_TYPE_BMP: return L"image/bmp";
        default: return nullptr;
    }
}

// Everything written into a COM stream.
std::string StreamBytes(IStream* stream) {
    STATSTG stat{};
    if (stream->Stat(&stat, STATFLAG_NONAME) != S_OK) return {};
    std::string bytes(static_cast<size_t>(stat.cbSize.QuadPart), '\0');
    const LARGE_INTEGER start{};
    ULONG read = 0;
    if (stream->Seek(start, STREAM_SEEK_SET, nullptr) != S_OK ||
        stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read) != S_OK || read != bytes.size())
        return {};
    return bytes;
}

}  // namespace

// GDI+ must be started (the window tests start picture decoding first).
std::string EncodedPicture(wxBitmapType type, int width, int height, bool withAlpha) {
    CLSID encoder{};
    const wchar_t* mimeType = MimeType(type);
    if (mimeType == nullptr || !FindEncoder(mimeType, encoder)) return {};

    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);  // 0xAARRGGBB, top row first
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = 0xFF004080u | (static_cast<std::uint32_t>(x * 8 & 0xFF) << 16);
    if (withAlpha) pixels[0] = (pixels[0] & 0x00FFFFFFu) | 0x10000000u;

    // GIF is written from a paletted picture: the encoder is not asked to
    // reduce the colours (wine cannot read back a GIF it made from 32-bit pixels).
    std::vector<std::uint8_t> indices;
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (type == wxBITMAP_TYPE_GIF) {
        const int stride = (width + 3) / 4 * 4;  // rows start on 4-byte boundaries
        indices.resize(static_cast<size_t>(stride) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) indices[static_cast<size_t>(y) * stride + x] = static_cast<std::uint8_t>(x % 32);
        std::vector<std::uint8_t> paletteBuffer(sizeof(Gdiplus::ColorPalette) + 255 * sizeof(Gdiplus::ARGB));
        auto* palette = reinterpret_cast<Gdiplus::ColorPalette*>(paletteBuffer.data());
        palette->Flags = 0;
        palette->Count = 256;
        for (std::uint32_t i = 0; i < 256; ++i) palette->Entries[i] = 0xFF004080u | ((i * 8 & 0xFF) << 16);
        if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(width, height, stride, PixelFormat8bppIndexed,
                                                           indices.data(), &bitmap) != Gdiplus::Ok)
            return {};
        Gdiplus::DllExports::GdipSetImagePalette(bitmap, palette);
    } else if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                                              reinterpret_cast<BYTE*>(pixels.data()),
                                                              &bitmap) != Gdiplus::Ok) {
        return {};
    }
    std::string bytes;
    if (IStream* stream = SHCreateMemStream(nullptr, 0)) {
        if (Gdiplus::DllExports::GdipSaveImageToStream(bitmap, stream, &encoder, nullptr) == Gdiplus::Ok)
            bytes = StreamBytes(stream);
        stream->Release();
    }
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return bytes;
}

}  // namespace quizora::testing

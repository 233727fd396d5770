// Picture decoding through GDI+ (Windows).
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

#include <cstring>

#include "media/picture_decoder.h"

namespace quizora {
namespace {

// Zero means GDI+ is not running; starting, stopping and decoding each test it first.
ULONG_PTR gdiplusToken = 0;

// The COM stream over a copy of the bytes, released when done.
struct MemoryStream {
    IStream* stream = nullptr;
    // The cast to UINT keeps the whole size only because DecodePicture turns away input above
    // 0x7FFFFFFF bytes beforehand.
    explicit MemoryStream(std::string_view bytes)
        : stream(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()))) {}
    ~MemoryStream() {
        if (stream != nullptr) stream->Release();
    }
    // A copy would release the same stream twice.
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
};

// Disposes the bitmap on every return path. DecodePicture declares it after the stream, so it is
// destroyed first; GDI+ needs the stream for as long as the bitmap lives.
struct GdiplusBitmap {
    Gdiplus::GpBitmap* bitmap = nullptr;
    ~GdiplusBitmap() {
        if (bitmap != nullptr) Gdiplus::DllExports::GdipDisposeImage(bitmap);
    }
};

// Indexed formats carry no alpha flag, yet their palette may hold transparent entries, as in a
// GIF, so they count as having alpha.
bool HasAlpha(Gdiplus::PixelFormat format) {
    return (format & PixelFormatAlpha) != 0 || (format & PixelFormatPAlpha) != 0 || format == PixelFormat8bppIndexed ||
           format == PixelFormat4bppIndexed || format == PixelFormat1bppIndexed;
}

}  // namespace

bool StartPictureDecoder() {
    if (gdiplusToken != 0) return true;
    Gdiplus::GdiplusStartupInput input;
    return Gdiplus::GdiplusStartup(&gdiplusToken, &input, nullptr) == Gdiplus::Ok;
}

void StopPictureDecoder() {
    if (gdiplusToken == 0) return;
    Gdiplus::GdiplusShutdown(gdiplusToken);
    gdiplusToken = 0;
}

std::unique_ptr<wxImage> DecodePicture(std::string_view encoded) {
    if (gdiplusToken == 0 || encoded.empty() || encoded.size() > 0x7FFFFFFF) return nullptr;
    MemoryStream memory(encoded);
    if (memory.stream == nullptr) return nullptr;
    GdiplusBitmap source;
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(memory.stream, &source.bitmap) != Gdiplus::Ok) return nullptr;
    UINT width = 0, height = 0;
    Gdiplus::PixelFormat format = 0;
    Gdiplus::DllExports::GdipGetImageWidth(source.bitmap, &width);
    Gdiplus::DllExports::GdipGetImageHeight(source.bitmap, &height);
    Gdiplus::DllExports::GdipGetImagePixelFormat(source.bitmap, &format);
    // Sides from 1 to 32767 pass, so the casts to INT below keep their value.
    if (width == 0 || height == 0 || width > 0x7FFF || height > 0x7FFF) return nullptr;

    // Every format is read as 32-bit ARGB rows, top row first.
    Gdiplus::GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData rows{};
    if (Gdiplus::DllExports::GdipBitmapLockBits(source.bitmap, &rect, Gdiplus::ImageLockModeRead,
                                                PixelFormat32bppARGB, &rows) != Gdiplus::Ok)
        return nullptr;
    // The false leaves the pixels uncleared, since the loop below writes each of them.
    auto image = std::make_unique<wxImage>(static_cast<int>(width), static_cast<int>(height), false);
    const bool alpha = HasAlpha(format);
    if (alpha) image->InitAlpha();
    unsigned char* rgb = image->GetData();
    unsigned char* alphas = alpha ? image->GetAlpha() : nullptr;
    for (UINT y = 0; y < height; ++y) {
        // Stride is the signed byte distance between rows and may differ from 4 * width, so the
        // row start is computed from it in a signed type.
        const auto* row = static_cast<const std::uint8_t*>(rows.Scan0) + static_cast<std::ptrdiff_t>(y) * rows.Stride;
        for (UINT x = 0; x < width; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * width + x;
            const std::uint8_t* bgra = row + 4 * static_cast<std::size_t>(x);
            // A 32-bit ARGB pixel lies in memory as blue, green, red, alpha, while wxImage keeps
            // red, green, blue and a separate alpha array. With width 100, x = 2 in row 1 is pixel
            // 102: it is read from byte 8 of its row and written to rgb[306] to rgb[308] and
            // alphas[102].
            rgb[3 * pixel] = bgra[2];
            rgb[3 * pixel + 1] = bgra[1];
            rgb[3 * pixel + 2] = bgra[0];
            if (alphas != nullptr) alphas[pixel] = bgra[3];
        }
    }
    // The row pointer is valid only until this unlock, so the copy has to be finished first.
    Gdiplus::DllExports::GdipBitmapUnlockBits(source.bitmap, &rows);
    return image;
}

}  // namespace quizora

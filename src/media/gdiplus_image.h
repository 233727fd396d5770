#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quizora {

class Stream;

// Picture decoding for the program's whole life: registers the decoders of
// JPEG, GIF, PNG and BMP. Called once by the main sequence before any window
// exists; false when a decoder could not be registered (pictures are still
// attempted).
bool StartPictureDecoding();
void ShutdownPictureDecoding();

// Pixels of a bitmap, width × height entries, top row first; each entry is
// the colour 0xAARRGGBB.
using PixelColors = std::vector<std::uint32_t>;

// The pixels of any toolkit bitmap; alpha 255 where the bitmap has none.
// Empty for an invalid bitmap.
PixelColors GetBitmapColors(const wxBitmap& bitmap);

// The 5 × 5 colour matrix applied to a picture when it is drawn, row-major.
using ColorTransform = std::array<float, 25>;

// How a picture is drawn: its opacity as the alpha scale of a colour matrix.
class PictureAttributes {
public:
    // Applies a colour matrix; false when it could not be applied. The
    // default one keeps the matrix for drawing and always succeeds.
    using ApplyColorMatrix = std::function<bool(const ColorTransform&)>;

    explicit PictureAttributes(ApplyColorMatrix apply = {});

    // Clamps to 0 … 1; applies the matrix only when the value changes and
    // keeps the old value when applying fails.
    void SetOpacity(float value);
    const ColorTransform& ColorMatrix() const { return matrix_; }

    float Opacity = 0.0f;

private:
    ApplyColorMatrix apply_;
    ColorTransform matrix_{};
};

// Pixel formats a locked picture comes in.
enum class PixelLayout { Format24bppRGB, Format32bppARGB };

// The rows of a locked picture: top row first, blue-green-red (and alpha)
// bytes per pixel, `Stride` bytes per row.
struct LockedPixels {
    int Width = 0;
    int Height = 0;
    int Stride = 0;
    PixelLayout PixelFormat = PixelLayout::Format24bppRGB;
    std::vector<std::uint8_t> Scan0;
};

// One decoded picture with the encoded bytes it came from. Bytes that do not
// decode leave no image and a size of 0 × 0; nothing is thrown and no
// message is shown.
class DecodedPicture {
public:
    DecodedPicture() = default;
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    // An image of a toolkit bitmap, its own pixel format kept.
    void CreateFromHBitmap(const wxBitmap& bitmap);
    // As CreateFromHBitmap, but a 32-bit bitmap is copied pixel by pixel so
    // its alpha survives.
    void CreateFromBitmap(const wxBitmap& bitmap);
    // Decodes the bytes from the stream's position to its end.
    void CreateFromStream(Stream& stream);
    void CreateFromBytes(std::string_view encoded);
    // A file that cannot be opened leaves no image and no Attributes.
    void CreateFromFile(const std::filesystem::path& path);

    // Takes over `image` (null or not valid: no image) and creates Attributes.
    void AttachImage(std::unique_ptr<wxImage> image);
    // The pixels in the picture's own format; false without an image.
    bool LockBits(LockedPixels& data) const;
    bool UnlockBits(LockedPixels& data) const;
    // A new bitmap the caller owns; invalid without an image. A picture with
    // an alpha channel gives a 32-bit bitmap with the same pixels, alpha
    // included; any other over transparent black.
    wxBitmap GetHBitmap() const;
    // Frees the image, then the encoded bytes.
    void ReleaseImage();

    bool HasImage() const { return image_ != nullptr; }
    // The encoded bytes of a picture made from a stream, held until ReleaseImage.
    std::string_view EncodedBytes() const { return memoryBlock_ ? std::string_view(*memoryBlock_) : std::string_view(); }

    std::unique_ptr<PictureAttributes> Attributes;
    int Width = 0;
    int Height = 0;

private:
    std::unique_ptr<std::string> memoryBlock_;
    std::unique_ptr<wxImage> image_;
};

}  // namespace quizora

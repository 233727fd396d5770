/*
 * Holds a decoded picture as a wxImage and converts between it, toolkit bitmaps and raw pixel
 * rows. The Create functions first release the old picture, then hand the new image to
 * AttachImage, which sets the size and fresh Attributes; a stream or file goes through
 * CreateFromBytes, which also keeps the encoded bytes. LockBits and GetHBitmap then copy the
 * pixels out, leaving the held image unchanged. PictureAttributes separately keeps the opacity and
 * its colour matrix in step.
 */
#include "media/gdiplus_image.h"

#include <cstring>
#include <exception>

#include "media/picture_decoder.h"
#include "package/streams.h"

namespace quizora {

bool StartPictureDecoding() { return StartPictureDecoder(); }

void ShutdownPictureDecoding() { StopPictureDecoder(); }

PixelColors GetBitmapColors(const wxBitmap& bitmap) {
    if (!bitmap.IsOk()) return {};
    const wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk()) return {};
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    PixelColors colors(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const std::uint32_t a = alpha != nullptr ? alpha[i] : 255u;
        // wxImage keeps colour and alpha in separate arrays, three bytes and one byte per pixel.
        // Red 16, green 32, blue 48 with alpha 255 give 0xFF102030.
        colors[i] = a << 24 | std::uint32_t{rgb[3 * i]} << 16 | std::uint32_t{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    }
    return colors;
}

PictureAttributes::PictureAttributes(ApplyColorMatrix apply) : apply_(std::move(apply)) {
    // Opacity starts at 0, so this call counts as a change and fills the matrix, which is all
    // zeros until then.
    SetOpacity(1.0f);
}

void PictureAttributes::SetOpacity(float value) {
    const float alphaScale = !(value > 0.0f) ? 0.0f : value > 1.0f ? 1.0f : value;  // NaN counts as 0
    if (alphaScale == Opacity) return;
    ColorTransform matrix{};
    // In a row-major 5 × 5 array the diagonal is at 0, 6, 12, 18 and 24. Index 18 is the alpha
    // scale, so opacity 0.5 replaces the 1 there with 0.5.
    for (int i = 0; i < 5; ++i) matrix[static_cast<std::size_t>(i * 6)] = 1.0f;
    matrix[3 * 5 + 3] = alphaScale;
    // An empty `apply_` counts as success. On failure neither the matrix nor Opacity changes, so
    // setting the same value again makes another attempt.
    if (apply_ && !apply_(matrix)) return;
    matrix_ = matrix;
    Opacity = alphaScale;
}

DecodedPicture::~DecodedPicture() { ReleaseImage(); }

void DecodedPicture::CreateFromHBitmap(const wxBitmap& bitmap) {
    ReleaseImage();
    std::unique_ptr<wxImage> image;
    // For an invalid bitmap the pointer stays null, and AttachImage then leaves no image but still
    // creates Attributes.
    if (bitmap.IsOk()) image = std::make_unique<wxImage>(bitmap.ConvertToImage());
    AttachImage(std::move(image));
}

void DecodedPicture::CreateFromBitmap(const wxBitmap& bitmap) {
    if (!bitmap.IsOk() || bitmap.GetDepth() != 32 || !bitmap.HasAlpha()) {
        CreateFromHBitmap(bitmap);
        return;
    }
    ReleaseImage();
    const PixelColors colors = GetBitmapColors(bitmap);
    auto image = std::make_unique<wxImage>(bitmap.GetWidth(), bitmap.GetHeight(), false);
    // Without this call the image has no alpha array and GetAlpha would return null.
    image->InitAlpha();
    unsigned char* rgb = image->GetData();
    unsigned char* alpha = image->GetAlpha();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Each colour goes in unchanged, so the bitmap's alpha survives.
        rgb[3 * i] = static_cast<unsigned char>(colors[i] >> 16);
        rgb[3 * i + 1] = static_cast<unsigned char>(colors[i] >> 8);
        rgb[3 * i + 2] = static_cast<unsigned char>(colors[i]);
        alpha[i] = static_cast<unsigned char>(colors[i] >> 24);
    }
    AttachImage(std::move(image));
}

void DecodedPicture::CreateFromStream(Stream& stream) {
    // A negative remainder counts as nothing to read.
    std::string bytes(static_cast<std::size_t>(stream.Remaining() > 0 ? stream.Remaining() : 0), '\0');
    // Cuts the buffer to what was really read, so a short read leaves no zero bytes at the end.
    bytes.resize(stream.Read(bytes.data(), bytes.size()));
    CreateFromBytes(bytes);
}

void DecodedPicture::CreateFromBytes(std::string_view encoded) {
    ReleaseImage();
    // The picture decodes from its own copy, so the caller's bytes need not outlive the call. The
    // copy stays even when decoding fails, and EncodedBytes still returns it.
    memoryBlock_ = std::make_unique<std::string>(encoded);
    AttachImage(DecodePicture(*memoryBlock_));
}

void DecodedPicture::CreateFromFile(const std::filesystem::path& path) {
    std::unique_ptr<FileStream> file;
    try {
        file = std::make_unique<FileStream>(path);
    } catch (const std::exception&) {
        ReleaseImage();
        // Null Attributes tell a file that could not be opened from one that did not decode, which
        // gets new Attributes through AttachImage.
        Attributes.reset();
        Width = Height = 0;
        return;
    }
    CreateFromStream(*file);
}

// Leaves `memoryBlock_` alone, because CreateFromBytes fills it just before this call. The new
// Attributes put the opacity back to 1.
void DecodedPicture::AttachImage(std::unique_ptr<wxImage> image) {
    image_ = image && image->IsOk() ? std::move(image) : nullptr;
    Attributes = std::make_unique<PictureAttributes>();
    Width = image_ ? image_->GetWidth() : 0;
    Height = image_ ? image_->GetHeight() : 0;
}

// Fills `data` with a copy, so changes to Scan0 do not reach the picture. Without an image `data`
// is left as it was.
bool DecodedPicture::LockBits(LockedPixels& data) const {
    if (!image_) return false;
    const bool alpha = image_->HasAlpha();
    const int bytesPerPixel = alpha ? 4 : 3;
    data.Width = Width;
    data.Height = Height;
    data.PixelFormat = alpha ? PixelLayout::Format32bppARGB : PixelLayout::Format24bppRGB;
    // At 3 bytes per pixel a width of 5 needs 15 bytes and gets a stride of 16; at 4 bytes per
    // pixel it is exactly 20.
    data.Stride = (Width * bytesPerPixel + 3) / 4 * 4;  // rows start on 4-byte boundaries
    data.Scan0.assign(static_cast<std::size_t>(data.Stride) * static_cast<std::size_t>(Height), 0);
    const unsigned char* rgb = image_->GetData();
    const unsigned char* alphas = alpha ? image_->GetAlpha() : nullptr;
    for (int y = 0; y < Height; ++y) {
        std::uint8_t* row = data.Scan0.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(data.Stride);
        for (int x = 0; x < Width; ++x) {
            const std::size_t pixel = static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x);
            std::uint8_t* out = row + static_cast<std::size_t>(x * bytesPerPixel);
            // wxImage stores red, green, blue; the locked rows want blue first.
            out[0] = rgb[3 * pixel + 2];
            out[1] = rgb[3 * pixel + 1];
            out[2] = rgb[3 * pixel];
            if (alphas != nullptr) out[3] = alphas[pixel];
        }
    }
    return true;
}

bool DecodedPicture::UnlockBits(LockedPixels& data) const {
    // A stride above 0 marks data that LockBits filled. Clearing it makes a second unlock return
    // false.
    const bool locked = data.Stride > 0;
    data = {};
    return locked;
}

wxBitmap DecodedPicture::GetHBitmap() const {
    if (!image_) return {};
    // A picture with alpha: the same pixels in a 32-bit bitmap.
    if (image_->HasAlpha()) return wxBitmap(*image_, 32);
    if (!image_->HasMask()) return wxBitmap(*image_);
    // A transparent colour (GIF, some PNG): drawn over transparent black.
    wxImage copy = image_->Copy();
    copy.InitAlpha();  // the mask becomes alpha 0
    unsigned char* rgb = copy.GetData();
    const unsigned char* alpha = copy.GetAlpha();
    const std::size_t pixels = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    // Pixels that were masked still hold the mask colour under alpha 0; zeroing them makes them
    // transparent black.
    for (std::size_t i = 0; i < pixels; ++i) {
        if (alpha[i] == 0) std::memset(rgb + 3 * i, 0, 3);
    }
    return wxBitmap(copy, 32);
}

// Attributes stay as they are; callers that attach no new image afterwards must reset them, as
// CreateFromFile does.
void DecodedPicture::ReleaseImage() {
    image_.reset();
    memoryBlock_.reset();
    Width = Height = 0;
}

}  // namespace quizora

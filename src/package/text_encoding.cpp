/*
 * Tells from the bytes how a text is encoded, and converts UTF-16 to UTF-8. DetectTextEncoding
 * looks for a byte-order mark first, then at whether and where zero bytes stand. It only reports
 * the size of the mark: the caller cuts those bytes off before Utf16ToUtf8, which would otherwise
 * turn the mark into a character of the text.
 */
#include "package/text_encoding.h"

#include "package/cp1251.h"

namespace quizora {
namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianMark = "\xFE\xFF";
// The length is given because a plain literal would end at the first zero of the mark.
constexpr std::string_view Utf32LittleEndianMark = std::string_view("\xFF\xFE\0\0", 4);
constexpr std::string_view Utf32BigEndianMark = std::string_view("\0\0\xFE\xFF", 4);

unsigned char Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Whether every four bytes hold one character of UTF-32 in this order:
// its two high bytes zero.
bool LooksLikeUtf32(std::string_view bytes, bool littleEndian) {
    if (bytes.empty() || bytes.size() % 4 != 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += 4) {
        const std::size_t high = littleEndian ? at + 2 : at;
        if (Byte(bytes, high) != 0 || Byte(bytes, high + 1) != 0) return false;
    }
    return true;
}

}  // namespace

DetectedEncoding DetectTextEncoding(std::string_view bytes) {
    // UTF-32 comes before UTF-16, because its little-endian mark FF FE 00 00 begins with the
    // UTF-16 mark FF FE.
    if (bytes.starts_with(Utf32LittleEndianMark) || bytes.starts_with(Utf32BigEndianMark))
        return {TextEncoding::Utf32, 4};
    if (bytes.starts_with(Utf16LittleEndianMark)) return {TextEncoding::Utf16LittleEndian, 2};
    if (bytes.starts_with(Utf16BigEndianMark)) return {TextEncoding::Utf16BigEndian, 2};
    if (bytes.starts_with(Utf8Mark)) return {TextEncoding::Utf8WithMark, Utf8Mark.size()};
    if (bytes.find('\0') == std::string_view::npos) return {TextEncoding::SingleByte, 0};
    if (LooksLikeUtf32(bytes, true) || LooksLikeUtf32(bytes, false)) return {TextEncoding::Utf32, 0};
    std::size_t evenZeros = 0, oddZeros = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\0') ++(at % 2 == 0 ? evenZeros : oddZeros);
    }
    // "a=1" in little-endian UTF-16 is 61 00 3D 00 31 00: three zeros at odd offsets, none at even
    // ones, and 3 > 4 * 0. A Cyrillic letter such as U+0416 (16 04) adds no zero to either side,
    // and the factor lets a few stray zeros pass.
    if (oddZeros > 4 * evenZeros) return {TextEncoding::Utf16LittleEndian, 0};
    if (evenZeros > 4 * oddZeros) return {TextEncoding::Utf16BigEndian, 0};
    return {TextEncoding::NotText, 0};
}

std::string Utf16ToUtf8(std::string_view bytes, TextEncoding order) {
    const bool littleEndian = order == TextEncoding::Utf16LittleEndian;
    const auto unit = [&](std::size_t at) -> char32_t {
        return littleEndian ? Byte(bytes, at) | Byte(bytes, at + 1) << 8 : Byte(bytes, at) << 8 | Byte(bytes, at + 1);
    };
    std::string utf8;
    utf8.reserve(bytes.size());
    // An odd last byte makes no unit and is dropped.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t c = unit(at);
        if (c >= 0xD800 && c < 0xDC00 && at + 3 < bytes.size() && unit(at + 2) >= 0xDC00 && unit(at + 2) < 0xE000) {
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step
            // then passes over the second half, so it is not taken for a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
            at += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        cp1251::AppendUtf8(utf8, c);
    }
    return utf8;
}

}  // namespace quizora

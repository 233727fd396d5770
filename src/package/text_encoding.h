#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quizora {

// What a text from outside (a definition a teacher saved, a question bank)
// is written in, as its bytes tell it.
enum class TextEncoding {
    SingleByte,         // no zero bytes and no mark: Windows-1251 or UTF-8
    Utf8WithMark,       // UTF-8 after its byte-order mark
    Utf16LittleEndian,  // with or without a mark, as Windows' editors save it
    Utf16BigEndian,
    Utf32,
    NotText,  // zero bytes in no pattern of UTF-16 or UTF-32
};

struct DetectedEncoding {
    TextEncoding encoding = TextEncoding::SingleByte;
    std::size_t markSize = 0;  // bytes of the byte-order mark to skip
};

// Byte-order marks first. Without one, zero bytes mean UTF-32 when every
// character's two high bytes are zero, else UTF-16 when the zeros gather on
// one side of each pair of bytes (keys, brackets and markup are Latin,
// which tells the order), else no text.
DetectedEncoding DetectTextEncoding(std::string_view bytes);

// UTF-16 in the given order (Utf16LittleEndian or Utf16BigEndian), without
// its mark, as UTF-8. A surrogate without its pair becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, TextEncoding order);

}  // namespace quizora

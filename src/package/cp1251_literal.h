#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "package/cp1251_table.h"

// Russian texts of the system are written in the source as UTF-8 and turned
// into Windows-1251 bytes at compile time: W("Далее->") is the text the
// program shows and writes. A character the code page cannot hold does not
// compile.
namespace quizora {

namespace cp1251_detail {

constexpr char ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(cp - 0x0410 + 0xC0);
    for (std::size_t i = 0; i < cp1251::UpperHalf.size(); ++i) {
        if (cp1251::UpperHalf[i] == cp) return static_cast<char>(0x80 + i);
    }
    throw "character not in Windows-1251";
}

}  // namespace cp1251_detail

template <std::size_t N>
struct Cp1251Text {
    char bytes[N]{};
    std::size_t size = 0;

    constexpr std::string_view view() const { return {bytes, size}; }
    constexpr operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(view()); }
    std::string str() const { return std::string(view()); }
};

template <std::size_t N>
consteval Cp1251Text<N> W(const char (&utf8)[N]) {
    Cp1251Text<N> out;
    std::size_t i = 0;
    while (i + 1 < N) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        std::size_t length = 1;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            length = 2;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            length = 3;
        } else {
            throw "character not in Windows-1251";
        }
        for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.bytes[out.size++] = cp1251_detail::ByteOf(cp);
        i += length;
    }
    return out;
}

}  // namespace quizora

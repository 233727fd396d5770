#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Russian texts of the system are written in the source as UTF-8 and turned
// into Windows-1251 bytes at compile time: W("Далее->") is the text the
// program shows and writes. A character the code page cannot hold does not
// compile.
namespace quizora {

namespace cp1251_detail {

inline constexpr std::array<char16_t, 64> Upper80ToBF = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char ByteOf(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(cp - 0x0410 + 0xC0);
    for (std::size_t i = 0; i < Upper80ToBF.size(); ++i) {
        if (Upper80ToBF[i] == cp) return static_cast<char>(0x80 + i);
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

/*
 * Converts bytes to base64 text and back through a 32-bit group that holds three bytes as four
 * 6-bit values. Both directions treat a short last group apart: the encoder pads it with "=", the
 * decoder works out its bytes from how many characters are left over.
 */
#include "exchange/base64.h"

#include <cstdint>

namespace quizora::exchange {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string text;
    // Four characters for three bytes, one line end for every 57 bytes (76 / 4 * 3), and room for
    // the last group.
    text.reserve(bytes.size() / 3 * 4 + bytes.size() / 57 + 8);
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0U);
        // A group of `count` bytes gives count + 1 characters and "=" for the rest: the single
        // byte "M" becomes "TQ==".
        for (std::size_t k = 0; k < 4; ++k)
            text += k <= count ? Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
        lineLength += 4;
        // The line end is added only when more bytes follow, so the text never ends with one.
        if (lineLength == 76 && i + 3 < bytes.size()) {
            text += '\n';
            lineLength = 0;
        }
    }
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int filled = 0;
    bool padding = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        const int value = ValueOf(c);
        // Once a "=" has been seen, only blanks and further "=" may follow.
        if (value < 0 || padding) return std::nullopt;
        group = group << 6 | static_cast<std::uint32_t>(value);
        if (++filled == 4) {
            bytes += static_cast<char>(group >> 16 & 0xFF);
            bytes += static_cast<char>(group >> 8 & 0xFF);
            bytes += static_cast<char>(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    // One leftover character carries 6 bits, too few for a byte.
    if (filled == 1) return std::nullopt;
    // Two leftover characters carry 12 bits, one byte and 4 spare bits; three carry 18, two bytes
    // and 2 spare bits. The shifts drop the spare bits.
    if (filled == 2) bytes += static_cast<char>(group >> 4 & 0xFF);
    if (filled == 3) {
        bytes += static_cast<char>(group >> 10 & 0xFF);
        bytes += static_cast<char>(group >> 2 & 0xFF);
    }
    return bytes;
}

}  // namespace quizora::exchange

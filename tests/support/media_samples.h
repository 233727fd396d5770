#pragma once

#include <cstdint>
#include <string>

namespace quizora::testing {

// A PCM WAV file (mono, 16-bit) of `milliseconds` of silence, made in code
// so media tests need no sample files.
inline std::string SilentWav(int milliseconds, int sampleRate = 8000) {
    const auto dataBytes = static_cast<std::uint32_t>(sampleRate) * static_cast<std::uint32_t>(milliseconds) / 1000u * 2u;
    std::string wav;
    const auto put32 = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) wav += static_cast<char>((value >> (8 * i)) & 0xFFu);
    };
    const auto put16 = [&](std::uint16_t value) {
        wav += static_cast<char>(value & 0xFFu);
        wav += static_cast<char>(value >> 8);
    };
    wav += "RIFF";
    put32(36 + dataBytes);
    wav += "WAVEfmt ";
    put32(16);                                          // format chunk size
    put16(1);                                           // PCM
    put16(1);                                           // mono
    put32(static_cast<std::uint32_t>(sampleRate));
    put32(static_cast<std::uint32_t>(sampleRate) * 2);  // bytes per second
    put16(2);                                           // bytes per frame
    put16(16);                                          // bits per sample
    wav += "data";
    put32(dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}

}  // namespace quizora::testing

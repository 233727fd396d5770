#pragma once

#include <cstddef>

// The two byte scrambles of the system. The player and quizora-pack share
// these values, so a package built by one is read by the other and a log
// file written by the player is decoded by the tool.
namespace quizora {

// Every byte of a stored test definition is combined with this byte by
// exclusive-or.
inline constexpr unsigned char DefinitionScrambleByte = 0xA7;

// A log file is the text report with every byte b replaced by
// (255 - b - LogScrambleConstant) mod 256.
inline constexpr unsigned char LogScrambleConstant = 0x3C;

// Applies the log scramble in place to the first `length` bytes; a length
// of 0 or less changes nothing. The step is its own inverse.
inline void ScrambleLog(char* buffer, long long length) {
    for (long long i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(buffer[i]);
        buffer[i] = static_cast<char>(static_cast<unsigned char>(255 - byte - LogScrambleConstant));
    }
}

}  // namespace quizora

#include "terminal_text.h"

namespace quizora::pack {

std::string TerminalText(std::string_view utf8) {
    static constexpr char Hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            const auto code = static_cast<unsigned char>(utf8[++i]);
            out += "\\u00";
            out += Hex[code >> 4];
            out += Hex[code & 15];
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out;
}

}  // namespace quizora::pack

/*
 * Converts text one character at a time between Windows-1251 bytes and code points.
 */
#include "platform/wx_text.h"

#include "package/cp1251.h"

namespace quizora {

wxString ToWx(std::string_view cp1251Text) {
    wxString out;
    out.reserve(cp1251Text.size());
    // A plain char may be signed; without the unsigned cast, byte 0xC0 would reach the lookup as a
    // negative number.
    for (char c : cp1251Text) out += wxUniChar(static_cast<wxUint32>(cp1251::ToCodePoint(static_cast<unsigned char>(c))));
    return out;
}

std::string FromWx(const wxString& text) {
    std::string out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        const auto byte = cp1251::FromCodePoint(static_cast<char32_t>(c.GetValue()));
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

}  // namespace quizora

/*
 * Turns Windows-1251 names into paths of this system, and makes and measures names for files that
 * may travel between systems.
 */
#include "platform/file_names.h"

#include <algorithm>

#include "package/cp1251.h"
#include "package/item_names.h"

namespace quizora {

std::filesystem::path PathFromText(std::string_view text) {
    std::string utf8 = cp1251::ToUtf8(text);
#ifndef _WIN32
    for (char& c : utf8) {
        if (c == '\\') c = '/';
    }
#endif
    // Built from a u8string, so that the path reads the bytes as UTF-8 and not in the ANSI code
    // page on Windows.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

bool NamesAnotherSystemsDrive([[maybe_unused]] std::string_view text) {
#ifdef _WIN32
    return false;
#else
    const bool letter = !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
    return letter && text.size() >= 2 && text[1] == ':';
#endif
}

std::string SafeFileNamePart(std::string_view text) {
    std::string safe(text);
    for (char& c : safe) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    // Without a dot, find gives npos and min makes it the end of the name: "CON" becomes "CON_",
    // "NUL.wav" becomes "NUL_.wav".
    const std::size_t stemEnd = std::min(safe.find('.'), safe.size());
    if (IsDeviceName(std::string_view(safe).substr(0, stemEnd))) safe.insert(stemEnd, "_");
    return safe;
}

std::size_t FileNameUnits(std::string_view text) { return cp1251::ToUtf8(text).size(); }

}  // namespace quizora

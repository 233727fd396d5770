/*
 * Turns errno values, Windows error codes and std::error_code into UTF-8 text. ErrorCodeText
 * chooses the path by the category: on Windows the system category goes to FormatMessageW and the
 * generic one to the C library's wide texts, both converted by Utf8Of. Elsewhere both categories
 * hold errno values and share ErrnoText, which reads its texts through one locale object made on
 * first use. A code of another category gives its own message().
 */
#include "package/system_error_text.h"

#include <cstring>
#include <iterator>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>
#endif

namespace quizora {
namespace {

#ifdef _WIN32

std::string Utf8Of(std::wstring_view text) {
    if (text.empty()) return {};
    // The first call has no buffer and only returns the size in bytes, the second fills the
    // string. The length is passed explicitly, so no terminating zero is counted. An empty text
    // has to leave earlier, since a length of 0 is an error to this function.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// Without the full stop and line break the system ends its texts with.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}

#else

// The user's language for messages with UTF-8 as the character set, made
// once. A language the system has no locale for falls back to the C
// library's own English texts.
locale_t MessageLocale() {
    static const locale_t locale = [] {
        const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (utf8 == static_cast<locale_t>(nullptr)) return utf8;
        // newlocale replaces only the categories in its mask, so the character set of the first
        // call stays and just the messages change. On failure the base is untouched and still
        // usable; on success it belongs to the new locale and must not be used again.
        const locale_t user = newlocale(LC_MESSAGES_MASK, "", utf8);
        return user != static_cast<locale_t>(nullptr) ? user : utf8;
    }();
    return locale;
}

#endif

}  // namespace

#ifdef _WIN32

std::string ErrnoText(int errnoValue) {
    wchar_t text[256] = {};
    if (_wcserror_s(text, std::size(text), errnoValue) != 0) return "ошибка " + std::to_string(errnoValue);
    return Utf8Of(text);
}

std::string WindowsErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // A length of 0 means that no buffer was allocated, so this path has nothing to free.
    if (length == 0) return "ошибка " + std::to_string(code);
    // Copied out before LocalFree, since the view points into the system's buffer.
    std::string utf8 = Trimmed(Utf8Of(std::wstring_view(text, length)));
    LocalFree(text);
    return utf8;
}

std::string ErrorCodeText(const std::error_code& error) {
    if (error.category() == std::system_category()) return WindowsErrorText(static_cast<unsigned long>(error.value()));
    if (error.category() == std::generic_category()) return ErrnoText(error.value());
    return error.message();
}

#else

std::string ErrnoText(int errnoValue) {
    const locale_t locale = MessageLocale();
    if (locale == static_cast<locale_t>(nullptr)) return std::strerror(errnoValue);
    return strerror_l(errnoValue, locale);
}

std::string ErrorCodeText(const std::error_code& error) {
    if (error.category() == std::system_category() || error.category() == std::generic_category())
        return ErrnoText(error.value());
    return error.message();
}

#endif

}  // namespace quizora

#pragma once

#include <string>
#include <system_error>

// The system's own texts for its errors, in the user's language and as
// UTF-8 on every system: never transliterated to Latin letters (as the C
// library does for a program whose character set is left at "C"), never
// in the ANSI code page of Windows. The package's file streams need them,
// so they live at the bottom.
namespace quizora {

// The text of an errno value.
std::string ErrnoText(int errnoValue);

#ifdef _WIN32
// The text of a GetLastError code.
std::string WindowsErrorText(unsigned long code);
#endif

// The text of an error code of the standard library (file system calls):
// its category tells whether it holds an errno value or a system code.
std::string ErrorCodeText(const std::error_code& error);

}  // namespace quizora

#pragma once

#include <filesystem>
#include <string>

namespace quizora::pack {

// Reads a definition file (a regular file, ReadRegularFile) as Windows-1251 text. A file that is valid UTF-8
// and holds a byte above 127 (or starts with the UTF-8 byte-order mark) is
// taken as UTF-8 and converted, and so is UTF-16 (a byte-order mark, or
// zero bytes beside the Latin letters of the keys, tells it); a character
// that Windows-1251 cannot hold is an InputError naming its line. Any other
// text with zero bytes (UTF-32, a file that is no text) is an InputError
// naming what it is.
std::string ReadDefinitionText(const std::filesystem::path& file);

// A file's name as a package item name (Windows-1251), or an InputError
// when the code page cannot hold it.
std::string ItemNameOf(const std::filesystem::path& file);

// A package item name as a UTF-8 text for the terminal.
std::string ShowItemName(const std::string& name);

}  // namespace quizora::pack

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The names of package items as files. quizora-pack builds only tests whose
// every item can be unpacked, and unpacking writes only such items, so the
// two keep one rule.
namespace quizora {

// What an unpacked test may hold: a test of a few hundred pictures and
// sounds fits easily, a package made to fill a disk with files does not.
inline constexpr std::size_t MaxUnpackedItems = 10000;
inline constexpr std::uint64_t MaxUnpackedBytes = std::uint64_t{1} << 30;

// Whether Windows opens a file of this name part (the text before the first
// "." of a name) as a device, whatever its extension: "NUL.wav" is NUL.
// Trailing blanks and dots are ignored, as Windows ignores them.
bool IsDeviceName(std::string_view stem);

// Why a package item named `name` (Windows-1251) cannot be written as a
// file of its own in a folder, on any system, or nothing when it can: an
// empty name, "." and "..", a hidden name (a leading "."), a path, a
// character that a Windows file name may not hold (control characters
// included), a device name, a blank or "." at the end (Windows drops it), a
// name too long for a file system. Russian UTF-8.
std::optional<std::string> ItemFileNameProblem(std::string_view name);

// The key under which two item names are the same file where letter case
// does not tell files apart (Windows, and macOS): Cyrillic letters fold too.
std::string ItemFileNameKey(std::string_view name);

// A package's first item is the test's definition, named after the test:
// the test's name with ".qz". The test's name is the item's name less its
// last three characters, whatever they are (none for a shorter name).
std::string DefinitionItemName(std::string_view testName);
std::string TestNameOfItem(std::string_view definitionItemName);

}  // namespace quizora

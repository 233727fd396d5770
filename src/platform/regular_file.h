#pragma once

#include <filesystem>
#include <string>

namespace quizora {

// Whether a link at the file's own name is read through or refused.
enum class LinkRule { Follow, Refuse };

// The bytes of `file` when it is a regular file. Anything else is refused
// with a QuizoraError that says what it is, and without waiting on it: a
// FIFO, a device, a folder, a socket; a link when `links` refuses it (a
// link planted in a shared folder would carry another file, perhaps a
// private one, into a test).
std::string ReadRegularFile(const std::filesystem::path& file, LinkRule links);

}  // namespace quizora

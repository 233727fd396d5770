#pragma once

#include <stdexcept>
#include <string>

namespace quizora {

// The one failure type raised inside the core. Handlers catch it at their
// edge (see RunGuarded) and, unless a message is quoted for the case, stay
// silent. The text is Russian UTF-8, for quizora-pack and developers; the player
// never shows it.
class QuizoraError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read that ran past the end of its source or met a length that cannot be.
class ReadError : public QuizoraError {
public:
    using QuizoraError::QuizoraError;
};

// A text that had to hold a number and did not.
class ConversionError : public QuizoraError {
public:
    using QuizoraError::QuizoraError;
};

}  // namespace quizora

#pragma once

#include <stdexcept>

namespace quizora::exchange {

// A source that cannot be read at all (damaged XML, an encoding that is not
// text). The message is Russian and names the line where it can.
class ExchangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace quizora::exchange

// The Aiken reader over arbitrary text, then the definition and GIFT writers
// over what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/aiken_reader.h"
#include "exchange_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    quizora::exchange::LooksLikeAiken(text);
    quizora::fuzz::CheckWrittenBank(quizora::exchange::ReadAiken(text));
    return 0;
}

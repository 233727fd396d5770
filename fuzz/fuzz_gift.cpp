// The GIFT reader over arbitrary text, then the definition and GIFT writers
// over what it read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/gift_reader.h"
#include "exchange_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    quizora::exchange::LooksLikeGift(text);
    quizora::fuzz::CheckWrittenBank(quizora::exchange::ReadGift(text));
    return 0;
}

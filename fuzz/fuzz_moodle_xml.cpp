// The Moodle XML reader over arbitrary bytes (through the format detection
// and the encoding rules), then the definition and GIFT writers over what
// it read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exchange/bank_format.h"
#include "exchange/exchange_error.h"
#include "exchange_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    quizora::exchange::DetectFormat(bytes);
    std::vector<std::string> notes;
    try {
        quizora::fuzz::CheckWrittenBank(quizora::exchange::ReadBank(bytes, quizora::exchange::BankFormat::MoodleXml, notes));
    } catch (const quizora::exchange::ExchangeError&) {
    }
    return 0;
}

// The GIFT reader's answer block: the input is what stands between the
// braces of one question, in the text format its first byte picks, so the
// fuzzer spends its time on answers, weights, feedback and escapes rather
// than on finding a brace. Then the definition and GIFT writers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/gift_reader.h"
#include "exchange_fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    constexpr std::string_view Formats[] = {"", "[html]", "[plain]", "[markdown]", "[moodle]"};
    const std::string_view format = Formats[data[0] % std::size(Formats)];
    const std::string answers(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string question = "::Вопрос::" + std::string(format) + "Текст {" + answers + "}";
    quizora::fuzz::CheckWrittenBank(quizora::exchange::ReadGift(question));
    return 0;
}

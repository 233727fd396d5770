// quizora-pack check over arbitrary definition text: the checker indexes
// sections and keys by hashes, groups themes and counts findings per rule,
// all of which must hold for any bytes.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "checker/definition_checker.h"
#include "findings_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto findings = quizora::checker::CheckDefinition(
        text, [](std::string_view name) { return name.size() % 2 == 0; }, "в тесте",
        [](std::string_view path) -> std::optional<bool> { return path.size() % 2 == 0; });
    int line = 0;
    std::map<std::string, std::size_t> perRule;
    for (const auto& finding : findings) {
        if (finding.line < line || finding.line < 1) __builtin_trap();  // ordered by line
        line = finding.line;
        if (finding.message.empty() || ++perRule[finding.rule] > 101) __builtin_trap();
        quizora::pack::FormatFinding("t.ini", finding);
    }
    quizora::pack::FindingsJson("t.ini", findings);
    return 0;
}

// Findings of `quizora-pack check` in the style of compilers.
#include "findings_report.h"
#include "terminal_text.h"

namespace quizora::pack {

using checker::Finding;
using checker::Severity;

std::string FormatFinding(std::string_view file, const Finding& finding) {
    std::string line = std::string(file) + ":" + std::to_string(finding.line) + ": " +
                       (finding.severity == Severity::Error ? "ошибка" : "предупреждение") + ": ";
    // The place is printed as far as it is known: "[Section] Key: ", "[Section]: ", "Key: " or
    // nothing at all.
    if (!finding.section.empty()) {
        line += "[" + finding.section + "]";
        line += finding.key.empty() ? ": " : " " + finding.key + ": ";
    } else if (!finding.key.empty()) {
        line += finding.key + ": ";
    }
    // Escaping is applied to the finished line, so the file name, section and key are covered
    // along with the message.
    return TerminalText(line + finding.message);
}

}  // namespace quizora::pack

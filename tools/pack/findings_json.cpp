// Findings of `quizora-pack check` as one JSON document.
#include <algorithm>

#include "findings_report.h"

namespace quizora::pack {

using checker::Finding;
using checker::Severity;
namespace {

// Returns the text as a quoted JSON string. Bytes from 0x80 up are copied unchanged, so the caller
// must pass UTF-8 for the document to be valid.
std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // As a signed char a UTF-8 byte would be negative and be taken for a control character
        // below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (byte < 0x20) {
            static constexpr char Hex[] = "0123456789abcdef";
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::string FindingsJson(std::string_view file, const std::vector<Finding>& findings) {
    const auto errors = std::count_if(findings.begin(), findings.end(),
                                      [](const Finding& finding) { return finding.severity == Severity::Error; });
    // Whatever is not an Error counts as a warning: 5 findings with 2 errors give 3 warnings.
    std::string json = "{\n  \"file\": " + JsonString(file) + ",\n  \"errors\": " + std::to_string(errors) +
                       ",\n  \"warnings\": " + std::to_string(static_cast<long>(findings.size()) - errors) +
                       ",\n  \"findings\": [";
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& finding = findings[i];
        // The separator goes before each entry, so no comma is left after the last one, which JSON
        // forbids.
        json += i == 0 ? "\n" : ",\n";
        json += "    {\"line\": " + std::to_string(finding.line) + ", \"severity\": \"" +
                (finding.severity == Severity::Error ? "error" : "warning") + "\", \"rule\": " +
                JsonString(finding.rule) + ", \"section\": " + JsonString(finding.section) +
                ", \"key\": " + JsonString(finding.key) + ", \"message\": " + JsonString(finding.message) + "}";
    }
    json += findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

}  // namespace quizora::pack

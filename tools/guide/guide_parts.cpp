/*
 * Replaces the text between a mark and its end mark with a table made afresh from the key
 * reference. WithGeneratedParts walks the guide line by line and copies what it reads; at a mark
 * it lets PartFor choose the table, then jumps over the old text to the end mark. The marks stay
 * in the result, so it can be run through again.
 */
#include "guide_parts.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "key_reference.h"

namespace quizora::guide {
namespace {

constexpr std::string_view KeysMark = "<!-- ключи: ";
constexpr std::string_view ValuesMark = "<!-- точные значения -->";
constexpr std::string_view EndMark = "<!-- конец -->";

// The names a mark may use. The array size is part of the type, so a new group needs both an entry
// and a higher count.
constexpr std::array<std::pair<std::string_view, KeyGroup>, 12> Groups = {{
    {"selection", KeyGroup::Selection},
    {"time-limits", KeyGroup::TimeLimits},
    {"passwords", KeyGroup::Passwords},
    {"grading", KeyGroup::Grading},
    {"results", KeyGroup::Results},
    {"personal-data", KeyGroup::PersonalData},
    {"font", KeyGroup::Font},
    {"version", KeyGroup::Version},
    {"themes", KeyGroup::Themes},
    {"question-text", KeyGroup::QuestionText},
    {"question-answer", KeyGroup::QuestionAnswer},
    {"question-other", KeyGroup::QuestionOther},
}};

std::string PartFor(std::string_view markLine) {
    if (markLine == ValuesMark) return pack::ExactValuesMarkdown();
    // Cuts away the opening and the four characters of " -->": "<!-- ключи: selection -->" gives
    // "selection".
    const std::string_view id = markLine.substr(KeysMark.size(), markLine.size() - KeysMark.size() - 4);
    for (const auto& [name, group] : Groups) {
        if (name == id) return pack::KeyTableMarkdown(group);
    }
    throw std::runtime_error("неизвестная группа ключей в отметке " + std::string(markLine));
}

}  // namespace

std::string WithGeneratedParts(std::string_view guide) {
    std::string out;
    std::size_t pos = 0;
    while (pos < guide.size()) {
        std::size_t end = guide.find('\n', pos);
        if (end == std::string_view::npos) end = guide.size();
        const std::string_view line = guide.substr(pos, end - pos);
        out.append(line);
        if (end < guide.size()) out += '\n';
        pos = end + 1;
        const bool keys = line.starts_with(KeysMark) && line.ends_with(" -->");
        if (!keys && line != ValuesMark) continue;
        // Starts at the line break that ends the mark's own line, so a part with nothing in it yet
        // is found too.
        const std::size_t close = guide.find(std::string("\n") + std::string(EndMark), pos - 1);
        if (close == std::string_view::npos) throw std::runtime_error("нет отметки конца после " + std::string(line));
        // Nothing is put between the part and the end mark, so the part has to end with its own
        // line break.
        out += PartFor(line);
        pos = close + 1;  // the end mark is copied as an ordinary line
    }
    return out;
}

}  // namespace quizora::guide

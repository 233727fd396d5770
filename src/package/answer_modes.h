#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quizora {

// How the student answers a question: the values of "TypeOtvet".
enum class AnswerMode { Choice = 0, Typed = 1, Ordering = 2 };

// What every program and layer knows of an answer mode, in one place: its
// value of "TypeOtvet", its name in attempt files, whether its question has
// variants, its bit in the key table's sets of modes and its name in a word. The layers' own
// rules for a mode (showing, scoring, writing a bank, the editor's form)
// live in their layer, one file per mode where a layer has several.
struct AnswerModeInfo {
    AnswerMode mode;
    int typeOtvet;                 // the value of "TypeOtvet"
    std::string_view recordName;   // "mode" in an attempt file
    bool hasVariants;              // "NumberOtvet" and the variants "1" … "N"
    unsigned keyTableBit;          // the mode's bit in the key table's sets of modes
    std::string_view shortName;    // the mode in a word, UTF-8: the editor's list, gather's tables
};

inline constexpr std::array<AnswerModeInfo, 3> AnswerModes = {{
    {AnswerMode::Choice, 0, "choice", true, 1, "выбор"},
    {AnswerMode::Typed, 1, "typed", false, 2, "ввод"},
    {AnswerMode::Ordering, 2, "ordering", true, 4, "порядок"},
}};

// The entry of `mode`.
constexpr const AnswerModeInfo& InfoOf(AnswerMode mode) {
    for (const AnswerModeInfo& info : AnswerModes)
        if (info.mode == mode) return info;
    return AnswerModes.front();
}

// The mode of a "TypeOtvet" value: any value that names no mode is choice,
// as the player has always read it.
constexpr AnswerMode AnswerModeOf(int typeOtvet) {
    for (const AnswerModeInfo& info : AnswerModes)
        if (info.typeOtvet == typeOtvet) return info.mode;
    return AnswerMode::Choice;
}

// The mode an attempt file names, if any.
constexpr std::optional<AnswerMode> AnswerModeNamed(std::string_view recordName) {
    for (const AnswerModeInfo& info : AnswerModes)
        if (info.recordName == recordName) return info.mode;
    return std::nullopt;
}

}  // namespace quizora

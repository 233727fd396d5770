#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "package/answer_modes.h"

namespace quizora {

// The keys of one question section as a writer puts them down, each value
// the text the definition holds. A key a question needs is written even
// when its value is empty: a missing key takes the value of the question
// before. The optional ones are written only when given (an empty given
// value included).
struct QuestionBlock {
    // Each member has an initializer, so that a block written with
    // designated initializers names only the keys it uses.
    AnswerMode mode = AnswerMode::Choice;
    std::string text{};                        // "Vopros"
    std::vector<std::string> variants{};       // "1" … "N", their count in "NumberOtvet" (choice, ordering)
    std::string rightNumbers{};                // "TrueOtvet" (choice)
    std::string typedAnswer{};                 // "KeyBoard" (typed)
    std::string order{};                       // "Str" (ordering)
    std::string points{};                      // "Ball"
    std::optional<std::string> theme{};        // "Theme"
    std::optional<std::string> media{};        // "Media"
    std::optional<std::string> explanation{};  // "Obver"
};

// Where a block's keys may stand apart from the usual order. The usual one
// is how definitions are written from a question bank and how the editor
// makes a new question; the template's examples read as a question is
// read, its text first and its theme after its points.
struct QuestionBlockOrder {
    bool textFirst = false;         // "Vopros" before "TypeOtvet"
    bool themeAfterPoints = false;  // "Theme" after "Ball" rather than first
};

// The block's keys and values in order: "Theme", "TypeOtvet", "Vopros",
// the mode's keys ("KeyBoard"; or "NumberOtvet", "1" … "N" and "TrueOtvet"
// or "Str"), "Ball", "Media", "Obver".
std::vector<std::pair<std::string, std::string>> QuestionBlockKeys(const QuestionBlock& block,
                                                                   QuestionBlockOrder order = {});

}  // namespace quizora

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "package/definition_keys.h"

namespace quizora::document {

// One variant of a choice or ordering question.
struct Variant {
    std::string text;
    bool right = false;  // choice: a right answer
    bool operator==(const Variant&) const = default;
};

// A question as the editor's form shows it: the question's own keys, not
// the values the player would carry over from the question before.
struct QuestionFields {
    AnswerMode mode = AnswerMode::Choice;
    std::string text;               // "Vopros" as stored
    std::vector<Variant> variants;  // ordering: in the right order
    std::string expected;           // "KeyBoard"
    std::string points;             // "Ball"
    std::string theme;
    std::string time;  // own limit in seconds
    std::string media;
    std::string explanation;  // "Obver"
};

// A question text as the teacher edits it: with definition version "3" each
// "#" is a line break, otherwise the text stands as it is. The stored form
// is its exact inverse, so editing nothing changes nothing; without version
// "3" a line break cannot be stored and becomes a blank.
std::string EditableQuestionText(std::string_view stored, bool version3);
std::string StoredQuestionText(std::string_view edited, bool version3);

// "TrueOtvet" of the ticked variants: their numbers joined by ",".
std::string RightNumbersText(const std::vector<Variant>& variants);
// "Str" of an ordering question: each text followed by "#".
std::string OrderText(const std::vector<Variant>& variants);
// The entries of a "Str" value; the empty piece after the last "#" is not one.
std::vector<std::string> SplitOrder(std::string_view str);

}  // namespace quizora::document

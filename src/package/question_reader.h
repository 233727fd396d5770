#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "package/answer_modes.h"

namespace quizora {

class IniFile;

// One question section of the definition as it is written: each key the
// section has of its own, or none. The player, the checker and the bank
// export read a question's keys through ReadQuestionKeys, and carry what a
// question lacks through CarriedKeys, so the three can never read one
// question differently. (The editor edits the section's lines as written.)
struct QuestionKeys {
    std::string section;
    std::optional<AnswerMode> mode;          // "TypeOtvet", when it is a whole number
    std::optional<std::string> text;         // "Vopros"
    std::optional<std::string> variantCount;  // "NumberOtvet" as written
    std::optional<std::string> rightNumbers;  // "TrueOtvet"
    std::optional<std::string> typedAnswer;  // "KeyBoard"
    std::optional<std::string> order;        // "Str"
    std::optional<std::string> points;       // "Ball"
    std::optional<std::string> theme;        // "Theme"
    std::optional<std::string> time;         // "Time"
    std::optional<std::string> media;        // "Media"
    std::optional<std::string> explanation;  // "Obver"
};

QuestionKeys ReadQuestionKeys(const IniFile& definition, std::string_view section);

// What a question without a key of its own takes from the question read
// before it: the answer mode, the typed answer, the order, the theme, the
// medium and (in a version "3" definition) the text. Each Take returns the
// value in effect for `question` and keeps it for the next one.
//
// The readers differ only in which question comes "before": the player
// carries in the order it shows and scores questions, the checker and the
// bank export in the order of the text (a test's order without "Random").
struct CarriedKeys {
    AnswerMode mode = AnswerMode::Choice;
    std::string typedAnswer;
    std::string order;
    std::string theme;
    std::string media;
    std::string text;

    AnswerMode TakeMode(const QuestionKeys& question) { return mode = question.mode.value_or(mode); }
    const std::string& TakeTypedAnswer(const QuestionKeys& question) { return Take(typedAnswer, question.typedAnswer); }
    const std::string& TakeOrder(const QuestionKeys& question) { return Take(order, question.order); }
    const std::string& TakeTheme(const QuestionKeys& question) { return Take(theme, question.theme); }
    const std::string& TakeMedia(const QuestionKeys& question) { return Take(media, question.media); }
    // Only a version "3" definition carries the text; in any other a
    // question without "Vopros" has the empty text.
    std::string TakeText(const QuestionKeys& question, bool version3) {
        return version3 ? Take(text, question.text) : question.text.value_or(std::string());
    }

private:
    static const std::string& Take(std::string& carried, const std::optional<std::string>& own) {
        if (own) carried = *own;
        return carried;
    }
};

}  // namespace quizora

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/answer_modes.h"

// A question bank in the form the exchange formats share: what GIFT, Aiken
// and Moodle XML say about a question, reduced to what a definition can
// hold. All text here is UTF-8; the definition writer converts it to
// Windows-1251 and names what the code page cannot hold.
namespace quizora::exchange {

// A variant of a choice question, an accepted answer of a typed one, or an
// item of an ordering question (ordering items stand in the right order).
struct Answer {
    std::string text;
    double fraction = 0;  // the share of the question's points, in percent
};

// A file a question carries, as its source names it.
struct MediaFile {
    std::string name;
    std::string data;
};

struct BankQuestion {
    std::string name;   // the source's title; may be empty
    int number = 0;     // position in the source, counting skipped questions
    std::string label;  // how messages name it: number, title, line
    AnswerMode mode = AnswerMode::Choice;
    bool singleAnswer = true;  // choice: the source lets the student pick one variant
    bool caseSensitive = false;  // typed: the source compares letter case
    std::vector<std::string> text;  // lines of the question text
    std::vector<Answer> answers;
    std::string feedback;  // general feedback, one line
    std::string category;  // the category path as the source writes it
    std::optional<MediaFile> media;
    double points = 1;
};

// What could not be carried over: a skipped question or a part of one.
struct Loss {
    std::string question;  // the question's label; empty for the file as a whole
    std::string what;
    int number = 0;  // the question's position in the source, for the order of messages
};

struct QuestionBank {
    std::vector<BankQuestion> questions;
    std::vector<Loss> losses;
};

// A true-or-false question is held as a choice of one of these two
// variants, in this order.
inline constexpr std::string_view TrueVariant = "Верно";
inline constexpr std::string_view FalseVariant = "Неверно";

// Whether `question` is such a question, which GIFT and Moodle XML write
// in their own true-or-false form.
bool IsTrueFalse(const BankQuestion& question);

// The losses as message lines: one line per question, its losses joined
// with "; ", in the order of the questions in the source.
std::vector<std::string> LossLines(const std::vector<Loss>& losses);

// The last part of a category path ("$course$/top/Физика/Механика" gives
// "Механика"); "/" escaped as "//" stays inside a part.
std::string CategoryTheme(const std::string& path);

// A label for messages: "вопрос 3 «Имя» (строка 12)"; parts that are not
// known are left out.
std::string QuestionLabel(int number, const std::string& name, int line);

}  // namespace quizora::exchange

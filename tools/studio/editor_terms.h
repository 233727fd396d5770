#pragma once

#include <string>
#include <string_view>

#include "checker/definition_checker.h"

// What the editor calls the parts of a definition. The teacher sees fields
// and choices, never keys and codes: a question is named by its number in
// the list and a field by the label its form shows. Key names and file
// lines stay in a details column for those who edit the file by hand.
namespace quizora::studio {

// The label of the form field that holds a question's key ("Баллы"), or of
// the settings field that holds a key of [Questions]; empty for a key the
// editor has no field for. Keys are ASCII, in any letter case.
std::string QuestionFieldLabel(std::string_view key);
std::string SettingFieldLabel(std::string_view key);

// Where a text speaks of keys, as the checker's messages and the key
// table's help texts do.
enum class TermsOf { Question, Settings };

// `text` (UTF-8) with key names put as the editor's field labels and exact
// values as the labels of their choices: "нет ключа Ball" becomes
// "не заполнено поле «Баллы»", "GeneralTime=net" becomes
// "«Ограничение времени»: «на каждый вопрос»".
std::string InEditorTerms(std::string_view text, TermsOf terms);

// How a finding reads in the editor: where ("Вопрос 4, поле «Своё время»";
// `question` is the 0-based index of the question it concerns, or -1), what
// (the message in the editor's terms) and the file's details ("строка 12,
// [Вопрос4] Time").
struct FindingText {
    std::string where;
    std::string what;
    std::string details;
};
FindingText DescribeFinding(const checker::Finding& finding, int question);

}  // namespace quizora::studio

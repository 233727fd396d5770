#pragma once

#include <span>
#include <string_view>

#include "package/answer_modes.h"

namespace quizora {

// Every key the player reads, described once for the people who write
// definitions: its section, type, default, the exact values that mean
// something and what it does. The checker's "unknown key" findings, the
// teacher's guide, the definition template and the editor's field labels
// are all made from this table, so they follow the player.
//
// The texts are Russian in UTF-8 (they are shown on terminals, in the guide
// and in windows, never written into a package); key names and values are
// ASCII, as the definition writes them.

// Where a key stands.
enum class KeySection {
    Questions,  // [Questions]: the test's settings
    Version,    // [Version]
    Themes,     // [Themes]: questions per theme
    Question,   // any other section: one question
};

// How the player reads the value.
enum class KeyType {
    Text,          // as written, blanks at both ends removed
    NumberAsText,  // a whole number; text that is none stops what reads it
    WholeNumber,   // a whole number; text that is none gives the default
    Flag,          // a whole number, 0 is off and any other is on
};

// What a teacher wants to set: the headings of the guide and the editor.
enum class KeyGroup {
    Selection,       // order and selection of the questions, going back
    TimeLimits,      // overall and per-question time limits
    Passwords,       // start and exit passwords, one running copy
    Grading,         // the mark scale and the pass verdict
    Results,         // what the student may see and what is saved, and where
    PersonalData,    // the captions of the personal-data fields
    Font,            // font and colour of questions, answers and protocol
    Version,         // [Version]
    Themes,          // [Themes]
    QuestionText,    // a question's text, media and explanation
    QuestionAnswer,  // a question's answer mode, variants and correct answer
    QuestionOther,   // a question's points, theme and own time limit
};

// How a key's name is matched.
enum class KeyNaming {
    Exact,          // the name as given, without regard to letter case
    VariantNumber,  // "1", "2", ... : the variants of a question
    ThemeName,      // any name: a theme of [Themes]
};

// The answer modes of the questions that read a key (a bit set); settings
// have none.
inline constexpr unsigned ForChoice = InfoOf(AnswerMode::Choice).keyTableBit;
inline constexpr unsigned ForTyped = InfoOf(AnswerMode::Typed).keyTableBit;
inline constexpr unsigned ForOrdering = InfoOf(AnswerMode::Ordering).keyTableBit;
inline constexpr unsigned ForEveryMode = ForChoice | ForTyped | ForOrdering;

// A value that the player compares exactly, letter case included, and what
// it does. An empty `value` stands for the empty text.
struct KeyValue {
    std::string_view value;
    std::string_view meaning;
};

struct DefinitionKey {
    KeySection section;
    std::string_view name;  // "Nazad"; "1…N" for variants, "название темы" for themes
    KeyNaming naming;
    KeyType type;
    KeyGroup group;
    std::string_view label;         // a short caption for a field: "Пароль для выхода"
    std::string_view defaultValue;  // what a missing key means: "нет пароля"
    bool takesPrevious;             // a question without the key keeps the previous question's value
    std::span<const KeyValue> values;  // the exact values that mean something; empty for free values
    std::string_view otherValues;      // what any other value does, when `values` is not empty
    std::string_view description;      // what it does, for teachers: a few sentences
    std::string_view example;          // a sensible value to show in examples and templates
    unsigned answerModes;              // question keys: For... bits; 0 for the other sections
};

// The whole table: [Questions] keys in the guide's order of groups, then
// [Version], [Themes] and the question keys.
std::span<const DefinitionKey> DefinitionKeys();

// The table's entry for a key of a section (names without regard to letter
// case; `name` is Windows-1251 or ASCII), or nullptr when the player never
// reads it there.
const DefinitionKey* FindDefinitionKey(KeySection section, std::string_view name);

// The section a section name stands for: "Questions", "Version" and
// "Themes" without regard to letter case; any other name is a question.
KeySection SectionOfName(std::string_view sectionName);

// "[Questions]", "[Version]", "[Themes]", "[вопрос]" (UTF-8).
std::string_view SectionTitle(KeySection section);

// A short Russian name of a type: "текст", "число", "0 или 1".
std::string_view KeyTypeName(KeyType type);

// The heading of a group: "Порядок и выбор вопросов".
std::string_view KeyGroupTitle(KeyGroup group);

}  // namespace quizora

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "checker/name_distance.h"
#include "package/definition_key_table.h"

// What `quizora-pack check` knows of the names and values a teacher
// guesses: a key or section written the way it sounds ("Пароль",
// "AutoSave", "[Question]"), and reserved values written the way they mean
// ("да", "Yes", "true"). All names and values are Windows-1251; the
// answers are UTF-8 texts for findings.
namespace quizora::checker {

// The keys a name written in `section` probably means, as the end of a
// finding ("PassTest (пароль для начала теста) или Parol (пароль для
// выхода)"), or nothing. Finds misspellings of the real keys (at most two
// slips, and no more than one in three letters) and the usual guesses in
// Russian and English.
std::optional<std::string> LikelyKeys(KeySection section, std::string_view name);

// The reserved section a section name probably means ("Questions",
// "Version", "Themes"), or nothing.
std::optional<std::string_view> LikelySection(std::string_view name);

// Why a value of a setting that compares its value exactly does not act
// and what to write instead, as the rest of a finding; nothing when the
// value is one of the exact values or plainly means "off".
struct ValueAdvice {
    bool caseOnly = false;  // the value differs from a right one only in letter case
    std::string message;
};
std::optional<ValueAdvice> ReservedValueAdvice(const DefinitionKey& key, std::string_view value);

// The first letter of a UTF-8 text in lower case (Latin and Russian).
std::string LowerFirst(std::string_view utf8);

}  // namespace quizora::checker

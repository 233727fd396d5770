#pragma once

#include <string>
#include <string_view>

#include "package/definition_key_table.h"

// The key reference made from the key table: for the terminal
// (`quizora-pack help format`), as Markdown tables for the teacher's guide,
// and as the definition template of `quizora-pack new`. All UTF-8.
namespace quizora::pack {

// The whole reference for a terminal of 80 columns.
std::string KeyReferenceText();

// The Markdown table of one group of keys: key, type, default, what it does
// and the values it understands.
std::string KeyTableMarkdown(KeyGroup group);

// The Markdown table of every value that is compared exactly, and what the
// other values do.
std::string ExactValuesMarkdown();

// A definition to start from, named `testName`: every setting present, the
// unused ones as ";" comments, and one question of each answer mode.
std::string DefinitionTemplate(std::string_view testName);

// `text` broken into lines of at most `width` characters (not bytes), each
// starting with `indent`.
std::string Wrapped(std::string_view text, std::string_view indent, std::size_t width);

}  // namespace quizora::pack

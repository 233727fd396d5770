#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/question_bank.h"

// The exchange formats by name and by content, and reading a source file's
// bytes in any of them.
namespace quizora::exchange {

enum class BankFormat { Gift, Aiken, MoodleXml };

// "gift", "aiken", "moodle-xml".
std::optional<BankFormat> FormatNamed(std::string_view name);
std::string FormatTitle(BankFormat format);  // "GIFT", "Aiken", "Moodle XML"

// Recognised from the content: an XML document (UTF-8 or UTF-16) whose root is <quiz>; an
// "ANSWER: X" line after a variant; GIFT's "::title::", "$CATEGORY:" or an
// answer block in braces. Nothing when none fits.
std::optional<BankFormat> DetectFormat(std::string_view bytes);

// Reads a source file's bytes. `notes` receives remarks that lose nothing
// (a text read as Windows-1251). Throws ExchangeError when the source cannot
// be read at all.
QuestionBank ReadBank(std::string_view bytes, BankFormat format, std::vector<std::string>& notes);

// Writes the bank in a format (GIFT or Moodle XML); `losses` receives what
// the format cannot hold.
std::string WriteBank(const QuestionBank& bank, BankFormat format, std::vector<Loss>& losses);

}  // namespace quizora::exchange

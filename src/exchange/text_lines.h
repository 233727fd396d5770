#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small text helpers the exchange readers and writers share. Text is UTF-8.
namespace quizora::exchange {

// Blanks (space, tab, CR, LF, no-break space) trimmed at both ends.
std::string TrimBlanks(std::string_view text);

// Runs of blanks inside one line made one space, the ends trimmed.
std::string CollapseBlanks(std::string_view text);

// Splits at LF (a CR before it is dropped); every line trimmed, empty lines
// dropped.
std::vector<std::string> NonEmptyLines(std::string_view text);

// The lines joined with one space: a value that must stay on one line.
std::string JoinedLine(const std::vector<std::string>& lines);

// 1-based line number of a byte offset.
int LineAt(std::string_view text, std::size_t offset);

// The first line (1-based) holding bytes that are not UTF-8, or 0.
int FirstNonUtf8Line(std::string_view bytes);

// Reads a source file's text as UTF-8: a UTF-8 byte-order mark is dropped;
// text that is not UTF-8 is taken as Windows-1251 and converted, and
// `warning` then names the first line that was not UTF-8. UTF-16, with
// or without its mark, is converted; UTF-32 and other bytes with zeros
// throw ExchangeError.
std::string SourceTextAsUtf8(std::string_view bytes, std::string& warning);

}  // namespace quizora::exchange

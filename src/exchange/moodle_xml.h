#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/question_bank.h"

// Moodle XML question banks, read and written through pugixml.
namespace quizora::exchange {

// Reads a Moodle XML document: a <quiz> of <question type="...">. Choice
// (multichoice, truefalse), typed (shortanswer) and ordering questions come
// in; category questions set the category of those after them; every other
// type is skipped with a loss. The first picture, sound or video file of a
// question text (base64) becomes its media. A document that is not
// well-formed XML, not a <quiz>, or in an encoding other than UTF-8, UTF-16
// or Windows-1251 throws ExchangeError naming the line.
QuestionBank ReadMoodleXml(std::string_view bytes);

// The bank as a Moodle XML document (UTF-8). A category question opens
// every run of questions of one category; media go into the question text
// as base64 files.
std::string WriteMoodleXml(const QuestionBank& bank, std::vector<Loss>& losses);

}  // namespace quizora::exchange

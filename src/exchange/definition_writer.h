#pragma once

#include <string>
#include <vector>

#include "exchange/question_bank.h"

// Turns a question bank into a definition a teacher could have written:
// [Questions] settings, [Version] 3, one section per question with every
// key it needs spelled out, and [Themes] when asked for.
namespace quizora::exchange {

struct DefinitionOptions {
    std::string sourceName;  // the source file's name, for the heading comment
    std::string formatName;  // "GIFT", "Aiken" or "Moodle XML"
    std::string discipline;  // [Questions] Discipline
    bool themes = false;     // write [Themes] and ask per theme
};

struct WrittenDefinition {
    std::string text;                // UTF-8 with CR LF line ends
    std::vector<MediaFile> media;    // files to write beside it, under safe names
    std::vector<Loss> losses;        // what the definition could not hold
    std::vector<std::string> notes;  // remarks that lose nothing
    int questionCount = 0;
};

WrittenDefinition WriteDefinition(const QuestionBank& bank, const DefinitionOptions& options);

// A media file name that is safe in any folder and in a package: the last
// part of the path, letters (Latin and Cyrillic), digits, ".", "-" and "_"
// kept, anything else "_"; one "." at most, before the ending the player
// takes the kind of media from; never empty, never starting or ending with
// "."; a Windows device name ("CON.png") gets a "_" ("CON_.png").
std::string SafeMediaName(const std::string& sourceName);

}  // namespace quizora::exchange

#pragma once

#include <string>

namespace quizora {

// The test's settings for what happens to the result ([Questions]), as the
// start press read them.
struct ResultSettings {
    bool answerViewerAllowed = false;  // "Protocol" is "da": a protocol line opens the right answer
    std::string autoSaveFolder;        // "AutoSavePath"
    std::string reportFormat;          // "Format"
    bool saveAnswers = false;          // "Answers" is "da": automatic saving adds the attempt file
};

}  // namespace quizora

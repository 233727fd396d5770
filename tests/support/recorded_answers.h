#pragma once

#include <regex>
#include <string>

#include "package/cp1251.h"
#include "testing/attempt.h"

namespace quizora::testing {

// Records an answer to question `number` as scoring does: its outcome and
// its protocol line ("Вопрос № n = верно ( p% ) [b]"). The current question
// is left as it was.
inline void RecordAnswerTo(Attempt& attempt, int number, bool right, int percent, int points) {
    const int current = attempt.Current();
    attempt.GoToQuestion(number - 1);
    attempt.RecordAnswer(attempt.OutcomeOf(points, points, percent), right, std::to_string(percent),
                         std::to_string(points));
    attempt.GoToQuestion(current);
}

// Awards `points` to `theme` as scoring question `number` does, replacing
// what an earlier award for that question gave.
inline void AwardThemePointsTo(Attempt& attempt, int number, const std::string& theme, long long points) {
    const int current = attempt.Current();
    attempt.GoToQuestion(number - 1);
    QuestionKeys own;
    own.theme = theme;
    attempt.TakeTheme(own);
    attempt.AwardThemePoints(points);
    attempt.GoToQuestion(current);
}

// Records the answer a protocol line in UTF-8 describes; false when the
// text is no protocol line.
inline bool RecordProtocolLine(Attempt& attempt, const std::string& lineUtf8) {
    static const std::regex form("Вопрос № ([0-9]+) = (верно|неверно) \\( ([0-9]+)% \\) \\[(-?[0-9]+)\\]");
    std::smatch parts;
    if (!std::regex_match(lineUtf8, parts, form)) return false;
    RecordAnswerTo(attempt, std::stoi(parts[1].str()), parts[2].str() == "верно", std::stoi(parts[3].str()),
                   std::stoi(parts[4].str()));
    return true;
}

// The five header lines the start press writes, with the student's captions and entries.
inline void AddProtocolHead(Attempt& attempt, const std::string& testNameUtf8) {
    const StudentDetails& student = attempt.Student();
    attempt.AddProtocolText(cp1251::FromUtf8("Результаты тестирования по тесту: " + testNameUtf8));
    attempt.AddProtocolText("");
    attempt.AddProtocolText(student.fullNameCaption + " = " + student.fullName);
    attempt.AddProtocolText(student.groupCaption + " = " + student.group);
    attempt.AddProtocolText("");
}

}  // namespace quizora::testing

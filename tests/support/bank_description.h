#pragma once

#include <cstdio>
#include <string>

#include "exchange/question_bank.h"

namespace quizora::testing {

// A question bank as one short text, for tables of expected reads:
//   choice1 «name» Text|line 2 [ right=100 wrong=0 ] fb:… cat:… media:…
// one question per line, then "! label: loss" per loss line.
inline std::string Describe(const exchange::QuestionBank& bank) {
    std::string text;
    for (const auto& q : bank.questions) {
        text += q.mode == AnswerMode::Typed      ? "typed"
                : q.mode == AnswerMode::Ordering ? "order"
                : q.singleAnswer                             ? "choice1"
                                                             : "choiceN";
        if (!q.name.empty()) text += " «" + q.name + "»";
        std::string lines;
        for (const auto& line : q.text) lines += (lines.empty() ? "" : "|") + line;
        text += " " + lines + " [";
        for (const auto& a : q.answers) {
            char fraction[32];
            std::snprintf(fraction, sizeof fraction, "%g", a.fraction);
            text += " " + a.text + "=" + fraction;
        }
        text += " ]";
        if (!q.feedback.empty()) text += " fb:" + q.feedback;
        if (!q.category.empty()) text += " cat:" + q.category;
        if (q.media) text += " media:" + q.media->name;
        if (q.points != 1) {
            char points[32];
            std::snprintf(points, sizeof points, "%g", q.points);
            text += std::string(" points:") + points;
        }
        text += "\n";
    }
    for (const auto& line : exchange::LossLines(bank.losses)) text += "! " + line + "\n";
    return text;
}

}  // namespace quizora::testing

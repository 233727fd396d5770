/*
 * Turns a question bank into GIFT text, one question at a time. WriteGift first checks whether
 * GIFT can hold the question and records what will be dropped, then writes a category line when
 * needed, the title, the text and the answer block built by Answers. Titles, texts, answers and
 * feedback pass through EscapeGift, so their own braces and colons are not read as syntax.
 */
#include "exchange/gift_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quizora::exchange {
namespace {


// Zeros are stripped back to the decimal point, then the point itself: 50.00000 gives "%50%",
// while 33.33333 keeps its digits.
std::string Weight(double fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", fraction);
    std::string formatted = text;
    while (formatted.back() == '0') formatted.pop_back();
    if (formatted.back() == '.') formatted.pop_back();
    return "%" + formatted + "%";
}

// Relies on WriteGift having turned away questions without answers, since front() and answers[0]
// need one.
std::string Answers(const BankQuestion& question) {
    if (question.mode == AnswerMode::Typed) return "=" + EscapeGift(question.answers.front().text);
    if (IsTrueFalse(question)) return question.answers[0].fraction > 0 ? "T" : "F";
    std::string answers;
    for (const auto& answer : question.answers) {
        answers += "\n\t";
        // Without singleAnswer even 100 goes out as "~%100%", because an "=" would make the reader
        // set singleAnswer.
        if (question.singleAnswer && std::fabs(answer.fraction - 100) < 1e-9) answers += "=";
        else if (question.singleAnswer && answer.fraction == 0) answers += "~";
        else answers += "~" + Weight(answer.fraction);
        answers += EscapeGift(answer.text);
    }
    return answers + "\n";
}

// GIFT's own format reads "<" and "&" as HTML: a question whose texts hold
// them is marked plain text, so they come back as they are.
bool LooksLikeHtml(const BankQuestion& question) {
    // The title is not tested: the reader applies no format to it.
    const auto html = [](std::string_view text) { return text.find_first_of("<&") != std::string_view::npos; };
    return std::any_of(question.text.begin(), question.text.end(), html) || html(question.feedback) ||
           std::any_of(question.answers.begin(), question.answers.end(), [&](const Answer& a) { return html(a.text); });
}

}  // namespace

std::string EscapeGift(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (std::string_view("~=#{}:\\").find(c) != std::string_view::npos) escaped += '\\';
        // A real line break could form a blank line, which would end the question on reading.
        if (c == '\n') {
            escaped += "\\n";
            continue;
        }
        escaped += c;
    }
    return escaped;
}

std::string WriteGift(const QuestionBank& bank, std::vector<Loss>& losses) {
    std::string gift = "// Вопросы выгружены командой quizora-pack export.\n";
    std::string category;
    for (const auto& question : bank.questions) {
        auto lose = [&](std::string what) { losses.push_back({question.label, std::move(what), question.number}); };
        // Both skips come before the other losses, so a left-out question is reported once and
        // opens no category.
        if (question.mode == AnswerMode::Ordering) {
            lose("пропущен: в GIFT нет вопросов на упорядочивание (выгрузите в Moodle XML)");
            continue;
        }
        if (question.answers.empty()) {
            lose("пропущен: нет ни одного ответа");
            continue;
        }
        if (question.media) lose("медиафайл «" + question.media->name + "» не записан: в GIFT нет файлов");
        if (std::fabs(question.points - 1) > 1e-9) {
            char points[32];
            std::snprintf(points, sizeof points, "%g", question.points);
            lose(std::string("баллы (") + points + ") не записаны: в GIFT их нет, при импорте будет 1");
        }
        if (question.category != category && !question.category.empty()) {
            category = question.category;
            // The path goes out unescaped because ReadGift does not unescape it.
            gift += "\n$CATEGORY: " + category + "\n";
        }
        std::string text;
        for (const auto& line : question.text) text += (text.empty() ? "" : "\n") + line;
        gift += "\n::" + EscapeGift(question.name) + "::" + (LooksLikeHtml(question) ? "[plain]" : "") + EscapeGift(text) +
                " {" + Answers(question);
        if (!question.feedback.empty()) gift += "####" + EscapeGift(question.feedback);
        gift += "}\n";
    }
    return gift;
}

}  // namespace quizora::exchange

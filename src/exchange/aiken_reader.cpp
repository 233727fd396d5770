/*
 * Reads questions in the Aiken format into a bank. The text is first cut into numbered lines, then
 * the parser walks them once with a single position, taking question text, variants and answer
 * line in turn. A question that breaks the format goes to the bank's losses with a reason, and
 * reading goes on after it. LooksLikeAiken uses the same line tests to recognise the format
 * without parsing.
 */
#include "exchange/aiken_reader.h"

#include <optional>

#include "exchange/text_lines.h"

namespace quizora::exchange {
namespace {

constexpr std::string_view AnswerPrefix = "ANSWER:";

struct Line {
    std::string text;  // trimmed
    int number = 0;
};

// The letter of a variant line ("B) text", "B. text"), and its text.
std::optional<char> VariantLetter(const std::string& line, std::string& text) {
    // At least three characters are needed, so a bare "B)" is not a variant, nor is a lower-case
    // "b) text". The output text is set only on a match.
    if (line.size() < 3 || line[0] < 'A' || line[0] > 'Z' || (line[1] != ')' && line[1] != '.') || (line[2] != ' ' && line[2] != '\t'))
        return std::nullopt;
    text = TrimBlanks(std::string_view(line).substr(3));
    return line[0];
}

bool IsAnswerLine(const std::string& line) { return line.starts_with(AnswerPrefix); }

std::vector<Line> Lines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    int number = 0;
    // "<=" lets a text that ends in a line feed yield a last empty line, and an empty text one
    // empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back({TrimBlanks(text.substr(start, end - start)), ++number});
        start = end + 1;
    }
    return lines;
}

// Reads the questions by descent over the lines: question text, variants,
// answer line.
class AikenParser {
public:
    explicit AikenParser(std::vector<Line> lines) : lines_(std::move(lines)) {}

    // Call once: the bank is moved out. The loop ends because ParseQuestion takes at least one
    // line each time, be it text, variant or answer line.
    QuestionBank Parse() {
        while (SkipEmpty()) ParseQuestion();
        return std::move(bank_);
    }

private:
    bool SkipEmpty() {
        while (at_ < lines_.size() && lines_[at_].text.empty()) ++at_;
        return at_ < lines_.size();
    }

    void ParseQuestion() {
        BankQuestion question;
        const int firstLine = lines_[at_].number;
        // Lost questions are counted too, so the numbers follow the order in the file.
        question.number = ++number_;
        question.label = QuestionLabel(question.number, {}, firstLine);
        std::string variantText;
        // The text: every line up to the first variant.
        while (at_ < lines_.size() && !lines_[at_].text.empty() && !VariantLetter(lines_[at_].text, variantText) &&
               !IsAnswerLine(lines_[at_].text)) {
            question.text.push_back(lines_[at_++].text);
        }
        // Runs parallel to `question.answers`: the letter at an index belongs to the answer at the
        // same index.
        std::vector<char> letters;
        while (at_ < lines_.size()) {
            const auto letter = VariantLetter(lines_[at_].text, variantText);
            if (!letter) break;
            letters.push_back(*letter);
            question.answers.push_back({variantText, 0});
            ++at_;
        }
        if (at_ >= lines_.size() || !IsAnswerLine(lines_[at_].text)) {
            Lose(question, question.answers.empty()
                                                        ? "пропущен: нет вариантов «A) ...» и строки «ANSWER:»"
                                                        : "пропущен: после вариантов нет строки «ANSWER: буква»");
            return;  // the next question starts at the line that stopped this one
        }
        const std::string answer = TrimBlanks(std::string_view(lines_[at_].text).substr(AnswerPrefix.size()));
        const int answerLine = lines_[at_].number;
        // The answer line is used up before the checks below, so a question lost there does not
        // leave it behind to start the next one.
        ++at_;
        // The size stands for "no match". With the letters A, B, C, "ANSWER: B" gives 1, while
        // "ANSWER: D" or "ANSWER: AB" leaves 3 and the question is lost. If a letter occurs twice,
        // the later variant wins.
        std::size_t right = letters.size();
        for (std::size_t i = 0; i < letters.size(); ++i) {
            if (answer.size() == 1 && answer[0] == letters[i]) right = i;
        }
        // Must come before the next check: without variants `right` equals the size as well, and
        // the loss would be given the wrong reason.
        if (question.answers.empty()) {
            Lose(question, "пропущен: нет вариантов «A) ...»");
            return;
        }
        if (right == letters.size()) {
            Lose(question, "пропущен: «ANSWER: " + answer + "» в строке " +
                                                        std::to_string(answerLine) + " не называет ни один вариант");
            return;
        }
        question.answers[right].fraction = 100;
        bank_.questions.push_back(std::move(question));
    }

    void Lose(const BankQuestion& question, std::string what) {
        bank_.losses.push_back({question.label, std::move(what), question.number});
    }

    std::vector<Line> lines_;
    std::size_t at_ = 0;
    int number_ = 0;
    QuestionBank bank_;
};

}  // namespace

QuestionBank ReadAiken(std::string_view text) { return AikenParser(Lines(text)).Parse(); }

bool LooksLikeAiken(std::string_view text) {
    bool afterVariant = false;
    std::string variantText;
    for (const auto& line : Lines(text)) {
        // The answer line has to follow a variant line directly; a blank line between them resets
        // the flag.
        if (afterVariant && IsAnswerLine(line.text)) return true;
        afterVariant = VariantLetter(line.text, variantText).has_value();
    }
    return false;
}

}  // namespace quizora::exchange

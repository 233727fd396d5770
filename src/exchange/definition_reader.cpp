/*
 * Walks the question sections of a definition in order and builds one bank question from each,
 * converting its texts from Windows-1251 to UTF-8. A single CarriedKeys object lives through the
 * whole loop and supplies text, theme, media, typed answer, mode and order, so sections must be
 * visited in the order of the text and none skipped. What cannot be carried over is recorded as a
 * loss under the question's label, and the question is still added.
 */
#include "exchange/definition_reader.h"

#include <algorithm>

#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/ini_file.h"
#include "package/numbers.h"
#include "package/question_reader.h"

namespace quizora::exchange {
namespace {

std::string U(const std::string& text) { return cp1251::ToUtf8(text); }

// A theme as one part of a category path: "/" inside it doubled.
std::string CategoryPart(const std::string& theme) {
    // "/" separates the parts of a category path, so the theme "a/b" becomes "a//b" and stays one
    // part.
    std::string part;
    for (const char c : theme) part += c == '/' ? std::string("//") : std::string(1, c);
    return part;
}

std::vector<std::string> Pieces(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : text) {
        if (c == separator) {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece is added even when empty, so "a#b#" gives "a", "b" and an empty piece.
    // Callers have to deal with that.
    pieces.push_back(piece);
    return pieces;
}

// The variant numbers of a "TrueOtvet" value that can name a variant: a run
// with a leading zero or of more than six digits names none.
std::vector<int> VariantNumbers(const std::string& text) {
    std::vector<int> numbers;
    for (const std::string& run : DigitRuns(text)) {
        // The limit of six digits also keeps std::stoi from overflowing.
        if (run.size() <= 6 && run[0] != '0') numbers.push_back(std::stoi(run));
    }
    return numbers;
}

}  // namespace

QuestionBank ReadDefinitionBank(const IniFile& definition, const MediaSource& media) {
    QuestionBank bank;
    const bool version3 = definition.ReadString(keys::VersionSection, keys::Version, "") == values::Version3;
    // Questions are read as the player shows them in the order of the text.
    CarriedKeys carried;
    int number = 0;
    for (const auto& section : QuestionSections(definition)) {
        ++number;
        const QuestionKeys own = ReadQuestionKeys(definition, section);
        BankQuestion question;
        question.name = U(section);
        question.number = number;
        question.label = QuestionLabel(number, question.name, 0);
        // The label and number are read when a loss is recorded, so both must be set before the
        // first call.
        auto lose = [&](std::string what) { bank.losses.push_back({question.label, std::move(what), question.number}); };

        const std::string text = carried.TakeText(own, version3);
        // Only with version 3 does "#" split the text into lines; otherwise it stays in the text
        // as an ordinary character. Blank lines are dropped in both cases.
        for (const auto& line : version3 ? Pieces(text, '#') : std::vector<std::string>{text}) {
            if (!cp1251::Trim(line).empty()) question.text.push_back(U(cp1251::Trim(line)));
        }
        const std::string& theme = carried.TakeTheme(own);
        question.category = theme.empty() ? std::string() : "$course$/top/" + CategoryPart(U(theme));
        question.feedback = U(own.explanation.value_or(""));
        // When the points do not parse, `question.points` keeps its initial value and the loss is
        // reported.
        if (const auto points = TryParseNumber(own.points.value_or(""))) {
            question.points = static_cast<double>(*points);
        } else {
            lose("нет целых баллов (Ball): плеер не засчитывает такой вопрос; записан 1 балл");
        }
        const std::string& mediaName = carried.TakeMedia(own);
        // A name of no known media kind is passed over without a loss; only a missing file of a
        // known kind is reported.
        if (!mediaName.empty() && MediaKindOf(mediaName) != MediaKind::None) {
            if (auto bytes = media(mediaName)) question.media = MediaFile{U(mediaName), std::move(*bytes)};
            else lose("медиафайл «" + U(mediaName) + "» не найден");
        }

        const std::vector<std::string> variants =
            ReadVariants(definition, section, ParseIniInteger(own.variantCount.value_or(""), 0));
        // Taken in every mode, not just Typed, because a later question without the key depends on
        // what came before it.
        const std::string& typedAnswer = carried.TakeTypedAnswer(own);
        switch (carried.TakeMode(own)) {
        case AnswerMode::Typed:
            question.mode = AnswerMode::Typed;
            question.answers.push_back({U(typedAnswer), 100});
            break;
        case AnswerMode::Ordering: {
            question.mode = AnswerMode::Ordering;
            std::vector<std::string> items = Pieces(carried.TakeOrder(own), '#');
            // An order value ends with "#", which leaves one empty piece at the end; it is not an
            // item.
            if (!items.empty() && items.back().empty()) items.pop_back();
            std::vector<std::string> sortedItems = items;
            std::vector<std::string> sortedVariants = variants;
            std::sort(sortedItems.begin(), sortedItems.end());
            std::sort(sortedVariants.begin(), sortedVariants.end());
            // Sorted copies are compared, so the sequence does not matter but repeated items do.
            // On a mismatch the items of the order value are still the ones used.
            if (sortedItems != sortedVariants) lose("Str не перечисляет варианты вопроса: записан порядок из Str");
            for (const auto& item : items) question.answers.push_back({U(item), 0});
            break;
        }
        case AnswerMode::Choice: {
            question.mode = AnswerMode::Choice;
            const std::vector<int> right = VariantNumbers(own.rightNumbers.value_or(""));
            for (std::size_t i = 0; i < variants.size(); ++i)
                question.answers.push_back({U(variants[i]), 0});
            int rightCount = 0;
            for (const int n : right) {
                // Numbers outside the variants are ignored, and the test for 0 makes a repeated
                // number count once: "1,1,3" gives two right variants. The 1 set here is just a
                // mark that the loop below turns into a percentage.
                if (n >= 1 && n <= static_cast<int>(variants.size()) && question.answers[n - 1].fraction == 0) {
                    question.answers[n - 1].fraction = 1;
                    ++rightCount;
                }
            }
            question.singleAnswer = rightCount == 1;
            for (auto& answer : question.answers) {
                // With two right variants out of four, the right ones get 50 and the wrong ones
                // -50. With one right variant it gets 100 and the others 0; with none, all stay at
                // 0.
                const double share = rightCount > 0 ? 100.0 / rightCount : 0;
                answer.fraction = answer.fraction > 0 ? share : rightCount > 1 ? -share : 0;
            }
            break;
        }
        }
        bank.questions.push_back(std::move(question));
    }
    return bank;
}

}  // namespace quizora::exchange

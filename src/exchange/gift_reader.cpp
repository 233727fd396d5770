/*
 * Turns GIFT text into a QuestionBank in two stages: the text is cut into blocks at blank lines,
 * then a block that holds more than a category line goes to a QuestionParser of its own. The
 * parser looks for braces and markers in the raw text and unescapes a piece after it is cut out,
 * so an escaped character cannot act as syntax. A question reaches the bank once its whole block
 * has been parsed; otherwise a loss gives the reason. The current category and the question number
 * live in ReadGift and carry over from block to block.
 */
#include "exchange/gift_reader.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "exchange/html_text.h"
#include "exchange/text_lines.h"

namespace quizora::exchange {
namespace {

// The characters EscapeGift in the writer puts a backslash before. The two sets must stay equal,
// or exported text comes back with stray backslashes.
constexpr std::string_view Escapable = "~=#{}:\\";
constexpr std::string_view CategoryPrefix = "$CATEGORY:";
constexpr std::string_view Blank = "_____";

// The kept lines of one block joined with "\n", and the source line number, counted from 1, of the
// first of them.
struct Block {
    std::string text;
    int line = 0;
};

// Blank lines end a block; comment lines are dropped.
std::vector<Block> SplitBlocks(std::string_view text) {
    std::vector<Block> blocks;
    Block current;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string trimmed = TrimBlanks(line);
        if (trimmed.empty()) {
            if (!current.text.empty()) blocks.push_back(std::move(current));
            // A moved-from string has an unspecified value, so the block is reset before the next
            // line tests it for empty.
            current = Block{};
        } else if (!trimmed.starts_with("//")) {
            if (current.text.empty()) current.line = lineNumber;
            else current.text += '\n';
            current.text += line;
        }
        start = end + 1;
    }
    if (!current.text.empty()) blocks.push_back(std::move(current));
    return blocks;
}

// The position of the first `token` at or after `from` that no backslash
// escapes, or npos.
std::size_t FindUnescaped(std::string_view text, std::string_view token, std::size_t from = 0) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // Steps over the escaped character too: in "\\{" the second backslash is used up, so
            // the brace counts as unescaped.
            ++i;
            continue;
        }
        if (text.substr(i, token.size()) == token) return i;
    }
    return std::string_view::npos;
}

// The position of the first of `characters` at or after `from` that no
// backslash escapes, or npos: one pass where two searches for single
// characters would each run to the end.
std::size_t FindUnescapedOf(std::string_view text, std::string_view characters, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (characters.find(text[i]) != std::string_view::npos) return i;
    }
    return std::string_view::npos;
}

// Removes the backslash of known escapes and turns "\n" into a line break; before another
// character, or at the end of the text, the backslash stays. Going left to right, "\\n" becomes a
// backslash and "n", not a line break.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (Escapable.find(next) != std::string_view::npos) {
                plain += next;
                ++i;
                continue;
            }
            if (next == 'n') {
                plain += '\n';
                ++i;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

enum class TextFormat { Moodle, Html, Plain, Markdown };

// Names are matched exactly, in lower case. Another name gives nothing, so callers leave a bracket
// such as "[1]" in the text.
std::optional<TextFormat> FormatNamed(std::string_view name) {
    if (name == "html") return TextFormat::Html;
    if (name == "plain") return TextFormat::Plain;
    if (name == "markdown") return TextFormat::Markdown;
    if (name == "moodle") return TextFormat::Moodle;
    return std::nullopt;
}

// Every `mark` dropped, pairs that dropping brings together too: what
// erasing the first one until none is left gives, in one pass.
std::string WithoutMark(std::string_view line, std::string_view mark) {
    std::string plain;
    plain.reserve(line.size());
    for (const char c : line) {
        plain += c;
        if (plain.ends_with(mark)) plain.resize(plain.size() - mark.size());
    }
    return plain;
}

std::string WithoutMarkdownEmphasis(std::string_view line) { return WithoutMark(WithoutMark(line, "**"), "__"); }

struct ParsedAnswer {
    bool right = false;  // "=" rather than "~"
    // The percentage from "%50%". Empty when none was written, which differs from a written 0:
    // ParseAnswers then falls back on the prefix.
    std::optional<double> weight;
    std::string_view text;  // as written, escapes and format marker included
    bool hasFeedback = false;
};

// "4", "-1.5e3": a number as GIFT writes one, or nothing.
std::optional<double> PlainNumber(std::string_view text) {
    double value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer is checked: "4 km"
    // gives nothing. It also reads "inf" and "nan", which isfinite turns away. Blanks are not
    // skipped, so callers trim first.
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One question block, parsed by descent: title, format, text, answer block,
// the answers inside it.
class QuestionParser {
public:
    // Keeps references to the block, the bank and the category, and a view into the block's text,
    // so these must outlive the parser. One parser serves one Parse call, which moves the question
    // out.
    QuestionParser(const Block& block, int number, QuestionBank& bank, const std::string& category)
        : block_(block), source_(block.text), number_(number), bank_(bank), category_(category) {}

    void Parse() {
        std::size_t at = SkipBlanks(0);
        if (source_.substr(at, 2) == "::") {
            const std::size_t end = FindUnescaped(source_, "::", at + 2);
            if (end == std::string_view::npos) return Skip("не закрыто название «::»");
            question_.name = CollapseBlanks(Unescape(source_.substr(at + 2, end - at - 2)));
            at = SkipBlanks(end + 2);
        }
        question_.number = number_;
        // The label is set as soon as the title is known, since losses recorded by later steps
        // carry it.
        question_.label = QuestionLabel(number_, question_.name, block_.line);
        question_.category = category_;
        at = ParseFormat(at);

        const std::size_t open = FindUnescaped(source_, "{", at);
        if (open == std::string_view::npos) return Skip("описание без ответа (description): задать его нельзя");
        const std::size_t close = FindUnescaped(source_, "}", open + 1);
        if (close == std::string_view::npos)
            return Skip("не закрыта фигурная скобка «{» из строки " + std::to_string(LineOf(open)));
        // Braces do not nest. With no further "{" the search gives npos, which is greater than
        // `close`, so the question goes on.
        if (FindUnescaped(source_, "{", open + 1) < close)
            return Skip("фигурная скобка «{» из строки " + std::to_string(LineOf(open)) + " открыта дважды");

        const std::string before = Unescape(source_.substr(at, open - at));
        const std::string after = TrimBlanks(Unescape(source_.substr(close + 1)));
        if (FindUnescaped(source_, "{", close + 1) != std::string_view::npos)
            return Skip("несколько блоков ответов (встроенные ответы, cloze): задать его нельзя");
        // Both sides are joined before the format is applied, so it sees one text: "Sky
        // is{=blue}today" becomes "Sky is _____ today".
        question_.text = TextLines(after.empty() ? before : before + " " + std::string(Blank) + " " + after);
        if (!ParseAnswerBlock(source_.substr(open + 1, close - open - 1))) return;
        bank_.questions.push_back(std::move(question_));
    }

private:
    std::size_t SkipBlanks(std::size_t at) const {
        while (at < source_.size() && (source_[at] == ' ' || source_[at] == '\t' || source_[at] == '\n' || source_[at] == '\r')) ++at;
        return at;
    }

    int LineOf(std::size_t offset) const { return block_.line + LineAt(source_, offset) - 1; }

    // Records why the question is left out; the caller must return right after, as nothing here
    // stops the parse. A title left open fails before Parse has set the label, so it is built
    // here.
    void Skip(const std::string& reason) {
        if (question_.label.empty()) question_.label = QuestionLabel(number_, question_.name, block_.line);
        bank_.losses.push_back({question_.label, "пропущен: " + reason, number_});
    }

    void Lose(const std::string& what) { bank_.losses.push_back({question_.label, what, number_}); }

    // Reads a "[format]" marker at the given position and returns the position after it. Without a
    // marker, or with an unknown name, the position comes back unchanged and the bracket stays in
    // the question text.
    std::size_t ParseFormat(std::size_t at) {
        if (at >= source_.size() || source_[at] != '[') return at;
        const std::size_t end = source_.find(']', at);
        if (end == std::string_view::npos) return at;
        const auto format = FormatNamed(source_.substr(at + 1, end - at - 1));
        if (!format) return at;
        format_ = *format;
        return end + 1;
    }

    // An answer's or a feedback's own format marker ("~[plain]blue"): its
    // format and the text after it; the question's format when it has none.
    std::pair<TextFormat, std::string_view> OwnFormat(std::string_view raw) const {
        const std::size_t start = SkipBlanksIn(raw);
        if (start < raw.size() && raw[start] == '[') {
            const std::size_t end = raw.find(']', start);
            const auto format = end == std::string_view::npos ? std::nullopt : FormatNamed(raw.substr(start + 1, end - start - 1));
            if (format) return {*format, raw.substr(end + 1)};
        }
        return {format_, raw};
    }

    // Text as its format shows it; what its links name is lost, for GIFT
    // carries no files.
    std::vector<std::string> Lines(TextFormat format, const std::string& text) {
        PlainText plain;
        switch (format) {
        case TextFormat::Html: plain = HtmlToPlain(text); break;
        case TextFormat::Moodle: plain = AutoFormatToPlain(text); break;
        case TextFormat::Plain: plain.lines = NonEmptyLines(text); break;
        case TextFormat::Markdown:
            plain.lines = NonEmptyLines(text);
            for (auto& line : plain.lines) line = WithoutMarkdownEmphasis(line);
            break;
        }
        for (const auto& link : plain.links) Lose("ссылка на «" + LinkedFileName(link) + "» не перенесена: файла нет в банке");
        return std::move(plain.lines);
    }

    std::vector<std::string> TextLines(const std::string& text) { return Lines(format_, text); }

    // Turns a raw answer or feedback into one line. The marker is read before unescaping, and
    // Lines may record losses, so the label must be set by now.
    std::string AnswerText(std::string_view raw) {
        const auto [format, text] = OwnFormat(raw);
        return JoinedLine(Lines(format, Unescape(text)));
    }

    // A typed answer is compared as it is written; only HTML is read.
    std::string TypedAnswerText(std::string_view raw) const {
        const auto [format, text] = OwnFormat(raw);
        if (format == TextFormat::Html) return JoinedLine(HtmlToPlain(Unescape(text)).lines);
        return CollapseBlanks(Unescape(text));
    }

    // Finds the kind of question from the text between the braces and fills in mode, answers and
    // feedback. The order of the tests matters; false means a skip has been recorded.
    bool ParseAnswerBlock(std::string_view inside) {
        // General feedback is cut off first, since the answer parsers would take its "#" for
        // feedback to an answer. "{T####Why}" leaves "T" and the feedback "Why".
        const std::size_t general = FindUnescaped(inside, "####");
        if (general != std::string_view::npos) {
            question_.feedback = AnswerText(inside.substr(general + 4));
            inside = inside.substr(0, general);
        }
        const std::string trimmed = TrimBlanks(inside);
        if (trimmed.empty()) return Skip("эссе (ответ в свободной форме): задать его нельзя"), false;
        if (trimmed[0] == '#') return ParseNumerical(std::string_view(inside).substr(inside.find('#') + 1));
        if (FindUnescaped(inside, "->") != std::string_view::npos)
            return Skip("вопрос на соответствие (matching): задать его нельзя"), false;
        // False here means another kind of question, not a failure, so the block goes on to
        // ParseAnswers.
        if (ParseTrueFalse(trimmed)) return true;
        return ParseAnswers(inside);
    }

    // Accepts T, TRUE, F and FALSE in capitals, with optional feedback after "#". Two choice
    // variants are built, the true one first: "F" gives them 0 and 100. Other text is left for
    // ParseAnswers.
    bool ParseTrueFalse(std::string_view text) {
        const std::size_t feedback = FindUnescaped(text, "#");
        const std::string word = TrimBlanks(text.substr(0, feedback));
        bool value = false;
        if (word == "T" || word == "TRUE") value = true;
        else if (word != "F" && word != "FALSE") return false;
        if (feedback != std::string_view::npos) Lose("отзывы к вариантам не перенесены");
        question_.mode = AnswerMode::Choice;
        question_.answers = {{std::string(TrueVariant), value ? 100.0 : 0.0}, {std::string(FalseVariant), value ? 0.0 : 100.0}};
        return true;
    }

    // Cuts the block at unescaped "=" and "~" into answers, then picks the mode and the fractions
    // from the whole set. "{=Paris ~%50%Lyon}" gives a choice with 100 and 50.
    bool ParseAnswers(std::string_view inside) {
        std::vector<ParsedAnswer> answers;
        std::size_t at = SkipBlanksIn(inside);
        const auto nextPrefix = [&](std::size_t from) { return FindUnescapedOf(inside, "=~", from); };
        if (at < inside.size() && inside[at] != '=' && inside[at] != '~') {
            // With no prefix in the block `at` becomes npos, the loop below does not run and the
            // question is skipped for having no answers.
            at = nextPrefix(at);
            Lose("текст перед первым ответом в фигурных скобках пропущен");
        }
        while (at < inside.size()) {
            ParsedAnswer answer;
            answer.right = inside[at] == '=';
            // The search starts past the current prefix, or it would find the same one again. For
            // the last answer it gives npos, which ends the loop.
            const std::size_t end = nextPrefix(at + 1);
            std::string_view item = inside.substr(at + 1, (end == std::string_view::npos ? inside.size() : end) - at - 1);
            if (!ParseWeight(item, answer)) return false;
            const std::size_t feedback = FindUnescaped(item, "#");
            answer.hasFeedback = feedback != std::string_view::npos;
            answer.text = item.substr(0, feedback);
            answers.push_back(answer);
            at = end;
        }
        if (answers.empty()) return Skip("в фигурных скобках нет ответов"), false;

        bool anyWrong = false;
        bool anyRight = false;
        bool anyFeedback = false;
        for (const auto& answer : answers) {
            anyWrong = anyWrong || !answer.right;
            anyRight = anyRight || answer.right;
            anyFeedback = anyFeedback || answer.hasFeedback;
        }
        // One "~" is enough for a choice; with "=" answers alone the answer is typed. With no "=",
        // as in "{~%50%a ~%50%b}", several variants can be right together, so singleAnswer is
        // false.
        question_.mode = anyWrong ? AnswerMode::Choice : AnswerMode::Typed;
        question_.singleAnswer = anyRight;
        for (const auto& answer : answers) {
            std::string text = anyWrong ? AnswerText(answer.text) : TypedAnswerText(answer.text);
            // A written weight wins over the prefix, so "~%50%" counts for 50; otherwise "=" is
            // 100 and "~" is 0.
            question_.answers.push_back({std::move(text), answer.weight ? *answer.weight : answer.right ? 100.0 : 0.0});
        }
        if (anyFeedback) Lose("отзывы к вариантам не перенесены");
        return true;
    }

    // "{#4}" or "{#=4:0 #feedback}": one exact number becomes a typed
    // answer; a tolerance, a range, partial credit or several right
    // answers cannot be asked.
    bool ParseNumerical(std::string_view inside) {
        const std::string trimmed = TrimBlanks(inside);
        // `items` and `parts` are views into `trimmed`, which must therefore live as long as they
        // are used.
        std::string_view items = trimmed;
        std::vector<std::string_view> parts;
        if (items.starts_with("=")) {
            for (std::size_t at = 0; at < items.size();) {
                const std::size_t end = FindUnescapedOf(items, "=", at + 1);
                parts.push_back(items.substr(at + 1, (end == std::string_view::npos ? items.size() : end) - at - 1));
                at = end;
            }
        } else {
            parts.push_back(items);
        }
        std::string exact;
        bool feedback = false;
        for (std::string_view part : parts) {
            const std::size_t feedbackAt = FindUnescaped(part, "#");
            feedback = feedback || feedbackAt != std::string_view::npos;
            part = part.substr(0, feedbackAt);
            ParsedAnswer answer;
            if (!ParseWeight(part, answer)) return false;
            const std::string value = TrimBlanks(Unescape(part));
            // A weight of 0 or less marks a wrong answer, which a typed question has no need to
            // list; its feedback has been noted above.
            if (answer.weight && *answer.weight <= 0) continue;
            std::string why;
            // The first reason that applies is the one reported. The range test comes before the
            // number test, which would otherwise report "1..5" as an unreadable answer.
            if (answer.weight && *answer.weight < 100) why = "с частичной оценкой ответа";
            else if (!exact.empty()) why = "с несколькими верными ответами";
            else if (value.find("..") != std::string::npos) why = "с промежутком «" + value + "»";
            const std::size_t colon = value.find(':');
            const std::string number = value.substr(0, colon);
            const std::string tolerance = colon == std::string::npos ? std::string("0") : TrimBlanks(value.substr(colon + 1));
            // A tolerance that is not a number counts as 1, so it is refused; "4:0" and "4:0.0"
            // pass.
            if (why.empty() && PlainNumber(tolerance).value_or(1) != 0) why = "с допуском " + tolerance;
            if (why.empty() && !PlainNumber(TrimBlanks(number))) why = "с ответом «" + value + "»";
            if (!why.empty()) return Skip("числовой ответ (numerical) " + why + ": задать можно только один точный ответ"), false;
            // Kept as written, not as a double: "4.50" stays "4.50".
            exact = TrimBlanks(number);
        }
        if (exact.empty()) return Skip("числовой ответ (numerical) без верного ответа"), false;
        question_.mode = AnswerMode::Typed;
        question_.answers = {{exact, 100.0}};
        if (feedback) Lose("отзывы к вариантам не перенесены");
        return true;
    }

    // Takes a leading "%50%" off `item` and stores 50 in `answer`. Without a leading "%" both stay
    // as they are and the result is true. False comes after the skip has been recorded, so the
    // caller just returns.
    bool ParseWeight(std::string_view& item, ParsedAnswer& answer) {
        const std::size_t start = SkipBlanksIn(item);
        if (start >= item.size() || item[start] != '%') return true;
        const std::size_t end = item.find('%', start + 1);
        double weight = 0;
        // An unclosed "%" gives an empty number, which the test below turns into a skip.
        const std::string_view number = end == std::string_view::npos ? std::string_view() : item.substr(start + 1, end - start - 1);
        const auto parsed = std::from_chars(number.data(), number.data() + number.size(), weight);
        if (number.empty() || parsed.ec != std::errc() || parsed.ptr != number.data() + number.size() || weight < -100 ||
            weight > 100) {
            Skip("непонятный вес ответа «" + std::string(item.substr(start, end == std::string_view::npos ? item.size() - start : end - start + 1)) + "»");
            return false;
        }
        answer.weight = weight;
        item.remove_prefix(end + 1);
        return true;
    }

    // Gives the offset of the first non-blank character, or the size for a blank text, so callers
    // compare before indexing.
    static std::size_t SkipBlanksIn(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
        return at;
    }

    const Block& block_;
    std::string_view source_;
    int number_;
    QuestionBank& bank_;
    const std::string& category_;
    BankQuestion question_;
    TextFormat format_ = TextFormat::Moodle;
};

}  // namespace

// Walks the blocks in order. Skipped questions use up a number as well, so numbers follow the
// source; a block with just a category line uses none.
QuestionBank ReadGift(std::string_view text) {
    QuestionBank bank;
    std::string category;
    int number = 0;
    for (const auto& block : SplitBlocks(text)) {
        const std::string trimmed = TrimBlanks(block.text);
        if (trimmed.starts_with(CategoryPrefix)) {
            const std::size_t lineEnd = trimmed.find('\n');
            // For "$CATEGORY: Math" with a question on the next line, the line ends at 15 and the
            // prefix is 10 long; the 5 characters between give "Math" after trimming.
            category = TrimBlanks(std::string_view(trimmed).substr(CategoryPrefix.size(), lineEnd == std::string::npos
                                                                                              ? std::string::npos
                                                                                              : lineEnd - CategoryPrefix.size()));
            if (lineEnd == std::string::npos) continue;
            Block rest{trimmed.substr(lineEnd + 1), block.line + 1};
            QuestionParser(rest, ++number, bank, category).Parse();
            continue;
        }
        QuestionParser(block, ++number, bank, category).Parse();
    }
    return bank;
}

// Tests the blocks for a sign of GIFT without parsing them, and stops at the first. Comment lines
// are gone by then, so braces in them do not count; an opening and a closing brace must stand in
// the same block.
bool LooksLikeGift(std::string_view text) {
    for (const auto& block : SplitBlocks(text)) {
        const std::string trimmed = TrimBlanks(block.text);
        if (trimmed.starts_with(CategoryPrefix) || trimmed.starts_with("::")) return true;
        const std::size_t open = FindUnescaped(trimmed, "{");
        if (open != std::string_view::npos && FindUnescaped(trimmed, "}", open) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace quizora::exchange

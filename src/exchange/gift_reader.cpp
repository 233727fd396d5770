#include "exchange/gift_reader.h"

#include <charconv>
#include <optional>

#include "exchange/html_text.h"
#include "exchange/text_lines.h"

namespace quizora::exchange {
namespace {

constexpr std::string_view Escapable = "~=#{}:\\";
constexpr std::string_view CategoryPrefix = "$CATEGORY:";
constexpr std::string_view TrueText = "Верно";
constexpr std::string_view FalseText = "Неверно";
constexpr std::string_view Blank = "_____";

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
    std::optional<double> weight;
    std::string text;
    bool hasFeedback = false;
};

// One question block, parsed by descent: title, format, text, answer block,
// the answers inside it.
class QuestionParser {
public:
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
        question_.label = QuestionLabel(number_, question_.name, block_.line);
        question_.category = category_;
        at = ParseFormat(at);

        const std::size_t open = FindUnescaped(source_, "{", at);
        if (open == std::string_view::npos) return Skip("описание без ответа (description): задать его нельзя");
        const std::size_t close = FindUnescaped(source_, "}", open + 1);
        if (close == std::string_view::npos)
            return Skip("не закрыта фигурная скобка «{» из строки " + std::to_string(LineOf(open)));
        if (FindUnescaped(source_, "{", open + 1) < close)
            return Skip("фигурная скобка «{» из строки " + std::to_string(LineOf(open)) + " открыта дважды");

        const std::string before = Unescape(source_.substr(at, open - at));
        const std::string after = TrimBlanks(Unescape(source_.substr(close + 1)));
        if (FindUnescaped(source_, "{", close + 1) != std::string_view::npos)
            return Skip("несколько блоков ответов (встроенные ответы, cloze): задать его нельзя");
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

    void Skip(const std::string& reason) {
        if (question_.label.empty()) question_.label = QuestionLabel(number_, question_.name, block_.line);
        bank_.losses.push_back({question_.label, "пропущен: " + reason, number_});
    }

    void Lose(const std::string& what) { bank_.losses.push_back({question_.label, what, number_}); }

    std::size_t ParseFormat(std::size_t at) {
        if (at >= source_.size() || source_[at] != '[') return at;
        const std::size_t end = source_.find(']', at);
        if (end == std::string_view::npos) return at;
        const std::string_view name = source_.substr(at + 1, end - at - 1);
        if (name == "html") format_ = TextFormat::Html;
        else if (name == "plain") format_ = TextFormat::Plain;
        else if (name == "markdown") format_ = TextFormat::Markdown;
        else if (name == "moodle") format_ = TextFormat::Moodle;
        else return at;
        return end + 1;
    }

    std::vector<std::string> TextLines(const std::string& text) {
        if (format_ != TextFormat::Html) {
            std::vector<std::string> lines = NonEmptyLines(text);
            if (format_ == TextFormat::Markdown) {
                for (auto& line : lines) line = WithoutMarkdownEmphasis(line);
            }
            return lines;
        }
        PlainText plain = HtmlToPlain(text);
        for (const auto& source : plain.imageSources)
            Lose("изображение «" + source + "» не перенесено: в GIFT нет самих файлов");
        return plain.lines;
    }

    std::string AnswerText(std::string_view raw) {
        const std::string text = Unescape(raw);
        if (format_ == TextFormat::Html) return JoinedLine(HtmlToPlain(text).lines);
        return CollapseBlanks(text);
    }

    bool ParseAnswerBlock(std::string_view inside) {
        const std::size_t general = FindUnescaped(inside, "####");
        if (general != std::string_view::npos) {
            question_.feedback = AnswerText(inside.substr(general + 4));
            inside = inside.substr(0, general);
        }
        const std::string trimmed = TrimBlanks(inside);
        if (trimmed.empty()) return Skip("эссе (ответ в свободной форме): задать его нельзя"), false;
        if (trimmed[0] == '#') return Skip("числовой ответ (numerical): задать его нельзя"), false;
        if (FindUnescaped(inside, "->") != std::string_view::npos)
            return Skip("вопрос на соответствие (matching): задать его нельзя"), false;
        if (ParseTrueFalse(trimmed)) return true;
        return ParseAnswers(inside);
    }

    bool ParseTrueFalse(std::string_view text) {
        const std::size_t feedback = FindUnescaped(text, "#");
        const std::string word = TrimBlanks(text.substr(0, feedback));
        bool value = false;
        if (word == "T" || word == "TRUE") value = true;
        else if (word != "F" && word != "FALSE") return false;
        if (feedback != std::string_view::npos) Lose("отзывы к вариантам не перенесены");
        question_.kind = QuestionKind::Choice;
        question_.answers = {{std::string(TrueText), value ? 100.0 : 0.0}, {std::string(FalseText), value ? 0.0 : 100.0}};
        return true;
    }

    bool ParseAnswers(std::string_view inside) {
        std::vector<ParsedAnswer> answers;
        std::size_t at = SkipBlanksIn(inside);
        const auto nextPrefix = [&](std::size_t from) { return FindUnescapedOf(inside, "=~", from); };
        if (at < inside.size() && inside[at] != '=' && inside[at] != '~') {
            at = nextPrefix(at);
            Lose("текст перед первым ответом в фигурных скобках пропущен");
        }
        while (at < inside.size()) {
            ParsedAnswer answer;
            answer.right = inside[at] == '=';
            const std::size_t end = nextPrefix(at + 1);
            std::string_view item = inside.substr(at + 1, (end == std::string_view::npos ? inside.size() : end) - at - 1);
            if (!ParseWeight(item, answer)) return false;
            const std::size_t feedback = FindUnescaped(item, "#");
            answer.hasFeedback = feedback != std::string_view::npos;
            answer.text = AnswerText(item.substr(0, feedback));
            answers.push_back(std::move(answer));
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
        question_.kind = anyWrong ? QuestionKind::Choice : QuestionKind::Typed;
        question_.singleAnswer = anyRight;
        for (const auto& answer : answers)
            question_.answers.push_back({answer.text, answer.weight ? *answer.weight : answer.right ? 100.0 : 0.0});
        if (anyFeedback) Lose("отзывы к вариантам не перенесены");
        return true;
    }

    bool ParseWeight(std::string_view& item, ParsedAnswer& answer) {
        const std::size_t start = SkipBlanksIn(item);
        if (start >= item.size() || item[start] != '%') return true;
        const std::size_t end = item.find('%', start + 1);
        double weight = 0;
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

QuestionBank ReadGift(std::string_view text) {
    QuestionBank bank;
    std::string category;
    int number = 0;
    for (const auto& block : SplitBlocks(text)) {
        const std::string trimmed = TrimBlanks(block.text);
        if (trimmed.starts_with(CategoryPrefix)) {
            const std::size_t lineEnd = trimmed.find('\n');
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

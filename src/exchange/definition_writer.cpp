/*
 * Writes a question bank as the text of a definition, with its media items and a list of
 * everything that could not be expressed. Questions are formatted first, because that fills the
 * theme counts, section names and media list; the settings and [Themes] are then placed before
 * them. Each question is checked for usable answers, then its values are made through a
 * QuestionLosses object, which fits them to Windows-1251 and records what changed. Names are
 * compared in upper-case Windows-1251, so spellings that differ only in case count as the same.
 */
#include "exchange/definition_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "exchange/code_page_text.h"
#include "exchange/text_lines.h"
#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "package/item_names.h"
#include "package/question_block.h"

namespace quizora::exchange {
namespace {

constexpr std::string_view Eol = "\r\n";
constexpr double FractionTolerance = 0.1;  // percent: "33.3" stands for a third
constexpr std::string_view NoTheme = "Без темы";
// Counted in UTF-8 bytes, so a name in Cyrillic gets about 60 letters.
constexpr std::size_t MaxSectionNameBytes = 120;
// Counted in Windows-1251 bytes, where each character is one byte.
constexpr std::size_t MaxMediaNameBytes = 80;

std::string Number(double value) {
    char text[32];
    // Four significant digits: 33.33333 is shown as "33.33" and 100 as "100".
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

std::string Percent(double value) { return Number(value) + "%"; }

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

// A message lists this many items and tells how many more there are, so
// it stays short whatever a source holds.
constexpr std::size_t MostListed = 10;

// The items joined with ", ", and the number of the `total` left out.
std::string Listed(const std::vector<std::string>& items, std::size_t total) {
    // `total` is passed apart from `items` because callers stop collecting at the limit: with 13
    // in total, ten are listed and "и ещё 3" follows.
    std::string list;
    for (std::size_t i = 0; i < items.size() && i < MostListed; ++i) list += (i ? ", " : "") + items[i];
    if (total > MostListed) list += " и ещё " + std::to_string(total - MostListed);
    return list;
}

bool IsRight(const Answer& answer) { return answer.fraction > 0; }

std::string WithoutControls(std::string_view text) {
    std::string cleaned(text);
    // A control character becomes a blank instead of vanishing, so the words on both sides of a
    // line end or tab stay apart.
    for (char& c : cleaned) {
        if (static_cast<unsigned char>(c) < 32 || c == '\x7F') c = ' ';
    }
    return CollapseBlanks(cleaned);
}

// Collects one question's losses and the characters its texts lost.
class QuestionLosses {
public:
    // Keeps a reference to the sink, which must outlive this object, and its own copy of the
    // label.
    QuestionLosses(std::vector<Loss>& sink, const BankQuestion& question)
        : sink_(sink), label_(question.label), number_(question.number) {}
    // Characters lost in any of the question's texts are reported together when the object goes
    // out of scope, so that message follows the question's other losses.
    ~QuestionLosses() {
        const std::string characters = LostCharactersMessage(lostCharacters_);
        if (!characters.empty()) sink_.push_back({label_, characters, number_});
    }
    QuestionLosses(const QuestionLosses&) = delete;
    QuestionLosses& operator=(const QuestionLosses&) = delete;

    void Add(std::string what) { sink_.push_back({label_, std::move(what), number_}); }

    // A text as a definition value: one line, in the code page, without
    // control characters (a NUL would end the whole definition).
    std::string Value(std::string_view text) { return FitCodePage(WithoutControls(text), lostCharacters_); }

    // A text in which "#" would end a line or a variant.
    std::string ValueWithoutHash(std::string_view text, std::string_view where) {
        std::string value = Value(text);
        if (value.find('#') == std::string::npos) return value;
        std::string replaced;
        // "№" is a Windows-1251 character, so it can be put in after the text has been fitted to
        // the code page.
        for (const char c : value) replaced += c == '#' ? std::string("№") : std::string(1, c);
        Add("знак «#» " + std::string(where) + " заменён на «№»: в определении он разделяет строки");
        return replaced;
    }

private:
    std::vector<Loss>& sink_;
    std::string label_;
    int number_;
    std::vector<std::string> lostCharacters_;
};

class Writer {
public:
    // Holds references to the bank and options, so both must outlive the writer. One writer serves
    // one Run, which moves the result out.
    Writer(const QuestionBank& bank, const DefinitionOptions& options) : bank_(bank), options_(options) {}

    WrittenDefinition Run() {
        result_.losses = bank_.losses;
        // Has to be settled before the first question is formatted, because Question reads
        // `writeThemes_` to decide whether to give a theme.
        const bool anyCategory = std::any_of(bank_.questions.begin(), bank_.questions.end(),
                                             [](const BankQuestion& q) { return !CategoryTheme(q.category).empty(); });
        writeThemes_ = anyCategory;
        if (options_.themes && !anyCategory)
            result_.notes.push_back("в источнике нет категорий: раздел [Themes] не записан, задаются все вопросы");

        std::string questions;
        // Built apart from the header: the counts for [Themes], which stands earlier in the text,
        // are known only after the last question.
        for (const auto& question : bank_.questions) questions += Question(question);

        std::string text;
        text += "; Тест импортирован из " + options_.sourceName + " (" + options_.formatName +
                ") командой quizora-pack import." + std::string(Eol);
        text += "; Файл в UTF-8; quizora-pack build переводит его в Windows-1251." + std::string(Eol);
        text += "; В текстах вопросов (Version=3) знак # начинает новую строку." + std::string(Eol);
        text += Eol;
        text += Settings();
        text += Eol;
        text += "[Version]" + std::string(Eol) + "Version=3" + std::string(Eol);
        if (options_.themes && writeThemes_) {
            text += Eol;
            text += "[Themes]" + std::string(Eol);
            // Themes come in order of first appearance and in their first spelling. The count is
            // found under the same upper-case key that ThemeOf used, and covers only questions
            // that were written.
            for (const auto& theme : themeOrder_)
                text += theme + "=" + std::to_string(themeCounts_[cp1251::UpperCase(cp1251::FromUtf8(theme))]) + std::string(Eol);
        }
        text += questions;
        result_.text = std::move(text);
        return std::move(result_);
    }

private:
    std::string Settings() const {
        std::vector<std::string> lost;
        const std::string discipline = FitCodePage(WithoutControls(options_.discipline), lost);
        std::string s = "[Questions]" + std::string(Eol);
        if (!discipline.empty()) s += "Discipline=" + discipline + std::string(Eol);
        s += "Random=yes" + std::string(Eol);
        // The same condition decides whether Run writes [Themes]; the two must agree, since
        // KolvoType=1 relies on that section.
        if (options_.themes && writeThemes_) {
            s += "; Вопросы задаются по темам: сколько из какой темы, говорит раздел [Themes]." + std::string(Eol);
            s += "KolvoType=1" + std::string(Eol);
        } else {
            s += "; Задаются все вопросы; KolvoType=0 и Kolvo=N задали бы N случайных." + std::string(Eol);
            s += "KolvoType=2" + std::string(Eol);
        }
        s += "Nazad=yes" + std::string(Eol);
        s += "Protocol=da" + std::string(Eol);
        s += "Format=TXT" + std::string(Eol);
        s += "ZachetOptions=procent" + std::string(Eol);
        s += "Zachet=60" + std::string(Eol);
        s += "Otmetka=5" + std::string(Eol);
        return s;
    }

    std::string SectionName(const BankQuestion& question, QuestionLosses& losses) {
        // Fitting to the code page comes first, so the length limit and the comparison of names
        // work on the text that will really be written.
        std::string name = losses.Value(question.name);
        std::string cleaned;
        for (const char c : name) cleaned += static_cast<unsigned char>(c) < 32 ? ' ' : c;
        name = TrimBlanks(cleaned);
        while (!name.empty() && (name.front() == '[' || name.front() == ';')) name.erase(0, 1);
        if (name.size() > MaxSectionNameBytes) {
            // The cut may fall inside a character. Trailing continuation bytes are dropped and
            // then their lead byte, so the name ends on a whole character.
            name.resize(MaxSectionNameBytes);
            while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
            if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
        }
        // Numbered by the questions written so far, so skipped ones leave no gap in these names.
        if (name.empty()) name = "Вопрос " + std::to_string(result_.questionCount + 1);
        // Keeps a question from being taken for one of the definition's own sections.
        if (IsReservedSection(cp1251::FromUtf8(name))) name += " (вопрос)";
        std::string unique = name;
        // The insert fails while the name is taken in any case, and the next number is tried:
        // after "Тест", a question named "тест" becomes "тест (2)". The name returned is the one
        // just registered.
        for (int n = 2; !sectionNames_.insert(cp1251::UpperCase(cp1251::FromUtf8(unique))).second; ++n)
            unique = name + " (" + std::to_string(n) + ")";
        return unique;
    }

    std::string ThemeOf(const BankQuestion& question, QuestionLosses& losses) {
        std::string theme = losses.Value(CategoryTheme(question.category));
        // When at least one question has a category, those without one are gathered under this
        // theme, so the counts cover every written question.
        if (theme.empty()) theme = std::string(NoTheme);
        std::string safe;
        // A theme is a key in [Themes]: "=" would end the key early, a leading ";" would make the
        // line a comment and a leading "[" would start a section.
        for (const char c : theme) safe += c == '=' ? '-' : c;
        while (!safe.empty() && (safe.front() == ';' || safe.front() == '[')) safe.erase(0, 1);
        if (safe.empty()) safe = std::string(NoTheme);
        if (safe != theme) losses.Add("тема " + Quoted(theme) + " записана как " + Quoted(safe) +
                                      ": в имени темы нельзя «=», а в начале - «;» и «[»");
        const std::string upper = cp1251::UpperCase(cp1251::FromUtf8(safe));
        // The count goes up for every question, but only the first one adds the theme to the
        // order, with its own spelling.
        if (themeCounts_[upper]++ == 0) themeOrder_.push_back(safe);
        return safe;
    }

    std::string MediaOf(const BankQuestion& question, QuestionLosses& losses) {
        if (!question.media) return {};
        std::string name = SafeMediaName(question.media->name);
        // The kind is judged from the cleaned name, which is the one the player will see.
        if (MediaKindOf(cp1251::FromUtf8(name)) == MediaKind::None) {
            losses.Add("файл " + Quoted(question.media->name) +
                       " не перенесён: плеер показывает только JPG, GIF, BMP, PNG, играет WAV, MP3, WMA и MPG");
            return {};
        }
        std::vector<std::string> lost;
        name = FitCodePage(name, lost);
        // SafeMediaName leaves at most one ".", so the first one found is where the ending starts.
        // The number of a duplicate goes before it: "pic.png" becomes "pic-2.png".
        const auto dot = name.find('.');
        const std::string stem = name.substr(0, dot);
        const std::string ending = dot == std::string::npos ? std::string() : name.substr(dot);
        // The loop ends with a free name or with an item of the same name and the same bytes,
        // which is then shared. A name taken by other bytes leads to the next number. Equal bytes
        // under unrelated names are not looked for and are stored twice.
        for (int n = 2;; ++n) {
            const std::string upper = cp1251::UpperCase(cp1251::FromUtf8(name));
            const auto known = mediaByUpperName_.find(upper);
            if (known == mediaByUpperName_.end()) {
                // The size before the push is the index of the item about to be added, so this
                // line must stay ahead of the next.
                mediaByUpperName_[upper] = result_.media.size();
                result_.media.push_back({name, question.media->data});
                break;
            }
            if (result_.media[known->second].data == question.media->data) {
                // The first item's spelling is used, so the question refers to the name the item
                // is stored under.
                name = result_.media[known->second].name;
                break;
            }
            name = stem + "-" + std::to_string(n) + ending;
        }
        return name;
    }

    // Which variants of a choice question are right. With one answer to
    // pick, the best variants are (the player gives a right variant its
    // share of the points and nothing between): variants of less credit
    // count as wrong and a best one under 100 % gives all, each named. With
    // several to pick, every variant of positive credit is right, which
    // holds while their credits are equal shares and a wrong tick takes
    // one share away.
    std::vector<bool> ChoiceRight(const BankQuestion& question, QuestionLosses& losses) {
        std::vector<bool> right(question.answers.size());
        if (question.singleAnswer) {
            // Starting at 0 leaves negative credit out of the search.
            double best = 0;
            for (const auto& answer : question.answers) best = std::max(best, answer.fraction);
            std::vector<std::string> partial;
            std::size_t partialCount = 0;
            for (std::size_t i = 0; i < right.size(); ++i) {
                const Answer& answer = question.answers[i];
                // The tolerance lets 33.3 and 33.33 both count as best. With credits of 100, 50
                // and 0 only the first is right, and the 50 is reported as partial.
                right[i] = answer.fraction > 0 && answer.fraction >= best - FractionTolerance;
                if (answer.fraction <= 0 || right[i]) continue;
                // Every partial variant is counted, but only the first ten are formatted.
                if (++partialCount <= MostListed) partial.push_back(Quoted(answer.text) + " (" + Percent(answer.fraction) + ")");
            }
            if (partialCount > 0)
                losses.Add("частичная оценка " + Listed(partial, partialCount) + " не выражается: " +
                           (partialCount == 1 ? "этот вариант засчитывается как неверный" : "эти варианты засчитываются как неверные"));
            if (best < 100 - FractionTolerance)
                losses.Add("лучший вариант даёт " + Percent(best) + ", а здесь верный вариант даёт полный балл");
        } else {
            for (std::size_t i = 0; i < right.size(); ++i) right[i] = IsRight(question.answers[i]);
        }
        return right;
    }

    void Choice(const BankQuestion& question, QuestionLosses& losses, QuestionBlock& block) {
        const std::vector<bool> rightOnes = ChoiceRight(question, losses);
        const auto right = static_cast<std::size_t>(std::count(rightOnes.begin(), rightOnes.end(), true));
        // `right` is at least 1 here: Unaskable has already turned away choice questions without a
        // variant of positive credit, and the best one always counts as right.
        const double share = 100.0 / static_cast<double>(right);
        bool rightDiffer = false;
        bool wrongDiffer = false;
        for (std::size_t i = 0; i < rightOnes.size(); ++i) {
            const Answer& answer = question.answers[i];
            // With one answer to pick, a wrong variant costs nothing, so only a negative credit
            // differs. With several, right ones should be at the share and wrong ones at minus the
            // share: 50, 50, -50 fits, while 50, 50, 0 is reported. A third written as 33.3 is
            // within the tolerance.
            if (question.singleAnswer) wrongDiffer = wrongDiffer || answer.fraction < 0;
            else if (rightOnes[i]) rightDiffer = rightDiffer || std::fabs(answer.fraction - share) > FractionTolerance;
            else wrongDiffer = wrongDiffer || std::fabs(answer.fraction + share) > FractionTolerance;
        }
        // Two best variants at 100 % would each give only 50 here, which is a difference even
        // though their credits are equal.
        if (question.singleAnswer && right > 1) rightDiffer = true;
        if (rightDiffer || wrongDiffer) {
            std::vector<std::string> fractions;
            for (std::size_t i = 0; i < question.answers.size() && i < MostListed; ++i)
                fractions.push_back(Percent(question.answers[i].fraction));
            losses.Add("оценка вариантов (" + Listed(fractions, question.answers.size()) + ") не выражается: здесь каждый верный вариант даёт " +
                       Percent(share) +
                       (question.singleAnswer ? ", неверный - 0" : ", каждый отмеченный неверный снимает " + Percent(share)));
        }
        // Variants keep the order of the source and are numbered from 1, so the first and third
        // being right gives "1,3".
        for (std::size_t i = 0; i < question.answers.size(); ++i) {
            block.variants.push_back(losses.Value(question.answers[i].text));
            if (rightOnes[i]) block.rightNumbers += (block.rightNumbers.empty() ? "" : ",") + std::to_string(i + 1);
        }
    }

    void Typed(const BankQuestion& question, QuestionLosses& losses, QuestionBlock& block) {
        // Unaskable guarantees an answer of positive credit, so `best` can be dereferenced. Among
        // equal credits the first one is found.
        auto best = std::max_element(question.answers.begin(), question.answers.end(),
                                     [](const Answer& a, const Answer& b) { return a.fraction < b.fraction; });
        // The first answer worth at least 99.9 % is preferred to a later one of slightly higher
        // credit.
        const auto full = std::find_if(question.answers.begin(), question.answers.end(),
                                       [](const Answer& a) { return a.fraction >= 100 - FractionTolerance; });
        if (full != question.answers.end()) best = full;
        else losses.Add("нет ответа на 100%: принимается ответ " + Quoted(best->text) + " (" + Percent(best->fraction) + ") на полный балл");
        const std::string typedAnswer = losses.Value(best->text);
        std::vector<std::string> others;
        std::size_t otherCount = 0;
        for (const auto& answer : question.answers) {
            // Compared by address, so a second answer with the same text still counts as another.
            // Answers without positive credit are left out silently.
            if (&answer == &*best || !IsRight(answer)) continue;
            if (++otherCount <= MostListed) others.push_back(Quoted(answer.text) + " (" + Percent(answer.fraction) + ")");
        }
        if (!others.empty())
            losses.Add("принимается только ответ " + Quoted(typedAnswer) + "; другие ответы не перенесены: " + Listed(others, otherCount));
        if (typedAnswer.find('*') != std::string::npos)
            losses.Add("знак «*» в ответе " + Quoted(typedAnswer) + " не подставляет текст: ответ надо ввести буквально");
        if (question.caseSensitive) losses.Add("регистр букв в ответе различаться не будет");
        block.typedAnswer = typedAnswer;
    }

    void Ordering(const BankQuestion& question, QuestionLosses& losses, QuestionBlock& block) {
        // The variant and its entry in the order are the same fitted string, so they still match
        // after any replacement. Each entry ends with "#", the last one too: items "a" and "b"
        // give "a#b#".
        for (const Answer& answer : question.answers) {
            block.variants.push_back(losses.ValueWithoutHash(answer.text, "в элементе порядка"));
            block.order += block.variants.back() + "#";
        }
    }

    // Why a question cannot be written at all, or empty.
    static std::string Unaskable(const BankQuestion& question) {
        // An ordering question needs only an item; its credits are not looked at, since its order
        // is the answer.
        if (question.answers.empty()) return "нет ни одного варианта ответа";
        if (question.mode == AnswerMode::Choice && std::none_of(question.answers.begin(), question.answers.end(), IsRight))
            return "нет ни одного верного варианта";
        if (question.mode == AnswerMode::Typed && std::none_of(question.answers.begin(), question.answers.end(), IsRight))
            return "нет ни одного верного ответа";
        return {};
    }

    std::string Question(const BankQuestion& question) {
        // Checked before anything is registered, so a skipped question takes no section name, adds
        // nothing to a theme's count and brings no media.
        if (const std::string reason = Unaskable(question); !reason.empty()) {
            result_.losses.push_back({question.label, "пропущен: " + reason, question.number});
            return {};
        }
        // The values are made in the order of the keys, so that the losses
        // they name come in that order too.
        QuestionLosses losses(result_.losses, question);
        const std::string section = SectionName(question, losses);
        QuestionBlock block;
        block.mode = question.mode;
        // Depends only on whether the bank has categories: questions keep their theme even when
        // the options leave [Themes] out.
        if (writeThemes_) block.theme = ThemeOf(question, losses);
        for (const auto& line : question.text)
            block.text += (block.text.empty() ? "" : "#") + losses.ValueWithoutHash(line, "в тексте вопроса");
        switch (question.mode) {
            case AnswerMode::Choice: Choice(question, losses, block); break;
            case AnswerMode::Typed: Typed(question, losses, block); break;
            case AnswerMode::Ordering: Ordering(question, losses, block); break;
        }
        // Negative points become 0 and halves round away from zero, so 2.5 is written as 3. The
        // comparison below uses the source value, so either change is reported.
        const long ball = std::lround(std::max(0.0, question.points));
        if (std::fabs(static_cast<double>(ball) - question.points) > 1e-6)
            losses.Add("баллы " + Number(question.points) + " записаны как " + std::to_string(ball) + ": баллы вопроса - целое число");
        block.points = std::to_string(ball);
        block.media = MediaOf(question, losses);  // written even when empty
        // An empty explanation leaves the field unset instead of giving it an empty value.
        if (std::string explanation = losses.Value(question.feedback); !explanation.empty()) block.explanation = std::move(explanation);

        std::string s(Eol);
        s += "[" + section + "]" + std::string(Eol);
        for (const auto& [key, value] : QuestionBlockKeys(block)) s += key + "=" + value + std::string(Eol);
        // Raised only after the section is complete; until then SectionName counts the current
        // question as one more than this.
        ++result_.questionCount;
        return s;
    }

    const QuestionBank& bank_;
    const DefinitionOptions& options_;
    WrittenDefinition result_;
    bool writeThemes_ = false;
    std::set<std::string> sectionNames_;
    std::map<std::string, int> themeCounts_;
    std::vector<std::string> themeOrder_;
    // Holds positions in the media list rather than pointers, which would not survive its growth.
    std::map<std::string, std::size_t> mediaByUpperName_;
};

bool IsSafeNameByte(unsigned char byte) {
    // From 0xC0 up lie the Windows-1251 letters "А" to "я"; 0xA8 and 0xB8 are "Ё" and "ё", which
    // stand outside that range.
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '.' || byte == '-' || byte == '_' || byte >= 0xC0 || byte == 0xA8 || byte == 0xB8;
}

}  // namespace

WrittenDefinition WriteDefinition(const QuestionBank& bank, const DefinitionOptions& options) {
    return Writer(bank, options).Run();
}

std::string SafeMediaName(const std::string& sourceName) {
    const auto slash = sourceName.find_last_of("/\\");
    // In Windows-1251 each character is one byte, so the checks and the cut below cannot split
    // one.
    const std::string bare = cp1251::FromUtf8(slash == std::string::npos ? sourceName : sourceName.substr(slash + 1));
    std::string safe;
    for (const char c : bare) safe += IsSafeNameByte(static_cast<unsigned char>(c)) ? c : '_';
    while (!safe.empty() && safe.front() == '.') safe.erase(0, 1);
    // The player takes the kind of media from the text after the first ".".
    const auto lastDot = safe.rfind('.');
    for (std::size_t i = 0; lastDot != std::string::npos && i < lastDot; ++i) {
        if (safe[i] == '.') safe[i] = '_';
    }
    if (safe.size() > MaxMediaNameBytes) {
        const auto dot = safe.rfind('.');
        // An ending of up to six bytes, its dot included, survives the cut: a long name in ".png"
        // keeps 76 bytes and its ending. A longer ending is cut like the rest.
        const std::string ending = dot != std::string::npos && safe.size() - dot <= 6 ? safe.substr(dot) : std::string();
        safe = safe.substr(0, MaxMediaNameBytes - ending.size()) + ending;
    }
    while (!safe.empty() && safe.back() == '.') safe.pop_back();  // Windows drops it
    // A name made only of dots is empty by now and becomes "media".
    if (safe.empty() || safe.front() == '.') safe = "media" + safe;
    // Windows opens "CON.png" as a device: the name gets a "_", as saved reports do.
    const std::size_t stemEnd = std::min(safe.find('.'), safe.size());
    // "CON.png" becomes "CON_.png"; a name without a dot gets the "_" at its end.
    if (IsDeviceName(std::string_view(safe).substr(0, stemEnd))) safe.insert(stemEnd, "_");
    return cp1251::ToUtf8(safe);
}

}  // namespace quizora::exchange

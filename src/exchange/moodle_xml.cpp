/*
 * Reads Moodle XML into a QuestionBank and writes a bank back as Moodle XML. On reading, XmlAsUtf8
 * settles the encoding, the Reader constructor parses, and Read walks the questions in document
 * order, which matters because the current category, the running number and the line counter carry
 * over from one question to the next. A question that cannot be set is dropped and recorded as a
 * loss; one that can is kept, with losses for parts left behind. Input that fails as a whole
 * throws ExchangeError. Writing builds a pugixml tree question by question and saves it as UTF-8.
 */
#include "exchange/moodle_xml.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "exchange/base64.h"
#include "exchange/definition_writer.h"
#include "exchange/exchange_error.h"
#include "exchange/html_text.h"
#include "exchange/text_lines.h"
#include "package/cp1251.h"
#include "package/definition_keys.h"

namespace quizora::exchange {
namespace {

// The prefix by which Moodle links a text to a file stored beside it. ReadMedia requires it on a
// link and QuestionHtml puts it there.
constexpr std::string_view PluginFile = "@@PLUGINFILE@@/";

// A question type that is known but has no counterpart in a definition. `what` is placed inside a
// loss sentence, so it must read well between "пропущен: " and " задать нельзя".
struct SkippedType {
    std::string_view type;
    std::string_view what;
};
// A type missing both here and in the branches of ReadQuestion is reported as unknown instead.
constexpr SkippedType SkippedTypes[] = {
    {"matching", "вопрос на соответствие (matching)"},
    {"randomsamatch", "случайный вопрос на соответствие (randomsamatch)"},
    {"essay", "эссе (essay)"},
    {"multianswer", "вопрос со встроенными ответами (cloze)"},
    {"description", "описание (description)"},
    {"calculated", "вычисляемый вопрос (calculated)"},
    {"calculatedsimple", "простой вычисляемый вопрос (calculatedsimple)"},
    {"calculatedmulti", "вычисляемый вопрос с выбором (calculatedmulti)"},
    {"ddwtos", "перетаскивание в текст (ddwtos)"},
    {"ddimageortext", "перетаскивание на изображение (ddimageortext)"},
    {"ddmarker", "перетаскивание маркеров (ddmarker)"},
    {"gapselect", "выбор пропущенных слов (gapselect)"},
    {"random", "случайный вопрос (random)"},
};

// The whole trimmed text must be one finite number with a point: "0,5" stops at the comma and
// gives nothing. from_chars accepts "inf" and "nan", hence the isfinite test.
std::optional<double> Number(std::string_view text) {
    const std::string trimmed = TrimBlanks(text);
    double value = 0;
    const auto parsed = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (trimmed.empty() || parsed.ec != std::errc() || parsed.ptr != trimmed.data() + trimmed.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Seven decimals with the trailing zeros cut: 33.33333 prints as "33.3333300" and becomes
// "33.33333". For 100 the zeros go as far as the point, which is then removed as well, so the
// zeros of "100" itself stay.
std::string FormatNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7f", value);
    std::string formatted = text;
    while (formatted.back() == '0') formatted.pop_back();
    if (formatted.back() == '.') formatted.pop_back();
    // A small negative value such as -0.00000001 rounds to "-0.0000000" and would otherwise be
    // written with its sign.
    if (formatted == "-0") formatted = "0";
    return formatted;
}

// Both spellings are taken. Anything else, empty included, is false, so a caller that wants
// another default must test for the element first.
bool IsTrue(std::string_view text) {
    const std::string value = TrimBlanks(text);
    return value == "1" || value == "true";
}

// Elements of a question whose content the student would see but that are
// not carried over, each named once: the element and what the loss says.
struct UncarriedElement {
    std::string_view element;
    std::string_view what;
};
constexpr UncarriedElement UncarriedElements[] = {
    {"hint", "подсказки (hint) не перенесены"},
    {"correctfeedback", "отзыв на верный ответ (correctfeedback) не перенесён"},
    {"partiallycorrectfeedback", "отзыв на частично верный ответ (partiallycorrectfeedback) не перенесён"},
    {"incorrectfeedback", "отзыв на неверный ответ (incorrectfeedback) не перенесён"},
};

// Elements that may hold a file and are read (or named) where they stand.
constexpr std::string_view FileHolders[] = {"questiontext", "answer", "generalfeedback", "hint", "correctfeedback",
                                            "partiallycorrectfeedback", "incorrectfeedback", "feedback"};

// The text of an element holding <text>, read in its "format".
PlainText ReadText(const pugi::xml_node& holder) {
    // An absent element or attribute reads as an empty string in pugixml, so a missing holder
    // gives no lines and no links. An unlisted or missing format is read as HTML.
    const std::string_view format = holder.attribute("format").value();
    const std::string text = holder.child("text").child_value();
    // Here "<" and "&" are ordinary characters and are not to be read as markup; no links are
    // collected.
    if (format == "plain_text" || format == "markdown") return {NonEmptyLines(text), {}};
    if (format == "moodle_auto_format") return AutoFormatToPlain(text);
    return HtmlToPlain(text);
}

// Judged after conversion, so an element with nothing but empty tags, such as "<p></p>", does not
// count as text.
bool HasText(const pugi::xml_node& holder) { return !ReadText(holder).lines.empty(); }

// A name for a picture that came without one, from its first bytes.
std::string PictureName(std::string_view data) {
    // The extension matters more than the name: ReadMedia derives the media kind from the file
    // name alone. Unrecognised or empty data gets none.
    if (data.starts_with("\x89PNG")) return "image.png";
    if (data.starts_with("\xFF\xD8")) return "image.jpg";
    if (data.starts_with("GIF8")) return "image.gif";
    if (data.starts_with("BM")) return "image.bmp";
    return "image";
}

std::string ReadLine(const pugi::xml_node& holder) { return JoinedLine(ReadText(holder).lines); }

// Statuses not listed fall back to pugixml's own English description.
std::string ParseErrorText(const pugi::xml_parse_result& result) {
    switch (result.status) {
    case pugi::status_unrecognized_tag: return "непонятный тег";
    case pugi::status_bad_pi: return "испорченная инструкция <?...?>";
    case pugi::status_bad_comment: return "испорченный комментарий";
    case pugi::status_bad_cdata: return "испорченный блок CDATA";
    case pugi::status_bad_doctype: return "испорченное объявление DOCTYPE";
    case pugi::status_bad_pcdata: return "испорченный текст";
    case pugi::status_bad_start_element: return "испорченный открывающий тег";
    case pugi::status_bad_attribute: return "испорченный атрибут";
    case pugi::status_bad_end_element: return "испорченный закрывающий тег";
    case pugi::status_end_element_mismatch: return "закрывающий тег не совпадает с открывающим или отсутствует";
    case pugi::status_no_document_element: return "в документе нет ни одного элемента";
    case pugi::status_out_of_memory: return "недостаточно памяти";
    default: return result.description();
    }
}

// The XML as UTF-8 bytes pugixml can take: a Windows-1251 declaration is
// converted, UTF-16 and UTF-32 are left to pugixml's own detection.
std::string XmlAsUtf8(std::string_view bytes, pugi::xml_encoding& encoding) {
    encoding = pugi::encoding_utf8;
    // A byte order mark, or a zero among the first two bytes, which is how "<" looks in UTF-16 or
    // UTF-32 without a mark. This test comes first because such bytes would fail the UTF-8 check
    // below.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") || (bytes.size() > 1 && (bytes[0] == '\0' || bytes[1] == '\0'))) {
        encoding = pugi::encoding_auto;
        return std::string(bytes);
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // Without a closing "?>" the head is empty and no encoding counts as declared, so the search
    // for "encoding" cannot run into the questions.
    const std::string_view head = bytes.substr(0, bytes.find("?>") == std::string_view::npos ? 0 : bytes.find("?>"));
    std::string declared;
    if (head.starts_with("<?xml")) {
        const std::size_t at = head.find("encoding");
        if (at != std::string_view::npos) {
            const std::size_t open = head.find_first_of("\"'", at);
            // The closing quote must be the same character as the opening one. If either is
            // missing, `declared` stays empty and the bytes have to pass as UTF-8.
            const std::size_t close = open == std::string_view::npos ? open : head.find(head[open], open + 1);
            if (close != std::string_view::npos) declared = std::string(head.substr(open + 1, close - open - 1));
        }
    }
    for (char& c : declared) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The declaration itself still says windows-1251 after the conversion. That does no harm,
    // since pugixml is told the encoding explicitly and does not consult it.
    if (declared == "windows-1251" || declared == "cp1251") return cp1251::ToUtf8(bytes);
    if (!declared.empty() && declared != "utf-8" && declared != "utf8")
        throw ExchangeError("строка 1: кодировка «" + declared + "» не поддерживается; сохраните файл в UTF-8");
    // Returns 0 when all lines are UTF-8, so the branch is entered with the number of the first
    // bad line. It also covers a file that declares UTF-8 but holds other bytes.
    if (const int line = FirstNonUtf8Line(bytes))
        throw ExchangeError("строка " + std::to_string(line) + ": текст не в UTF-8, а другая кодировка в заголовке XML не названа");
    return std::string(bytes);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) {
        pugi::xml_encoding encoding{};
        text_ = XmlAsUtf8(bytes, encoding);
        // load_buffer parses its own copy, so text_ remains intact for counting lines and may be
        // cleared without touching the nodes.
        const auto result = document_.load_buffer(text_.data(), text_.size(), pugi::parse_default, encoding);
        if (!result)
            throw ExchangeError("строка " + std::to_string(LineAt(text_, static_cast<std::size_t>(result.offset))) +
                                ": XML повреждён: " + ParseErrorText(result));
        if (encoding != pugi::encoding_utf8) text_.clear();  // offsets no longer count these bytes
    }

    // Moves the bank out, so it can be called once on a Reader. Only direct "question" children of
    // the root are read; an empty quiz gives an empty bank.
    QuestionBank Read() {
        const pugi::xml_node root = document_.document_element();
        if (std::string_view(root.name()) != "quiz")
            throw ExchangeError("корневой элемент XML - «" + std::string(root.name()) + "», а не «quiz»: это не вопросы Moodle XML");
        for (const pugi::xml_node node : root.children("question")) ReadQuestion(node);
        return std::move(bank_);
    }

private:
    // The line of a node, counted on from the node before: questions come in
    // document order, so a big bank is counted through once.
    int LineOf(const pugi::xml_node& node) {
        // For UTF-16 and UTF-32 the text was dropped, and 0 stands for a line that is not known.
        if (text_.empty()) return 0;
        const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, node.offset_debug()));
        // A node before the last counted place forces a new count from the top. offset_debug gives
        // -1 when it has no offset, which the clamp turns into the start of the text.
        if (offset < countedTo_) {
            countedTo_ = 0;
            countedLine_ = 1;
        }
        const std::size_t end = std::min(offset, text_.size());
        // Adds just the line ends between the last place and this one. With one line end before
        // the first question the result is 1 + 1 = 2.
        countedLine_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(countedTo_),
                                                    text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
        countedTo_ = end;
        return countedLine_;
    }

    void ReadQuestion(const pugi::xml_node& node) {
        const std::string_view type = node.attribute("type").value();
        // Not a question but a switch: its path applies to all questions after it until the next
        // one. It returns before the number is raised, so categories are not counted.
        if (type == "category") {
            category_ = TrimBlanks(node.child("category").child_value("text"));
            return;
        }
        BankQuestion question;
        question.name = CollapseBlanks(node.child("name").child_value("text"));
        // Raised before the type is examined, so skipped questions use up a number too and the
        // labels match the order in the file.
        question.number = ++number_;
        question.label = QuestionLabel(question.number, question.name, LineOf(node));
        question.category = category_;
        // Holds `question` by reference and reads its label at each call, so it may be used only
        // after the label is set and before `question` is moved into the bank.
        auto lose = [&](std::string what) { bank_.losses.push_back({question.label, std::move(what), question.number}); };

        for (const auto& skipped : SkippedTypes) {
            // Leaves with a loss and without adding the question. The `return lose(...)` branches
            // below do the same, while a plain `lose` keeps the question.
            if (type == skipped.type) return lose("пропущен: " + std::string(skipped.what) + " задать нельзя");
        }
        if (type == "multichoice") {
            question.mode = AnswerMode::Choice;
            // A missing <single> means one right answer. IsTrue alone would turn it into false,
            // hence the separate test for the element.
            question.singleAnswer = !node.child("single") || IsTrue(node.child_value("single"));
        } else if (type == "truefalse") {
            question.mode = AnswerMode::Choice;
        } else if (type == "shortanswer") {
            question.mode = AnswerMode::Typed;
            question.caseSensitive = IsTrue(node.child_value("usecase"));
        } else if (type == "numerical") {
            question.mode = AnswerMode::Typed;
            // Checked before anything else is read, because the answer loop below relies on it:
            // exactly one right answer remains, it is a number, and it has no tolerance.
            if (const std::string why = NumericalProblem(node); !why.empty())
                return lose("пропущен: числовой ответ (numerical) " + why + ": задать можно только один точный ответ");
            if (node.child("units").child("unit"))
                lose("единицы измерения не перенесены: ответ вводится одним числом");
        } else if (type == "ordering") {
            question.mode = AnswerMode::Ordering;
            const std::string grading = TrimBlanks(node.child_value("gradingtype"));
            // These values, or none at all, already mean that only the full order scores. With any
            // other the question is kept and its partial scoring is reported.
            if (!grading.empty() && grading != "ALL_OR_NOTHING" && grading != "-1")
                lose("частичная оценка порядка (" + grading + ") не переносится: засчитывается только полностью верный порядок");
        } else {
            return lose("пропущен: тип вопроса «" + std::string(type) + "» неизвестен");
        }

        const pugi::xml_node textNode = node.child("questiontext");
        const PlainText text = ReadText(textNode);
        question.text = text.lines;
        // Needs the links found by ReadText, and compares them with the files stored in the same
        // question.
        ReadMedia(node, text, question, lose);
        const pugi::xml_node feedback = node.child("generalfeedback");
        question.feedback = ReadLine(feedback);
        for (const pugi::xml_node file : feedback.children("file"))
            lose("файл «" + std::string(file.attribute("name").value()) + "» общего отзыва не перенесён");
        if (const pugi::xml_node grade = node.child("defaultgrade")) {
            // On a bad number `points` keeps the value a new BankQuestion starts with.
            if (const auto points = Number(grade.child_value())) question.points = *points;
            else lose("баллы «" + std::string(grade.child_value()) + "» не число: записан 1 балл");
        }

        // Collected over all answers, so that each kind of loss is reported once for the question
        // and not once for every answer.
        bool answerFeedback = false;
        bool answerFiles = false;
        for (const pugi::xml_node answer : node.children("answer")) {
            Answer read;
            const auto fraction = Number(answer.attribute("fraction").value());
            // A missing or unreadable fraction counts as 0, an answer that earns nothing.
            read.fraction = fraction ? *fraction : 0;
            // Typed answers are compared as they stand, not read as HTML.
            if (type == "shortanswer" || type == "numerical") {
                read.text = CollapseBlanks(answer.child_value("text"));
                // Wrong answers and the "*" that catches everything else have no place in a typed
                // question with one exact answer.
                if (type == "numerical" && (read.text == "*" || read.fraction <= 0)) continue;  // any other answer
            } else {
                const PlainText answerText = ReadText(answer);
                read.text = JoinedLine(answerText.lines);
                answerFiles = answerFiles || !answerText.links.empty();
            }
            if (type == "truefalse") read.text = std::string(read.text == "true" ? TrueVariant : read.text == "false" ? FalseVariant : read.text);
            if (HasText(answer.child("feedback")) || answer.child("feedback").child("file")) answerFeedback = true;
            answerFiles = answerFiles || answer.child("file") || answer.child("image") || answer.child("image_base64");
            question.answers.push_back(std::move(read));
        }
        // Puts the true variant first, because WriteMoodleXml names true/false answers by their
        // place. Whole answers are swapped, so each fraction stays with its text.
        if (type == "truefalse" && question.answers.size() == 2 && question.answers[0].text == FalseVariant)
            std::swap(question.answers[0], question.answers[1]);
        if (answerFiles) lose("картинки и файлы в вариантах ответа не перенесены");
        if (answerFeedback) lose("отзывы к вариантам не перенесены");
        for (const auto& element : UncarriedElements) {
            // children() needs a zero-terminated name; data() gives one here because the table is
            // made of string literals. The break below reports several hints as one loss.
            for (const pugi::xml_node holder : node.children(element.element.data())) {
                if (HasText(holder) || holder.child("file")) {
                    lose(std::string(element.what));
                    break;
                }
            }
        }
        NameStrayFiles(node, lose);
        // Must come last: the move empties the label that `lose` reads.
        bank_.questions.push_back(std::move(question));
    }

    // Why a numerical question cannot become a typed one, or empty: it
    // must have one right answer, a number, with no tolerance.
    static std::string NumericalProblem(const pugi::xml_node& node) {
        int right = 0;
        for (const pugi::xml_node answer : node.children("answer")) {
            const std::string text = TrimBlanks(answer.child_value("text"));
            const auto fraction = Number(answer.attribute("fraction").value());
            // Answers that earn nothing do not matter to the verdict, so their tolerance and text
            // are not examined.
            if (text == "*" || !fraction || *fraction <= 0) continue;
            ++right;
            // The margin absorbs rounding in the file: 99.9999999 counts as full, 50 is a partial
            // mark.
            if (*fraction < 100 - 1e-6) return "с частичной оценкой ответа";
            const auto tolerance = Number(answer.child_value("tolerance"));
            // A missing or empty tolerance is taken as none; "0.5" gives the reason "с допуском
            // 0.5".
            if (tolerance && *tolerance != 0) return "с допуском " + FormatNumber(*tolerance);
            if (!Number(text)) return "с ответом «" + text + "»";
        }
        // Decided after the loop, so a defect of a single right answer is named before their
        // number is.
        if (right > 1) return "с несколькими верными ответами";
        if (right == 0) return "без верного ответа";
        return {};
    }

    // Files and base64 content where the reader takes none: an element it
    // does not know that carries one, or a file inside an element it reads
    // in a place it does not look. Each is named with its element.
    template <typename Lose>
    static void NameStrayFiles(const pugi::xml_node& question, Lose& lose) {
        constexpr std::string_view Read[] = {"text", "file", "feedback", "image", "image_base64", "tolerance"};
        for (const pugi::xml_node child : question.children()) {
            const std::string_view name = child.name();
            if (name == "image" || name == "image_base64") continue;  // the question's picture
            const bool holder = std::find(std::begin(FileHolders), std::end(FileHolders), name) != std::end(FileHolders);
            // Elements the reader does not know are searched to any depth. In a known holder the
            // names in `Read` are passed over, and just its other children are searched.
            if (!holder) {
                if (CarriesFile(child)) lose("элемент «" + std::string(name) + "» с файлом не перенесён");
                continue;
            }
            for (const pugi::xml_node inner : child.children()) {
                const std::string_view innerName = inner.name();
                if (std::find(std::begin(Read), std::end(Read), innerName) == std::end(Read) && CarriesFile(inner))
                    lose("элемент «" + std::string(innerName) + "» с файлом в «" + std::string(name) + "» не перенесён");
            }
        }
    }

    static bool CarriesFile(const pugi::xml_node& node) {
        const auto base64 = [](const pugi::xml_node& n) { return std::string_view(n.attribute("encoding").value()) == "base64"; };
        // find_node visits descendants only, so the encoding of the node itself is tested
        // separately.
        return base64(node) || node.find_node([&](const pugi::xml_node& inner) {
            const std::string_view name = inner.name();
            return name == "file" || name == "image" || name == "image_base64" || base64(inner);
        });
    }

    // The question's files: every <file> of its text, then the picture of
    // older Moodle versions (<image> names it, <image_base64> holds it).
    // The first that the player shows or plays becomes its media (a picture
    // before a sound or video); every link of the text to a file that is
    // not there is named.
    template <typename Lose>
    void ReadMedia(const pugi::xml_node& node, const PlainText& text, BankQuestion& question, Lose& lose) {
        // `base64` is a view into the parsed document and holds only while document_ lives, which
        // spares a copy of large file contents.
        struct Source {
            std::string name;
            std::string_view base64;
        };
        std::vector<Source> sources;
        for (const pugi::xml_node file : node.child("questiontext").children("file"))
            sources.push_back({file.attribute("name").value(), file.child_value()});
        const std::string imageLink = TrimBlanks(node.child_value("image"));
        if (const pugi::xml_node image = node.child("image_base64"); image && !TrimBlanks(image.child_value()).empty()) {
            std::string name = LinkedFileName(imageLink);
            // The old format may hold a picture without naming it, so the content is decoded for
            // its first bytes. If that fails the name is "image", and the loop below reports the
            // broken content.
            if (imageLink.empty()) name = PictureName(DecodeBase64(image.child_value()).value_or(""));
            sources.push_back({name, image.child_value()});
        } else if (!imageLink.empty()) {
            lose("ссылка на «" + LinkedFileName(imageLink) + "» не перенесена: файла нет в банке");
        }
        std::vector<std::string> fileNames;
        for (const auto& source : sources) {
            const std::string& name = source.name;
            // Recorded before decoding and choosing, so a link to a file rejected below is not
            // reported a second time as absent.
            fileNames.push_back(name);
            const std::optional<std::string> data = DecodeBase64(source.base64);
            if (!data) {
                lose("файл «" + name + "» не декодируется из base64: не перенесён");
                continue;
            }
            const MediaKind kind = MediaKindOf(cp1251::FromUtf8(SafeMediaName(name)));
            // A picture replaces a sound or video already chosen, but not another picture. Given a
            // sound, a picture and a second picture, the sound is taken, then replaced and
            // reported, and the last one is reported as surplus.
            const bool better = question.media && kind == MediaKind::Picture &&
                                MediaKindOf(cp1251::FromUtf8(SafeMediaName(question.media->name))) != MediaKind::Picture;
            if (kind != MediaKind::None && (!question.media || better)) {
                if (question.media) lose("файл «" + question.media->name + "» не перенесён: у вопроса только один медиафайл");
                question.media = MediaFile{name, *data};
            } else {
                lose("файл «" + name + "» не перенесён: " +
                     (kind == MediaKind::None ? std::string("плеер не показывает и не играет файлы такого вида")
                                              : std::string("у вопроса только один медиафайл")));
            }
        }
        for (const auto& link : text.links) {
            const std::string name = LinkedFileName(link);
            // Both parts are needed: a web address that merely ends in the name of a stored file
            // does not point to that file.
            if (link.starts_with(PluginFile) && std::find(fileNames.begin(), fileNames.end(), name) != fileNames.end()) continue;
            lose("ссылка на «" + name + "» не перенесена: файла нет в банке");
        }
    }

    // The XML bytes that node offsets count into; empty when the input was UTF-16 or UTF-32.
    std::string text_;
    pugi::xml_document document_;
    QuestionBank bank_;
    // The path from the latest category element, empty until the first one.
    std::string category_;
    int number_ = 0;
    // Goes together with countedLine_: that is 1 plus the line ends in text_ before this offset.
    // Change one only with the other.
    std::size_t countedTo_ = 0;
    int countedLine_ = 1;
};

// Builds the shape ReadText expects: the format on the element, the content in its <text> child.
// pugixml escapes on saving, so HTML is escaped twice in the file: "a<b" becomes "a&lt;b" and is
// stored as "a&amp;lt;b".
void AddText(pugi::xml_node parent, const char* name, const std::string& text, const char* format = nullptr) {
    pugi::xml_node holder = parent.append_child(name);
    if (format) holder.append_attribute("format") = format;
    holder.append_child("text").text() = text.c_str();
}

std::string QuestionHtml(const BankQuestion& question) {
    std::string html = LinesToHtml(question.text);
    if (!question.media) return html;
    // EscapeHtml turns '"' into a reference, so the name cannot end the double-quoted attribute it
    // is put into.
    const std::string source = std::string(PluginFile) + EscapeHtml(question.media->name);
    switch (MediaKindOf(cp1251::FromUtf8(question.media->name))) {
    case MediaKind::Picture: return html + "<p><img src=\"" + source + "\" alt=\"\"></p>";
    case MediaKind::Sound: return html + "<p><audio controls src=\"" + source + "\"></audio></p>";
    // Takes videos and also names whose kind is not recognised.
    default: return html + "<p><video controls src=\"" + source + "\"></video></p>";
    }
}

}  // namespace

QuestionBank ReadMoodleXml(std::string_view bytes) { return Reader(bytes).Read(); }

std::string WriteMoodleXml(const QuestionBank& bank, std::vector<Loss>& losses) {
    (void)losses;  // Moodle XML holds everything a definition does
    pugi::xml_document document;
    // With its own declaration node in the tree, pugixml does not add a default one on saving.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node quiz = document.append_child("quiz");
    std::string category;
    for (const auto& question : bank.questions) {
        // A category is written only where it changes: for questions in A, A, B one element goes
        // before the first and one before the third.
        if (question.category != category && !question.category.empty()) {
            category = question.category;
            pugi::xml_node node = quiz.append_child("question");
            node.append_attribute("type") = "category";
            AddText(node, "category", category);
        }
        // Mode is tested before IsTrueFalse, so that test decides only among choice questions.
        // ReadQuestion maps these four names back to the same modes.
        const char* type = question.mode == AnswerMode::Typed      ? "shortanswer"
                           : question.mode == AnswerMode::Ordering ? "ordering"
                           : IsTrueFalse(question)                   ? "truefalse"
                                                                     : "multichoice";
        pugi::xml_node node = quiz.append_child("question");
        node.append_attribute("type") = type;
        AddText(node, "name", question.name);
        AddText(node, "questiontext", QuestionHtml(question), "html");
        if (question.media) {
            // Placed beside <text> inside <questiontext>, where ReadMedia looks for it. The link
            // made by QuestionHtml carries the same name.
            pugi::xml_node file = node.child("questiontext").append_child("file");
            file.append_attribute("name") = question.media->name.c_str();
            file.append_attribute("path") = "/";
            file.append_attribute("encoding") = "base64";
            file.text() = EncodeBase64(question.media->data).c_str();
        }
        AddText(node, "generalfeedback", EscapeHtml(question.feedback), "html");
        // The temporary string lives until the end of the statement and pugixml copies it, so
        // c_str() is enough here and below.
        node.append_child("defaultgrade").text() = FormatNumber(question.points).c_str();
        node.append_child("penalty").text() = "0";
        node.append_child("hidden").text() = "0";
        if (question.mode == AnswerMode::Typed) node.append_child("usecase").text() = "0";
        // The same condition that chose "multichoice" above; these elements belong to that type
        // alone.
        if (question.mode == AnswerMode::Choice && !IsTrueFalse(question)) {
            node.append_child("single").text() = question.singleAnswer ? "true" : "false";
            node.append_child("shuffleanswers").text() = "false";
            node.append_child("answernumbering").text() = "abc";
        }
        if (question.mode == AnswerMode::Ordering) {
            node.append_child("layouttype").text() = "VERTICAL";
            node.append_child("selecttype").text() = "ALL";
            node.append_child("selectcount").text() = "0";
            node.append_child("gradingtype").text() = "ALL_OR_NOTHING";
        }
        for (std::size_t i = 0; i < question.answers.size(); ++i) {
            const Answer& answer = question.answers[i];
            pugi::xml_node node2 = node.append_child("answer");
            // For ordering, Moodle reads the fraction as the place in the right order, counted
            // from 1, so the third answer is written with 3.
            const double fraction = question.mode == AnswerMode::Ordering ? static_cast<double>(i + 1) : answer.fraction;
            node2.append_attribute("fraction") = FormatNumber(fraction).c_str();
            std::string text = answer.text;
            // Goes by place: the first answer is the true one, as ReadQuestion arranges it.
            if (IsTrueFalse(question)) text = i == 0 ? "true" : "false";
            const bool plain = question.mode == AnswerMode::Typed || IsTrueFalse(question);
            node2.append_attribute("format") = plain ? "moodle_auto_format" : "html";
            // Typed answers are compared as they stand and read back without HTML decoding, so an
            // escaped "a<b" would return as "a&lt;b". Choice and ordering texts are HTML and need
            // the escape.
            node2.append_child("text").text() = (plain ? text : EscapeHtml(text)).c_str();
            AddText(node2, "feedback", "", "html");
        }
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace quizora::exchange

/*
 * Tests reading and writing Moodle XML, and telling the format and the encoding of a bank from its
 * raw bytes. One large document, EveryKind, serves twice: it is read and compared with a
 * description, then written and read again to show that nothing changes on the way. Other tests
 * feed damaged or wrongly encoded bytes and expect either an ExchangeError with an exact message
 * or a note. The encodings are built by hand, unit by unit, so the byte order and the leading mark
 * are under the control of the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/bank_format.h"
#include "exchange/base64.h"
#include "exchange/exchange_error.h"
#include "exchange/moodle_xml.h"
#include "package/cp1251.h"
#include "support/bank_description.h"

namespace quizora::exchange {
namespace {

std::string Quiz(const std::string& questions) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

const std::string EveryKind = Quiz(
    "<question type=\"category\"><category><text>$course$/top/Физика/Оптика</text></category></question>\n"
    "<question type=\"multichoice\"><name><text>Линза</text></name>\n"
    " <questiontext format=\"html\"><text><![CDATA[<p>Какая <b>собирает</b>?</p><p><img src=\"@@PLUGINFILE@@/l.png\"></p>]]></text>\n"
    "  <file name=\"notes.txt\" encoding=\"base64\">" + EncodeBase64("txt") + "</file>\n"
    "  <file name=\"l.png\" path=\"/\" encoding=\"base64\">" + EncodeBase64("PNG") + "</file></questiontext>\n"
    " <generalfeedback format=\"html\"><text>&lt;p&gt;Выпуклая.&lt;/p&gt;</text></generalfeedback>\n"
    " <defaultgrade>2.0000000</defaultgrade><single>true</single>\n"
    " <answer fraction=\"100\" format=\"html\"><text>Выпуклая</text><feedback><text>Да!</text></feedback></answer>\n"
    " <answer fraction=\"0\" format=\"html\"><text>Вогнутая</text></answer></question>\n"
    "<question type=\"multichoice\"><name><text>Цвета</text></name><questiontext format=\"plain_text\"><text>Основные?</text></questiontext>\n"
    " <single>false</single><answer fraction=\"50\"><text>красный</text></answer><answer fraction=\"50\"><text>синий</text></answer>\n"
    " <answer fraction=\"-50\"><text>&lt;чёрный&gt;</text></answer></question>\n"
    "<question type=\"truefalse\"><name><text>Свет</text></name><questiontext><text>Волна?</text></questiontext>\n"
    " <answer fraction=\"0\"><text>false</text></answer><answer fraction=\"100\"><text>true</text></answer></question>\n"
    "<question type=\"shortanswer\"><name><text>Буква</text></name><questiontext><text>Скорость?</text></questiontext>\n"
    " <usecase>1</usecase><answer fraction=\"100\" format=\"moodle_auto_format\"><text>c &lt; v</text></answer></question>\n"
    "<question type=\"ordering\"><name><text>Радуга</text></name><questiontext><text>Цвета</text></questiontext>\n"
    " <gradingtype>ABSOLUTE_POSITION</gradingtype>\n"
    " <answer fraction=\"1\"><text>красный</text></answer><answer fraction=\"2\"><text>жёлтый</text></answer></question>\n"
    "<question type=\"matching\"><name><text>Пары</text></name></question>\n"
    "<question type=\"cloze\"><name><text>Новое</text></name></question>\n"
    "<question type=\"multichoice\"><name><text>Битый</text></name><questiontext><text><![CDATA[Q<img src=\"http://x/y.png\">]]></text>\n"
    " <file name=\"b.png\" encoding=\"base64\">@@!!</file></questiontext>\n"
    " <defaultgrade>много</defaultgrade><answer fraction=\"100\"><text>a</text></answer></question>\n");

TEST(MoodleXmlReader, ReadsEveryKindAndNamesWhatItSkips) {
    // For Линза the text file comes first but cannot be shown, so the picture after it becomes the
    // media file. Свет lists false before true, and the bank still holds Верно first. The broken
    // question is kept with what could be read: its file, its link and its points are named as
    // losses, and the points fall back to 1.
    EXPECT_EQ(testing::Describe(ReadMoodleXml(EveryKind)),
              "choice1 «Линза» Какая собирает? [ Выпуклая=100 Вогнутая=0 ] fb:Выпуклая. cat:$course$/top/Физика/Оптика "
              "media:l.png points:2\n"
              "choiceN «Цвета» Основные? [ красный=50 синий=50 <чёрный>=-50 ] cat:$course$/top/Физика/Оптика\n"
              "choice1 «Свет» Волна? [ Верно=100 Неверно=0 ] cat:$course$/top/Физика/Оптика\n"
              "typed «Буква» Скорость? [ c < v=100 ] cat:$course$/top/Физика/Оптика\n"
              "order «Радуга» Цвета [ красный=1 жёлтый=2 ] cat:$course$/top/Физика/Оптика\n"
              "choice1 «Битый» Q [ a=100 ] cat:$course$/top/Физика/Оптика\n"
              "! вопрос 1 «Линза» (строка 4): файл «notes.txt» не перенесён: плеер не показывает и не играет файлы такого "
              "вида; отзывы к вариантам не перенесены\n"
              "! вопрос 5 «Радуга» (строка 19): частичная оценка порядка (ABSOLUTE_POSITION) не переносится: засчитывается "
              "только полностью верный порядок\n"
              "! вопрос 6 «Пары» (строка 22): пропущен: вопрос на соответствие (matching) задать нельзя\n"
              "! вопрос 7 «Новое» (строка 23): пропущен: тип вопроса «cloze» неизвестен\n"
              "! вопрос 8 «Битый» (строка 24): файл «b.png» не декодируется из base64: не перенесён; ссылка на «y.png» не "
              "перенесена: файла нет в банке; баллы «много» не число: записан 1 балл\n");
}

TEST(MoodleXmlReader, RefusesWhatIsNotAReadableQuizNamingTheLine) {
    struct Case {
        const char* title;
        std::string bytes;
        const char* message;
    };
    // The messages are compared in full, wording and line included. A wrong root is the one case
    // reported without a line. The last row holds single-byte Cyrillic without a declared
    // encoding, which the XML reader refuses and does not guess.
    const Case cases[] = {
        {"damaged XML", "<quiz>\n<question type=\"truefalse\">\n<name><text>x</name>\n</quiz>",
         "строка 3: XML повреждён: закрывающий тег не совпадает с открывающим или отсутствует"},
        {"cut short", "<quiz>\n<question>", "строка 2: XML повреждён: закрывающий тег не совпадает с открывающим или отсутствует"},
        {"another root", "<?xml version=\"1.0\"?><questions/>", "корневой элемент XML - «questions», а не «quiz»: это не вопросы Moodle XML"},
        {"empty", "", "строка 1: XML повреждён: в документе нет ни одного элемента"},
        {"an encoding it does not know", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><quiz/>",
         "строка 1: кодировка «koi8-r» не поддерживается; сохраните файл в UTF-8"},
        {"Windows-1251 bytes without saying so", "<quiz>\n<question type=\"category\"><category><text>\xD4\xE8\xE7\xE8\xEA\xE0</text></category></question>\n</quiz>",
         "строка 2: текст не в UTF-8, а другая кодировка в заголовке XML не названа"},
    };
    for (const auto& c : cases) {
        try {
            ReadMoodleXml(c.bytes);
            // Reached only when no exception was thrown; without it a document that is wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << c.title;
        } catch (const ExchangeError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.title;
        }
    }
}

TEST(MoodleXmlReader, TakesWindows1251AndUtf16WhenTheDocumentSaysSo) {
    const std::string utf8 = Quiz("<question type=\"shortanswer\"><name><text>Имя</text></name><questiontext><text>Вопрос</text>"
                                  "</questiontext><answer fraction=\"100\"><text>Ответ</text></answer></question>");
    const std::string expected = "typed «Имя» Вопрос [ Ответ=100 ]\n";
    std::string declared1251 = cp1251::FromUtf8(utf8);
    // The declaration is plain ASCII, so the conversion left it as it was and it can still be
    // found. It has to be changed to match the bytes, or the document would claim UTF-8 for text
    // that is not.
    declared1251.replace(declared1251.find("UTF-8"), 5, "windows-1251");
    EXPECT_EQ(testing::Describe(ReadMoodleXml(declared1251)), expected);

    std::string utf16 = "\xFF\xFE";
    // This document has no declaration, so the byte order mark is what tells the encoding.
    // Wrapping the literal in a string drops its terminating NUL, which a loop over the bare array
    // would append to the bytes.
    for (const char32_t c : std::u32string(U"<quiz><question type=\"shortanswer\"><name><text>Имя</text></name><questiontext><text>"
                                            U"Вопрос</text></questiontext><answer fraction=\"100\"><text>Ответ</text></answer>"
                                            U"</question></quiz>")) {
        // Low byte first, as the mark FF FE announces. Two bytes per character suffice because the
        // text has none above U+FFFF: В, U+0412, becomes 12 04.
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(testing::Describe(ReadMoodleXml(utf16)), expected);
}

TEST(MoodleXmlReader, ReadsQuestionTextInEachFormat) {
    const auto lines = [](const std::string& format, const std::string& text) {
        // The text is placed in the XML unescaped, so callers write markup as entities. The lambda
        // returns by value, so the lines outlive the temporary bank, and at(0) throws if no
        // question was read.
        return ReadMoodleXml(Quiz("<question type=\"shortanswer\"><questiontext format=\"" + format + "\"><text>" + text +
                                  "</text></questiontext><answer fraction=\"100\"><text>a</text></answer></question>"))
            .questions.at(0)
            .text;
    };
    using Lines = std::vector<std::string>;
    // The XML layer first turns the entities into a real br tag, and then the format decides. In
    // html a line break is mere white space and br breaks the line, giving "a b" and "c"; in
    // moodle_auto_format both break it, giving three lines. Plain text breaks at line ends, and in
    // markdown a blank line parts the lines without leaving an empty one.
    EXPECT_EQ(lines("html", "a\nb&lt;br&gt;c"), (Lines{"a b", "c"}));
    EXPECT_EQ(lines("moodle_auto_format", "a\nb&lt;br&gt;c"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(lines("plain_text", "a &lt; b\nc"), (Lines{"a < b", "c"}));
    EXPECT_EQ(lines("markdown", "a\n\nb"), (Lines{"a", "b"}));
}

TEST(MoodleXmlWriter, WritesWhatItsReaderReadsBack) {
    QuestionBank bank = ReadMoodleXml(EveryKind);
    // Index 3 is Буква, which has usecase 1 in the source; with the flag cleared, this round trip
    // does not cover case sensitivity.
    bank.questions[3].caseSensitive = false;
    std::vector<Loss> losses;
    const std::string xml = WriteMoodleXml(bank, losses);
    EXPECT_TRUE(losses.empty());
    QuestionBank again = ReadMoodleXml(xml);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(again.losses.empty()) << LossLines(again.losses).front();
    // These are the losses of the first read. What they name is no longer in the bank, so the
    // second read has nothing to report, and the descriptions could not match with them left in.
    bank.losses.clear();
    EXPECT_EQ(testing::Describe(again), testing::Describe(bank)) << xml;
    // The description shows only the file name, so the decoded content is checked separately.
    EXPECT_EQ(again.questions[0].media->data, "PNG");
    // In the bank Свет is a choice1 with the answers Верно and Неверно; the writer has to
    // recognise that pair and restore the Moodle type.
    EXPECT_NE(xml.find("<question type=\"truefalse\">"), std::string::npos);
    // The partial grading of Радуга was given up on reading, so the strict kind is written, which
    // reads back without a loss.
    EXPECT_NE(xml.find("<gradingtype>ALL_OR_NOTHING</gradingtype>"), std::string::npos);
}

TEST(BankFormat, IsRecognisedFromTheContent) {
    struct Case {
        const char* bytes;
        std::optional<BankFormat> format;
    };
    // XML is told by its root element and not by its declaration: a leading UTF-8 mark, a
    // declaration and a comment are passed over, and an html root gives no format.
    const Case cases[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- c -->\n<quiz>", BankFormat::MoodleXml},
        {"<quiz/>", BankFormat::MoodleXml},
        {"<?xml version=\"1.0\"?><html>", std::nullopt},
        {"Вопрос\nA) a\nB) b\nANSWER: A\n", BankFormat::Aiken},
        {"::a::b {=c}", BankFormat::Gift},
        {"$CATEGORY: x\n\nQ {T}", BankFormat::Gift},
        {"Вопрос {=a ~b}", BankFormat::Gift},
        {"Просто текст", std::nullopt},
        {"\xFF\xFE<\0q\0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectFormat(c.bytes), c.format) << c.bytes;

    // UTF-16 in either byte order, with or without its mark, as Windows' editors save it.
    const auto utf16 = [](std::u16string_view text, bool bigEndian, bool mark) {
        std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
        for (const char16_t c : text) {
            // Splits a UTF-16 unit into its bytes; the order is chosen below. "<", U+003C, becomes
            // 00 3C in big-endian order and 3C 00 in little-endian.
            const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
            bytes += bigEndian ? std::string{high, low} : std::string{low, high};
        }
        return bytes;
    };
    for (const bool bigEndian : {false, true}) {
        for (const bool mark : {false, true}) {
            // The Cyrillic comment gives some units a non-zero high byte, so the detection cannot
            // rely on every other byte being zero, least of all when there is no mark.
            EXPECT_EQ(DetectFormat(utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<!-- Вопросы -->\r\n<quiz>",
                                         bigEndian, mark)),
                      BankFormat::MoodleXml)
                << bigEndian << mark;
            // Recognising the encoding is not enough; the root still has to be quiz.
            EXPECT_EQ(DetectFormat(utf16(u"<?xml version=\"1.0\"?><html>", bigEndian, mark)), std::nullopt);
        }
    }
    EXPECT_EQ(FormatNamed("moodle-xml"), BankFormat::MoodleXml);
    // The name is matched exactly, so a spelling in capitals is not accepted.
    EXPECT_EQ(FormatNamed("GIFT"), std::nullopt);
}

TEST(BankFormat, ReadsText1251WithANoteAndUtf16AsNotepadSavesIt) {
    std::vector<std::string> notes;
    // GIFT has no place to declare an encoding, so bytes that are not UTF-8 are read as
    // Windows-1251 and a note says so, where the XML reader refuses them.
    const QuestionBank bank = ReadBank(cp1251::FromUtf8("::Имя::Вопрос {=да ~нет}\n"), BankFormat::Gift, notes);
    EXPECT_EQ(testing::Describe(bank), "choice1 «Имя» Вопрос [ да=100 нет=0 ]\n");
    EXPECT_EQ(notes, std::vector<std::string>{"строка 1: текст не в UTF-8; файл прочитан как Windows-1251"});

    // UTF-16 in either order, with or without its mark: the format is told and the text read.
    const std::u16string gift = u"::Имя::Вопрос {=да ~нет}\r\n";
    for (const bool bigEndian : {false, true}) {
        for (const bool mark : {false, true}) {
            std::string bytes = mark ? (bigEndian ? "\xFE\xFF" : "\xFF\xFE") : "";
            for (const char16_t c : gift) {
                const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
                bytes += bigEndian ? std::string{high, low} : std::string{low, high};
            }
            EXPECT_EQ(DetectFormat(bytes), BankFormat::Gift) << bigEndian << mark;
            // Drops the note of the Windows-1251 read on the first pass; the check below needs the
            // list to hold nothing but notes of this read.
            notes.clear();
            EXPECT_EQ(testing::Describe(ReadBank(bytes, BankFormat::Gift, notes)), "choice1 «Имя» Вопрос [ да=100 нет=0 ]\n");
            EXPECT_TRUE(notes.empty());
        }
    }
    // UTF-32 and bytes with zeros in no pattern of text are refused.
    EXPECT_THROW(ReadBank(std::string("\xFF\xFE\0\0Q\0\0\0", 8), BankFormat::Aiken, notes), ExchangeError);
    // The zeros stand at offsets 1, 2, 3, 4 and 7, both odd and even, so neither byte order
    // explains them. The explicit length keeps the bytes after the first NUL.
    EXPECT_THROW(ReadBank(std::string("Q\0\0\0\0ab\0", 8), BankFormat::Gift, notes), ExchangeError);
}

}  // namespace
}  // namespace quizora::exchange

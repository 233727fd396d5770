// Every element of a Moodle XML question that the importer reads, or names
// when it cannot carry it over: one small question per row, read and
// written into a definition as quizora-pack import does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/base64.h"
#include "exchange/definition_writer.h"
#include "exchange/moodle_xml.h"
#include "support/bank_description.h"

namespace quizora::exchange {
namespace {

// The eight signature bytes of a PNG file, then filler that is no real image data. The signature
// holds a byte above 0x7F, a CR LF and a control byte, so a decoder that treats the content as
// text would damage it. This constant and the next must stay above ElementCases: the table copies
// them while it is being initialised, and objects in one source file are initialised from top to
// bottom.
const std::string Png = EncodeBase64(std::string("\x89PNG\r\n\x1A\n", 8) + "picture");
// Different content from Png, so the check of the media bytes can tell that the sound was carried
// over and not a picture.
const std::string Mp3 = EncodeBase64("ID3 sound");

// One row of the table. An aggregate, so a row may stop after expected and leave key to its
// default.
struct ElementCase {
    // Names the element under test and is printed when a check fails; the reader does not see it.
    const char* element;
    // An owning string, because many rows are joined at run time from literals, the encoded files
    // and the result of Choice.
    std::string question;  // one line: it stands on line 3
    // Shows the questions as they were read, not as the definition renders them: an answer worth
    // 90% stays "a=90" here although the definition can only count it as right. Lines starting
    // with "! " follow, and a row without one demands that nothing was lost.
    const char* expected;  // the questions read, then the losses of the read and of the definition
    // Shows what the definition made of the question. The category $course$/top/Физика becomes
    // Theme=Физика, its last part; right choices are numbered from 1 in TrueOtvet; a typed
    // question puts its first fully right answer in KeyBoard. Some keys end in CR LF to pin the
    // end of the line: TrueOtvet=1 without it would also be found in TrueOtvet=1,2,3.
    const char* key = "";  // a line the definition must hold
};

// Wraps one element in a complete question, so that a row shows just what it is about. The
// question has the title В, the text Текст and two answers, да at 100 and нет at 0, which is why
// the expected lines of these rows begin alike.
std::string Choice(const std::string& inside) {
    // The element goes between the question text and the answers, as a direct child of the
    // question. There is no single element by default, and the question then reads as choice1; the
    // row that passes single with false turns it into choiceN.
    return "<question type=\"multichoice\"><name><text>В</text></name><questiontext format=\"html\"><text>Текст</text>"
           "</questiontext>" + inside + "<answer fraction=\"100\"><text>да</text></answer>"
           "<answer fraction=\"0\"><text>нет</text></answer></question>";
}

// For several right answers a definition has equal shares only. Three answers at 33.33333 and a
// wrong one at -33.33333 fit that, so nothing is lost; 50, 30, 20 and -100 also have three right
// answers, each of which would count 100 / 3 = 33.33, so the weights are named as a loss. Links
// are compared with file names after percent-decoding, so the encoded link in the questiontext row
// finds кот.png. Empty hints and empty feedback are not losses, since nothing is dropped with
// them.
const ElementCase ElementCases[] = {
    {"category", "<question type=\"category\"><category><text>$course$/top/Физика</text></category></question>" +
                     Choice(""),
     "choice1 «В» Текст [ да=100 нет=0 ] cat:$course$/top/Физика\n", "Theme=Физика"},
    {"questiontext with file",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext format=\"html\"><text><![CDATA[Что это?"
     "<img src=\"@@PLUGINFILE@@/%D0%BA%D0%BE%D1%82.png\">]]></text><file name=\"кот.png\" encoding=\"base64\">" + Png +
         "</file></questiontext><answer fraction=\"100\"><text>кот</text></answer></question>",
     "choice1 «В» Что это? [ кот=100 ] media:кот.png\n", "Media=кот.png"},
    {"image and image_base64 (older Moodle)", Choice("<image>images/кот.png</image><image_base64>" + Png + "</image_base64>"),
     "choice1 «В» Текст [ да=100 нет=0 ] media:кот.png\n", "Media=кот.png"},
    {"image_base64 without a name", Choice("<image_base64>" + Png + "</image_base64>"),
     "choice1 «В» Текст [ да=100 нет=0 ] media:image.png\n", "Media=image.png"},
    {"image naming a file that is not there", Choice("<image>http://host/a.jpg</image>"),
     "choice1 «В» Текст [ да=100 нет=0 ]\n"
     "! вопрос 1 «В» (строка 3): ссылка на «a.jpg» не перенесена: файла нет в банке\n"},
    {"image beside a file of the text",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext format=\"html\"><text>Т</text>"
     "<file name=\"a.png\" encoding=\"base64\">" + Png + "</file></questiontext><image>b.png</image><image_base64>" + Png +
         "</image_base64><answer fraction=\"100\"><text>да</text></answer></question>",
     "choice1 «В» Т [ да=100 ] media:a.png\n"
     "! вопрос 1 «В» (строка 3): файл «b.png» не перенесён: у вопроса только один медиафайл\n"},
    {"links to a sound and a page whose files are not in the bank",
     "<question type=\"shortanswer\"><name><text>В</text></name><questiontext format=\"html\"><text><![CDATA[<p>Послушайте"
     " <audio controls src=\"@@PLUGINFILE@@/greeting.mp3\"></audio> и <a href=\"http://host/%D1%82.htm\">прочтите</a></p>]]>"
     "</text></questiontext><answer fraction=\"100\"><text>да</text></answer></question>",
     "typed «В» Послушайте и прочтите [ да=100 ]\n"
     "! вопрос 1 «В» (строка 3): ссылка на «greeting.mp3» не перенесена: файла нет в банке; ссылка на «т.htm» не "
     "перенесена: файла нет в банке\n"},
    {"a link to a sound in the bank",
     "<question type=\"shortanswer\"><name><text>В</text></name><questiontext format=\"moodle_auto_format\"><text><![CDATA["
     "Послушайте\n<audio src=\"@@PLUGINFILE@@/greeting.mp3\"></audio>]]></text><file name=\"greeting.mp3\" "
     "encoding=\"base64\">" + Mp3 + "</file></questiontext><answer fraction=\"100\"><text>да</text></answer></question>",
     "typed «В» Послушайте [ да=100 ] media:greeting.mp3\n", "Media=greeting.mp3"},
    {"answer: image, file and a picture in its text",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext><text>Т</text></questiontext>"
     "<answer fraction=\"100\"><text>a</text><image>x.png</image><image_base64>" + Png + "</image_base64></answer>"
     "<answer fraction=\"0\"><text><![CDATA[b<img src=\"@@PLUGINFILE@@/y.png\">]]></text><file name=\"y.png\">" + Png +
         "</file></answer></question>",
     "choice1 «В» Т [ a=100 b=0 ]\n! вопрос 1 «В» (строка 3): картинки и файлы в вариантах ответа не перенесены\n"},
    {"answer feedback",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext format=\"html\"><text>Текст</text>"
     "</questiontext><answer fraction=\"100\"><text>да</text><feedback><text>Верно!</text></feedback></answer>"
     "<answer fraction=\"0\"><text>нет</text></answer></question>",
     "choice1 «В» Текст [ да=100 нет=0 ]\n! вопрос 1 «В» (строка 3): отзывы к вариантам не перенесены\n"},
    {"generalfeedback and its file",
     Choice("<generalfeedback format=\"html\"><text>Пояснение</text><file name=\"g.png\">" + Png + "</file></generalfeedback>"),
     "choice1 «В» Текст [ да=100 нет=0 ] fb:Пояснение\n"
     "! вопрос 1 «В» (строка 3): файл «g.png» общего отзыва не перенесён\n",
     "Obver=Пояснение"},
    {"hint", Choice("<hint format=\"html\"><text>Подумайте</text></hint><hint format=\"html\"><text></text></hint>"),
     "choice1 «В» Текст [ да=100 нет=0 ]\n! вопрос 1 «В» (строка 3): подсказки (hint) не перенесены\n"},
    {"an empty hint", Choice("<hint format=\"html\"><text></text></hint>"), "choice1 «В» Текст [ да=100 нет=0 ]\n"},
    {"combined feedback",
     Choice("<correctfeedback><text>Да</text></correctfeedback><partiallycorrectfeedback><text></text>"
            "</partiallycorrectfeedback><incorrectfeedback><text>Нет</text></incorrectfeedback>"),
     "choice1 «В» Текст [ да=100 нет=0 ]\n! вопрос 1 «В» (строка 3): отзыв на верный ответ (correctfeedback) не "
     "перенесён; отзыв на неверный ответ (incorrectfeedback) не перенесён\n"},
    {"an element the reader does not know, with a file", Choice("<attachment encoding=\"base64\">" + Png + "</attachment>"),
     "choice1 «В» Текст [ да=100 нет=0 ]\n! вопрос 1 «В» (строка 3): элемент «attachment» с файлом не перенесён\n"},
    {"a file inside an element the reader does not know, in the text",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext format=\"html\"><text>Т</text><media><file "
     "name=\"v.mpg\">" + Png + "</file></media></questiontext><answer fraction=\"100\"><text>да</text></answer></question>",
     "choice1 «В» Т [ да=100 ]\n! вопрос 1 «В» (строка 3): элемент «media» с файлом в «questiontext» не перенесён\n"},
    {"defaultgrade", Choice("<defaultgrade>3.0000000</defaultgrade>"), "choice1 «В» Текст [ да=100 нет=0 ] points:3\n",
     "Ball=3"},
    {"single false", Choice("<single>false</single>"),
     "choiceN «В» Текст [ да=100 нет=0 ]\n! вопрос 1 «В» (строка 3): оценка вариантов (100%, 0%) не выражается: здесь "
     "каждый верный вариант даёт 100%, каждый отмеченный неверный снимает 100%\n"},
    {"single answer with partial credit",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext><text>Т</text></questiontext>"
     "<single>true</single><answer fraction=\"100\"><text>a</text></answer><answer fraction=\"50\"><text>почти</text>"
     "</answer><answer fraction=\"0\"><text>c</text></answer></question>",
     "choice1 «В» Т [ a=100 почти=50 c=0 ]\n! вопрос 1 «В» (строка 3): частичная оценка «почти» (50%) не выражается: "
     "этот вариант засчитывается как неверный\n",
     "TrueOtvet=1\r\n"},
    {"single answer whose best is under 100 %",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext><text>Т</text></questiontext>"
     "<answer fraction=\"90\"><text>a</text></answer><answer fraction=\"0\"><text>b</text></answer></question>",
     "choice1 «В» Т [ a=90 b=0 ]\n! вопрос 1 «В» (строка 3): лучший вариант даёт 90%, а здесь верный вариант даёт "
     "полный балл\n",
     "TrueOtvet=1\r\n"},
    {"several answers in equal shares",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext><text>Т</text></questiontext><single>false"
     "</single><answer fraction=\"33.33333\"><text>a</text></answer><answer fraction=\"33.33333\"><text>b</text></answer>"
     "<answer fraction=\"33.33333\"><text>c</text></answer><answer fraction=\"-33.33333\"><text>d</text></answer></question>",
     "choiceN «В» Т [ a=33.3333 b=33.3333 c=33.3333 d=-33.3333 ]\n", "TrueOtvet=1,2,3\r\n"},
    {"several answers in unequal shares",
     "<question type=\"multichoice\"><name><text>В</text></name><questiontext><text>Т</text></questiontext><single>false"
     "</single><answer fraction=\"50\"><text>a</text></answer><answer fraction=\"30\"><text>b</text></answer>"
     "<answer fraction=\"20\"><text>c</text></answer><answer fraction=\"-100\"><text>d</text></answer></question>",
     "choiceN «В» Т [ a=50 b=30 c=20 d=-100 ]\n! вопрос 1 «В» (строка 3): оценка вариантов (50%, 30%, 20%, -100%) не "
     "выражается: здесь каждый верный вариант даёт 33.33%, каждый отмеченный неверный снимает 33.33%\n",
     "TrueOtvet=1,2,3\r\n"},
    {"truefalse",
     "<question type=\"truefalse\"><name><text>В</text></name><questiontext><text>Т</text></questiontext><answer "
     "fraction=\"0\"><text>true</text></answer><answer fraction=\"100\"><text>false</text></answer></question>",
     "choice1 «В» Т [ Верно=0 Неверно=100 ]\n", "TrueOtvet=2\r\n"},
    {"shortanswer with usecase", "<question type=\"shortanswer\"><name><text>В</text></name><questiontext><text>Т"
                                 "</text></questiontext><usecase>1</usecase><answer fraction=\"100\"><text>Ом</text>"
                                 "</answer></question>",
     "typed «В» Т [ Ом=100 ]\n! вопрос 1 «В» (строка 3): регистр букв в ответе различаться не будет\n", "KeyBoard=Ом\r\n"},
    {"shortanswer with several fully right answers",
     "<question type=\"shortanswer\"><name><text>В</text></name><questiontext><text>Т</text></questiontext>"
     "<answer fraction=\"100\"><text>Париж</text></answer><answer fraction=\"100\"><text>Paris</text></answer>"
     "<answer fraction=\"50\"><text>Париж, Франция</text></answer></question>",
     "typed «В» Т [ Париж=100 Paris=100 Париж, Франция=50 ]\n! вопрос 1 «В» (строка 3): принимается только ответ "
     "«Париж»; другие ответы не перенесены: «Paris» (100%), «Париж, Франция» (50%)\n",
     "KeyBoard=Париж\r\n"},
    {"numerical with one exact answer",
     "<question type=\"numerical\"><name><text>В</text></name><questiontext><text>Сколько?</text></questiontext>"
     "<answer fraction=\"100\"><text>4</text><tolerance>0</tolerance></answer><answer fraction=\"0\"><text>*</text>"
     "</answer></question>",
     "typed «В» Сколько? [ 4=100 ]\n", "KeyBoard=4\r\n"},
    {"numerical with units", "<question type=\"numerical\"><name><text>В</text></name><questiontext><text>Т</text>"
                             "</questiontext><answer fraction=\"100\"><text>1.5</text></answer><units><unit><multiplier>1"
                             "</multiplier><unit_name>м</unit_name></unit></units></question>",
     "typed «В» Т [ 1.5=100 ]\n! вопрос 1 «В» (строка 3): единицы измерения не перенесены: ответ вводится одним числом\n",
     "KeyBoard=1.5\r\n"},
    {"numerical with a tolerance", "<question type=\"numerical\"><name><text>В</text></name><questiontext><text>Т</text>"
                                   "</questiontext><answer fraction=\"100\"><text>4</text><tolerance>0.5</tolerance>"
                                   "</answer></question>",
     "! вопрос 1 «В» (строка 3): пропущен: числовой ответ (numerical) с допуском 0.5: задать можно только один точный "
     "ответ\n"},
    {"numerical with two right answers",
     "<question type=\"numerical\"><name><text>В</text></name><questiontext><text>Т</text></questiontext><answer "
     "fraction=\"100\"><text>4</text></answer><answer fraction=\"100\"><text>5</text></answer></question>",
     "! вопрос 1 «В» (строка 3): пропущен: числовой ответ (numerical) с несколькими верными ответами: задать можно "
     "только один точный ответ\n"},
    {"numerical without a right answer (found by the fuzzer: the answer's attribute spelt \"Fraction\")",
     "<question type=\"numerical\"><name><text>В</text></name><questiontext><text>Т</text></questiontext><answer "
     "Fraction=\"100\"><text>4</text></answer></question>",
     "! вопрос 1 «В» (строка 3): пропущен: числовой ответ (numerical) без верного ответа: задать можно только один точный "
     "ответ\n"},
    {"ordering with partial grading",
     "<question type=\"ordering\"><name><text>В</text></name><questiontext><text>Т</text></questiontext><gradingtype>"
     "RELATIVE_NEXT_EXCLUDE_LAST</gradingtype><answer fraction=\"1\"><text>a</text></answer><answer fraction=\"2\">"
     "<text>b</text></answer></question>",
     "order «В» Т [ a=1 b=2 ]\n! вопрос 1 «В» (строка 3): частичная оценка порядка (RELATIVE_NEXT_EXCLUDE_LAST) не "
     "переносится: засчитывается только полностью верный порядок\n",
     "Str=a#b#\r\n"},
    {"a type that cannot be asked", "<question type=\"essay\"><name><text>В</text></name></question>",
     "! вопрос 1 «В» (строка 3): пропущен: эссе (essay) задать нельзя\n"},
};

// Follows each row through both halves of an import, reading and writing the definition, and
// checks three things: the description with all losses, the key line of the definition, and the
// bytes of the media file.
TEST(MoodleXmlElements, EachIsReadOrNamed) {
    // The checks are EXPECTs, so a failing row does not hide the ones after it; each prints the
    // element it belongs to.
    for (const auto& c : ElementCases) {
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + c.question + "\n</quiz>\n";
        // Not const, because its losses are replaced further down before the bank is described.
        QuestionBank bank = ReadMoodleXml(xml);
        // The same options serve all rows. The names only tell where the bank came from: the XML
        // is the string built above, and no bank.xml is needed on disk.
        DefinitionOptions options;
        options.sourceName = "bank.xml";
        options.formatName = "Moodle XML";
        // The definition is written even when the question was skipped on reading and the bank
        // holds none, as with the essay row, so writing has to cope with an empty bank.
        const WrittenDefinition written = WriteDefinition(bank, options);
        // Replaced and not appended: the writer's list has to hold the losses of the read as well.
        // A link whose file is missing is found by the reader, yet its row expects it once, after
        // this assignment; dropping it in the writer, or joining both lists here, would fail that
        // row.
        bank.losses = written.losses;
        // The questions are still those of the reader, while the losses now cover both steps.
        EXPECT_EQ(testing::Describe(bank), c.expected) << c.element;
        // The whole definition is printed on failure, because a missing key line says little
        // without the lines that stand in its place.
        EXPECT_NE(written.text.find(c.key), std::string::npos) << c.element << "\n" << written.text;
        // Rows whose question was skipped leave the bank empty, so the size is tested before the
        // first question is touched, and media is optional and tested before it is dereferenced.
        // Rows without a media file skip this check; that they have none is already settled by the
        // description, which would show it after "media:".
        if (bank.questions.size() == 1 && bank.questions[0].media) {
            // A reference into the bank, which lives until the end of this pass of the loop.
            const MediaFile& media = *bank.questions[0].media;
            // The description shows just the name of the file, so its content is checked here.
            // Encoding the decoded bytes again must give back the constant put into the XML; the
            // extension picks which one, as the sound is the one file in the table that is not
            // Png.
            EXPECT_EQ(EncodeBase64(media.data), media.name.ends_with(".mp3") ? Mp3 : Png) << c.element;
        }
    }
}

}  // namespace
}  // namespace quizora::exchange

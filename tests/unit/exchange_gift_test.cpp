/*
 * Checks GIFT text in both directions: the reader against a table of snippets, the writer by its
 * escaping, by reading its output back and by the losses it names. A snippet goes through ReadGift
 * into a QuestionBank, and Describe turns that bank into text, so questions and losses are
 * compared together as one string. The writer tests lean on the reader, since what WriteGift
 * returns is judged by reading it again, so a change in the reader can make them fail too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/gift_reader.h"
#include "exchange/gift_writer.h"
#include "support/bank_description.h"

namespace quizora::exchange {
namespace {

// One row of the table. The whole description is compared, so a row fails on an unexpected loss as
// well as on a wrongly read question.
struct GiftCase {
    const char* title;
    const char* source;
    // Question lines come first, then a line starting with "! " for a question that lost something
    // or was skipped. In a question line "|" parts the lines of its text, a number after "=" is
    // the weight of an answer, and "fb:" and "cat:" mark general feedback and category.
    const char* expected;
};

// In these rows the marks in a block decide the mode: "=" beside "~" gives choice1, "~" with
// weights gives choiceN, and plain "=" answers give typed. A numerical question survives when one
// exact answer is left: {#=2.5:0 #верно =%0%3} becomes 2.5=100, because its tolerance is 0 and the
// answer 3 weighs nothing, while {#4:1} is skipped for its tolerance of 1. A skipped question
// still uses up its number, and a loss gives the line on which the question starts.
const GiftCase GiftCases[] = {
    {"single choice with title, feedbacks and general feedback",
     "::Сила::Единица силы? {\n\t=ньютон #да\n\t~джоуль\n\t####Сила в ньютонах.\n}",
     "choice1 «Сила» Единица силы? [ ньютон=100 джоуль=0 ] fb:Сила в ньютонах.\n"
     "! вопрос 1 «Сила» (строка 1): отзывы к вариантам не перенесены\n"},
    {"multiple response with weights",
     "Векторные? {~%50%скорость ~%50%сила ~%-100%масса}",
     "choiceN Векторные? [ скорость=50 сила=50 масса=-100 ]\n"},
    {"true and false in all spellings", "A {T}\n\nB {FALSE}\n\nC {TRUE#верно}",
     "choice1 A [ Верно=100 Неверно=0 ]\nchoice1 B [ Верно=0 Неверно=100 ]\nchoice1 C [ Верно=100 Неверно=0 ]\n"
     "! вопрос 3 (строка 5): отзывы к вариантам не перенесены\n"},
    {"short answer with two accepted answers and a weight", "Столица? {=Париж =%50%Paris}",
     "typed Столица? [ Париж=100 Paris=50 ]\n"},
    {"escapes in title, text and answers",
     "::a\\:b::Сколько \\{x\\} \\= 1\\#2\\~? {=\\~3\\= ~c\\\\d}",
     "choice1 «a:b» Сколько {x} = 1#2~? [ ~3==100 c\\d=0 ]\n"},
    {"line break escape and lines of text", "Строка 1\\nСтрока 2\nСтрока 3 {=да ~нет}",
     "choice1 Строка 1|Строка 2|Строка 3 [ да=100 нет=0 ]\n"},
    {"html text and its image", "[html]<p>Что <b>это</b>?</p><img src=\"@@PLUGINFILE@@/a.png\"> {=x ~y}",
     "choice1 Что это? [ x=100 y=0 ]\n! вопрос 1 (строка 1): ссылка на «a.png» не перенесена: файла нет в банке\n"},
    {"links to a sound and pictures in GIFT's own format, in the text and in answers",
     "Послушайте <audio src=\"greeting.mp3\"></audio>\nи <a href=\"http://host/page.htm\">прочтите</a> {=<img src\\=\"a.png\">да ~нет}",
     "choice1 Послушайте|и прочтите [ да=100 нет=0 ]\n! вопрос 1 (строка 1): ссылка на «greeting.mp3» не перенесена: "
     "файла нет в банке; ссылка на «page.htm» не перенесена: файла нет в банке; ссылка на «a.png» не перенесена: файла нет "
     "в банке\n"},
    {"plain text keeps its tags as text", "[plain]a <b>c</b> & d {=<i>x</i> ~y}", "choice1 a <b>c</b> & d [ <i>x</i>=100 y=0 ]\n"},
    {"format markers on answers and feedback",
     "[html]Цвет <b>неба</b>? {\n~[plain]<b>blue</b> # [html]<i>нет</i>\n=[moodle]голубой\n~[markdown]**серый**\n"
     "####[plain]<p>рассеяние</p>}",
     "choice1 Цвет неба? [ <b>blue</b>=0 голубой=100 серый=0 ] fb:<p>рассеяние</p>\n"
     "! вопрос 1 (строка 1): отзывы к вариантам не перенесены\n"},
    {"markdown emphasis in the text and the answers", "[markdown]**Жирный** и __подчёркнутый__ ***x** {=**a** ~b}",
     "choice1 Жирный и подчёркнутый *x [ a=100 b=0 ]\n"},
    {"a typed answer keeps its text; its marker goes", "Столица? {=[plain]Париж =Paris & Co}",
     "typed Столица? [ Париж=100 Paris & Co=100 ]\n"},
    {"numerical with one exact answer becomes a typed one", "::Ч::Сколько? {#4}\n\n::Ч2::А? {#=2.5:0 #верно =%0%3}",
     "typed «Ч» Сколько? [ 4=100 ]\ntyped «Ч2» А? [ 2.5=100 ]\n! вопрос 2 «Ч2» (строка 3): отзывы к вариантам не перенесены\n"},
    {"numerical that cannot be asked",
     "::А::A {#4:1}\n\n::Б::B {#1..5}\n\n::В::C {#=4 =%50%3}\n\n::Г::D {#=4 =5}\n\n::Д::E {#четыре}",
     "! вопрос 1 «А» (строка 1): пропущен: числовой ответ (numerical) с допуском 1: задать можно только один точный ответ\n"
     "! вопрос 2 «Б» (строка 3): пропущен: числовой ответ (numerical) с промежутком «1..5»: задать можно только один точный ответ\n"
     "! вопрос 3 «В» (строка 5): пропущен: числовой ответ (numerical) с частичной оценкой ответа: задать можно только один точный ответ\n"
     "! вопрос 4 «Г» (строка 7): пропущен: числовой ответ (numerical) с несколькими верными ответами: задать можно только один точный ответ\n"
     "! вопрос 5 «Д» (строка 9): пропущен: числовой ответ (numerical) с ответом «четыре»: задать можно только один точный ответ\n"},
    {"missing word", "Кошка имеет {~3 =4} ноги.", "choice1 Кошка имеет _____ ноги. [ 3=0 4=100 ]\n"},
    {"categories: the path is kept, comments skipped",
     "// комментарий\n$CATEGORY: $course$/top/Физика/Механика\n\nA {=a ~b}\n\n$CATEGORY: Химия\nB {=b ~c}",
     "choice1 A [ a=100 b=0 ] cat:$course$/top/Физика/Механика\nchoice1 B [ b=100 c=0 ] cat:Химия\n"},
    {"kinds that cannot be asked are skipped, each named",
     "::Э::Эссе {}\n\n::Ч::Число {#1..2}\n\n::С::Пары {=a -> 1 =b -> 2}\n\n::О::Только описание\n\n::Cl::A {=a ~b} и {=c ~d}",
     "! вопрос 1 «Э» (строка 1): пропущен: эссе (ответ в свободной форме): задать его нельзя\n"
     "! вопрос 2 «Ч» (строка 3): пропущен: числовой ответ (numerical) с промежутком «1..2»: задать можно только один точный ответ\n"
     "! вопрос 3 «С» (строка 5): пропущен: вопрос на соответствие (matching): задать его нельзя\n"
     "! вопрос 4 «О» (строка 7): пропущен: описание без ответа (description): задать его нельзя\n"
     "! вопрос 5 «Cl» (строка 9): пропущен: несколько блоков ответов (встроенные ответы, cloze): задать его нельзя\n"},
    {"an unterminated brace skips only its question",
     "::Плохой::Вопрос {=a ~b\nещё строка\n\n::Хороший::Q {=c ~d}",
     "choice1 «Хороший» Q [ c=100 d=0 ]\n! вопрос 1 «Плохой» (строка 1): пропущен: не закрыта фигурная скобка «{» из строки 1\n"},
    {"an unterminated title and a bad weight",
     "::Без конца Вопрос {=a}\n\nQ {~%abc%a =b}",
     "! вопрос 1 (строка 1): пропущен: не закрыто название «::»\n! вопрос 2 (строка 3): пропущен: непонятный вес ответа «%abc%»\n"},
    {"escaped braces are text, not an answer block", "Только \\{текст\\}",
     "! вопрос 1 (строка 1): пропущен: описание без ответа (description): задать его нельзя\n"},
    {"CR LF line ends", "::A::Q1 {=a ~b}\r\n\r\n::B::Q2 {=c}\r\n", "choice1 «A» Q1 [ a=100 b=0 ]\ntyped «B» Q2 [ c=100 ]\n"},
};

TEST(GiftReader, ReadsTheTableOfSnippets) {
    // EXPECT_EQ lets the loop go on after a failing row, and the streamed title tells which row it
    // was.
    for (const auto& c : GiftCases) EXPECT_EQ(testing::Describe(ReadGift(c.source)), c.expected) << c.title;
}

TEST(GiftReader, RecognisesGiftByItsMarks) {
    // A title mark is enough by itself, as is a category line; neither sample has an answer block.
    EXPECT_TRUE(LooksLikeGift("::a::b"));
    EXPECT_TRUE(LooksLikeGift("$CATEGORY: x"));
    EXPECT_TRUE(LooksLikeGift("Вопрос {=a}"));
    // Text in the Aiken layout must not be taken for GIFT, and a brace counts only when it is
    // closed, as the next sample shows.
    EXPECT_FALSE(LooksLikeGift("Просто текст\nA) a\nANSWER: A"));
    EXPECT_FALSE(LooksLikeGift("Незакрытая {скобка"));
}

// Inputs that once made the definition writer cut a definition short: a
// NUL byte inside an answer ended the whole text.
TEST(GiftReader, ControlBytesFoundByTheFuzzerStayInsideTheirValue) {
    // The length is given because a string built from the bare literal would end at the first NUL.
    // The 24 bytes are the 23 written ones and the literal's own terminating NUL. The literal is
    // split after \x13 because the following "a" is a hex digit and would be read as part of the
    // escape.
    const std::string source(":\x13" "a:~:b{=a*~d\0\0\0}\n\n{T}\n", 24);
    const QuestionBank bank = ReadGift(source);
    // ASSERT stops the test here, since the next check indexes into the questions. The second
    // question is the {T} block, which has no text before it.
    ASSERT_EQ(bank.questions.size(), 2u);
    // The expected value also needs its length, 4, for the letter and three NULs; without it the
    // comparison would be with a bare "d".
    EXPECT_EQ(bank.questions[0].answers[1].text, std::string("d\0\0\0", 4));
}

TEST(GiftWriter, EscapesEverySpecialCharacter) {
    // A line break is the one character here that is replaced and not just prefixed: it becomes a
    // backslash and the letter n, so the value stays on one line.
    EXPECT_EQ(EscapeGift("a~b=c#d{e}f:g\\h\ni"), "a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h\\ni");
}

TEST(GiftWriter, WritesWhatItsReaderReadsBack) {
    // Each question carries something easily lost on the way: tags and an ampersand that must stay
    // text, an escaped "=" and "#", a line break inside the text, weights of a third with a
    // negative one among them, a false statement, and a typed answer. The category is set once and
    // has to reach the questions after it.
    const QuestionBank bank = ReadGift(
        "$CATEGORY: $course$/top/Тема\n\n"
        "::Ноль::[plain]a <b> & c {=<x> ~&amp;}\n\n"
        "::Один::Строка 1\\nСтрока \\{2\\} {=a\\=1 ~b ####Пояснение \\#1}\n\n"
        "::Два::Векторные? {~%33.33333%x ~%33.33333%y ~%33.33333%z ~%-33.33333%w}\n\n"
        "::Три::Верно? {F}\n\n"
        "::Четыре::Ответ? {=слово}");
    // WriteGift adds to this list what it could not write; this bank is made of things read from
    // GIFT, so nothing may be named.
    std::vector<Loss> losses;
    const std::string gift = WriteGift(bank, losses);
    EXPECT_TRUE(losses.empty());
    // The two banks are compared by description and not by the text of the GIFT, so the writer is
    // free to lay out or escape its output differently from the source above.
    EXPECT_EQ(testing::Describe(ReadGift(gift)), testing::Describe(bank)) << gift;
}

TEST(GiftWriter, NamesWhatGiftCannotHold) {
    QuestionBank bank;
    BankQuestion ordering;
    ordering.mode = AnswerMode::Ordering;
    ordering.label = "вопрос 1";
    ordering.number = 1;
    ordering.answers = {{"a", 0}, {"b", 0}};
    BankQuestion empty;  // a bank read from a source can hold one; a definition cannot
    empty.mode = AnswerMode::Typed;
    empty.label = "вопрос 3";
    empty.number = 3;
    BankQuestion typed;
    typed.mode = AnswerMode::Typed;
    typed.label = "вопрос 2";
    typed.number = 2;
    typed.points = 3;
    typed.answers = {{"x", 100}};
    typed.media = MediaFile{"a.png", "png"};
    // The bank order follows the numbers 1, 2, 3 and not the order of declaration above; the
    // losses are expected in this order.
    bank.questions = {ordering, typed, empty};
    std::vector<Loss> losses;
    const std::string gift = WriteGift(bank, losses);
    // Leaving out a whole question and dropping a part of one are both losses. The typed question
    // loses its media file and its 3 points, and the two reasons share one line.
    EXPECT_EQ(LossLines(losses),
              (std::vector<std::string>{
                  "вопрос 1: пропущен: в GIFT нет вопросов на упорядочивание (выгрузите в Moodle XML)",
                  "вопрос 2: медиафайл «a.png» не записан: в GIFT нет файлов; баллы (3) не записаны: в GIFT их нет, при импорте будет 1",
                  "вопрос 3: пропущен: нет ни одного ответа"}));
    // The typed question is still written in spite of its losses, while the two skipped ones leave
    // nothing behind that would read as a question.
    EXPECT_EQ(ReadGift(gift).questions.size(), 1u);
}

}  // namespace
}  // namespace quizora::exchange

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/gift_reader.h"
#include "exchange/gift_writer.h"
#include "support/bank_description.h"

namespace quizora::exchange {
namespace {

struct GiftCase {
    const char* title;
    const char* source;
    const char* expected;
};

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
     "choice1 Что это? [ x=100 y=0 ]\n! вопрос 1 (строка 1): изображение «@@PLUGINFILE@@/a.png» не перенесено: в GIFT нет самих файлов\n"},
    {"missing word", "Кошка имеет {~3 =4} ноги.", "choice1 Кошка имеет _____ ноги. [ 3=0 4=100 ]\n"},
    {"categories: the path is kept, comments skipped",
     "// комментарий\n$CATEGORY: $course$/top/Физика/Механика\n\nA {=a ~b}\n\n$CATEGORY: Химия\nB {=b ~c}",
     "choice1 A [ a=100 b=0 ] cat:$course$/top/Физика/Механика\nchoice1 B [ b=100 c=0 ] cat:Химия\n"},
    {"kinds that cannot be asked are skipped, each named",
     "::Э::Эссе {}\n\n::Ч::Число {#4:1}\n\n::С::Пары {=a -> 1 =b -> 2}\n\n::О::Только описание\n\n::Cl::A {=a ~b} и {=c ~d}",
     "! вопрос 1 «Э» (строка 1): пропущен: эссе (ответ в свободной форме): задать его нельзя\n"
     "! вопрос 2 «Ч» (строка 3): пропущен: числовой ответ (numerical): задать его нельзя\n"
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
    for (const auto& c : GiftCases) EXPECT_EQ(testing::Describe(ReadGift(c.source)), c.expected) << c.title;
}

TEST(GiftReader, RecognisesGiftByItsMarks) {
    EXPECT_TRUE(LooksLikeGift("::a::b"));
    EXPECT_TRUE(LooksLikeGift("$CATEGORY: x"));
    EXPECT_TRUE(LooksLikeGift("Вопрос {=a}"));
    EXPECT_FALSE(LooksLikeGift("Просто текст\nA) a\nANSWER: A"));
    EXPECT_FALSE(LooksLikeGift("Незакрытая {скобка"));
}

// Inputs that once made the definition writer cut a definition short: a
// NUL byte inside an answer ended the whole text.
TEST(GiftReader, ControlBytesFoundByTheFuzzerStayInsideTheirValue) {
    const std::string source(":\x13" "a:~:b{=a*~d\0\0\0}\n\n{T}\n", 24);
    const QuestionBank bank = ReadGift(source);
    ASSERT_EQ(bank.questions.size(), 2u);
    EXPECT_EQ(bank.questions[0].answers[1].text, std::string("d\0\0\0", 4));
}

TEST(GiftWriter, EscapesEverySpecialCharacter) {
    EXPECT_EQ(EscapeGift("a~b=c#d{e}f:g\\h\ni"), "a\\~b\\=c\\#d\\{e\\}f\\:g\\\\h\\ni");
}

TEST(GiftWriter, WritesWhatItsReaderReadsBack) {
    const QuestionBank bank = ReadGift(
        "$CATEGORY: $course$/top/Тема\n\n"
        "::Один::Строка 1\\nСтрока \\{2\\} {=a\\=1 ~b ####Пояснение \\#1}\n\n"
        "::Два::Векторные? {~%33.33333%x ~%33.33333%y ~%33.33333%z ~%-33.33333%w}\n\n"
        "::Три::Верно? {F}\n\n"
        "::Четыре::Ответ? {=слово}");
    std::vector<Loss> losses;
    const std::string gift = WriteGift(bank, losses);
    EXPECT_TRUE(losses.empty());
    EXPECT_EQ(testing::Describe(ReadGift(gift)), testing::Describe(bank)) << gift;
}

TEST(GiftWriter, NamesWhatGiftCannotHold) {
    QuestionBank bank;
    BankQuestion ordering;
    ordering.kind = QuestionKind::Ordering;
    ordering.label = "вопрос 1";
    ordering.number = 1;
    ordering.answers = {{"a", 0}, {"b", 0}};
    BankQuestion typed;
    typed.kind = QuestionKind::Typed;
    typed.label = "вопрос 2";
    typed.number = 2;
    typed.points = 3;
    typed.answers = {{"x", 100}};
    typed.media = MediaFile{"a.png", "png"};
    bank.questions = {ordering, typed};
    std::vector<Loss> losses;
    const std::string gift = WriteGift(bank, losses);
    EXPECT_EQ(LossLines(losses),
              (std::vector<std::string>{
                  "вопрос 1: пропущен: в GIFT нет вопросов на упорядочивание (выгрузите в Moodle XML)",
                  "вопрос 2: медиафайл «a.png» не записан: в GIFT нет файлов; баллы (3) не записаны: в GIFT их нет, при импорте будет 1"}));
    EXPECT_EQ(ReadGift(gift).questions.size(), 1u);
}

}  // namespace
}  // namespace quizora::exchange

/*
 * Checks the reader of the Aiken format, in which variants follow the question text and an ANSWER
 * line closes the question. Snippets go through ReadAiken, and Describe turns the resulting bank
 * into text, questions first and messages after them, so one comparison covers both. Further tests
 * cover the recognition of the format and control bytes.
 */
#include <gtest/gtest.h>

#include "exchange/aiken_reader.h"
#include "support/bank_description.h"

namespace quizora::exchange {
namespace {

struct AikenCase {
    const char* title;
    const char* source;
    const char* expected;
};

const AikenCase AikenCases[] = {
    {"variants with ) and ., no blank line between questions",
     "Самая большая планета?\nA) Марс\nB) Юпитер\nANSWER: B\nСколько?\nA. 3\nB. 4\nANSWER: A\n",
     "choice1 Самая большая планета? [ Марс=0 Юпитер=100 ]\nchoice1 Сколько? [ 3=100 4=0 ]\n"},
    {"a question over two lines, blanks and CR LF", "  Первая строка\r\nвторая строка\r\nA)  да \r\nB) нет\r\nANSWER:  A \r\n",
     "choice1 Первая строка|вторая строка [ да=100 нет=0 ]\n"},
    {"a question without its ANSWER line is skipped, the next one read",
     "Q1\nA) a\nB) b\nQ2\nA) c\nB) d\nANSWER: B\n",
     "choice1 Q2 [ c=0 d=100 ]\n! вопрос 1 (строка 1): пропущен: после вариантов нет строки «ANSWER: буква»\n"},
    {"an answer naming no variant", "Q\nA) a\nB) b\nANSWER: C\n\nQ3\nA) x\nANSWER: a\n",
     "! вопрос 1 (строка 1): пропущен: «ANSWER: C» в строке 4 не называет ни один вариант\n"
     "! вопрос 2 (строка 6): пропущен: «ANSWER: a» в строке 8 не называет ни один вариант\n"},
    {"no variants at all", "Просто текст\n\nANSWER: A\n",
     "! вопрос 1 (строка 1): пропущен: нет вариантов «A) ...» и строки «ANSWER:»\n"
     "! вопрос 2 (строка 3): пропущен: нет вариантов «A) ...»\n"},
    {"the file ends before the answer", "Q\nA) a\nB) b", "! вопрос 1 (строка 1): пропущен: после вариантов нет строки «ANSWER: буква»\n"},
};

TEST(AikenReader, ReadsTheTableOfSnippets) {
    for (const auto& c : AikenCases) EXPECT_EQ(testing::Describe(ReadAiken(c.source)), c.expected) << c.title;
}

TEST(AikenReader, RecognisesAnAnswerLineAfterAVariant) {
    EXPECT_TRUE(LooksLikeAiken("Q\nA) a\nANSWER: A"));
    EXPECT_FALSE(LooksLikeAiken("ANSWER: A\nA) a"));
    EXPECT_FALSE(LooksLikeAiken("::t::Q {=a}"));
}

// Found by the fuzzer: NUL bytes inside a variant.
TEST(AikenReader, KeepsControlBytesInsideAVariant) {
    // The length is given because a plain C string would end at the first NUL; 26 counts the three
    // NULs too.
    const std::string source("Q\nA) y\0\0\0z\nB) b\nANSWER: B\n", 26);
    const QuestionBank bank = ReadAiken(source);
    ASSERT_EQ(bank.questions.size(), 1u);
    EXPECT_EQ(bank.questions[0].answers[0].text, std::string("y\0\0\0z", 5));
}

}  // namespace
}  // namespace quizora::exchange

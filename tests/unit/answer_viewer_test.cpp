/*
 * Opens the right-answer window from lines of an attempt's protocol and checks what its boxes
 * hold. The fixture loads seven questions, records an answer to each, and puts other lines before
 * and after them. A test picks a line by index, OpenRightAnswer fills program.rightAnswer from the
 * question that line names, and the helpers read the boxes from there. That state outlives one
 * opening, so the order of openings matters in several tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "results/answer_viewer.h"
#include "support/program_fixture.h"
#include "support/recorded_answers.h"

namespace quizora {
namespace {

using Lines = std::vector<std::string>;

class AnswerViewer : public testing::ProgramFixture {
protected:
    void SetUp() override {
        LoadTest(
            "[Questions]\nProtocol=da\n"
            "[choice]\nVopros=Какие чётные?\nNumberOtvet=4\n1=один\n2=два\n3=три\n4=четыре\nTrueOtvet=2;4\n"
            "Obver=Делятся на 2 & без остатка\n"
            "[typed]\nVopros=a##b#\nTypeOtvet=1\nKeyBoard=Москва в России\n"
            "[ordering]\nVopros=Порядок\nTypeOtvet=2\nStr=раз#два#три#\n"
            "[sparse]\nTrueOtvet=1 3,5\n1=один\n5=пять\n"
            "[nodigits]\nVopros=Без цифр\nTrueOtvet=нет\n"
            "[bare]\nTypeOtvet=2\n"
            "[nokeyboard]\nVopros=Нет ответа\nTypeOtvet=1\n");
        program.resultSettings.answerViewerAllowed = true;
        program.attempt.SetQuestions({"choice", "typed", "ordering", "sparse", "nodigits", "bare", "nokeyboard"});
        program.attempt.AddProtocolText(C("Результаты тестирования по тесту: Тест"));
        program.attempt.AddProtocolText("");
        for (int n = 1; n <= 7; ++n) testing::RecordAnswerTo(program.attempt, n, false, 0, 0);
        program.attempt.AddProtocolText(C("Время отведенное на тестирование истекло!"));
        program.attempt.AddProtocolText(C("Количество вопросов = 7"));
        program.attempt.AddProtocolText(C("Вопрос № x = верно"));
        program.attempt.AddProtocolText(C("Итог = 3 из № 1"));
    }

    // Selects the line naming question `n` and returns whether the viewer opened.
    bool Open(int n) { return OpenLine(n + 1); }
    bool OpenLine(int index) {
        // Earlier openings stay in the list, so its last entry alone would not prove that this
        // call opened anything; the count must grow by one too.
        const auto before = windows.modals.size();
        OpenRightAnswer(program, index);
        return windows.modals.size() == before + 1 && windows.modals.back() == ModalWindow::AnswerViewer;
    }
    Lines Box(const std::vector<std::string>& lines) const {
        Lines out;
        for (const auto& line : lines) out.push_back(U(line));
        return out;
    }
    Lines Vopros() const { return Box(program.rightAnswer.questionText); }
    Lines Otvet() const { return Box(program.rightAnswer.answer); }
};

TEST_F(AnswerViewer, ChoiceQuestionShowsTheCorrectVariantsAndTheExplanation) {
    ASSERT_TRUE(Open(1));
    EXPECT_EQ(Vopros(), (Lines{"Какие чётные?"}));
    EXPECT_EQ(Otvet(), (Lines{"два", "четыре"}));
    EXPECT_EQ(program.rightAnswer.variantNumbers, (Lines{"2", "4"}));
    EXPECT_EQ(U(program.rightAnswer.explanation), "Делятся на 2 & без остатка");
    EXPECT_TRUE(program.rightAnswer.explanationGiven);
}

TEST_F(AnswerViewer, TypedAndOrderingAnswers) {
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Vopros(), (Lines{"a##b#"}));  // version other than "3": one line as stored
    EXPECT_EQ(Otvet(), (Lines{"Москва в России"}));
    EXPECT_EQ(U(program.rightAnswer.explanation), "отсутствует");
    EXPECT_FALSE(program.rightAnswer.explanationGiven);

    ASSERT_TRUE(Open(3));
    // The # after the last entry closes it and adds no empty fourth one.
    EXPECT_EQ(Otvet(), (Lines{"раз", "два", "три"}));

    ASSERT_TRUE(Open(1));  // an explanation enables the box again
    EXPECT_TRUE(program.rightAnswer.explanationGiven);
}

TEST_F(AnswerViewer, VersionThreeBreaksTheQuestionText) {
    program.attempt.SetDefinitionVersion("3");
    ASSERT_TRUE(Open(2));
    // Neither the doubled # nor the final one leaves an empty line.
    EXPECT_EQ(Vopros(), (Lines{"a", "b"}));
}

TEST_F(AnswerViewer, TheNumberIsThePositionInThisAttempt) {
    // The protocol keeps the lines recorded under the old order. Number 2 meant "typed" then and
    // leads to "choice" now, because it is looked up in the current list.
    program.attempt.SetQuestions({"ordering", "choice"});
    ASSERT_TRUE(Open(2));
    EXPECT_EQ(Otvet(), (Lines{"два", "четыре"}));
    EXPECT_FALSE(Open(3));  // beyond the attempt's questions
}

TEST_F(AnswerViewer, LinesWithoutAQuestionOpenNothing) {
    // Indices -1 and 13 lie outside the protocol, 0 and 1 are the heading and the empty line. Of
    // the closing lines, 11 has no digits after its № and 12 has a number there but is no question
    // line.
    for (int index : {-1, 0, 1, 9, 10, 11, 12, 13}) EXPECT_FALSE(OpenLine(index)) << index;
    EXPECT_TRUE(windows.modals.empty());

    for (const char* protocol : {"Da", "yes", ""}) {
        // SetUp left this true. It is cleared first so that only loading could grant the viewer,
        // which a Protocol value other than the exact "da" must not do.
        program.resultSettings.answerViewerAllowed = false;
        LoadTest(std::string("[Questions]\nProtocol=") + protocol + "\n[choice]\n");
        EXPECT_FALSE(Open(1)) << protocol;
    }
}

TEST_F(AnswerViewer, MissingKeysLeaveTheBoxesOrRepeatTheVariantBefore) {
    // Fills both boxes, so that text kept by the later openings can be told from an empty box.
    ASSERT_TRUE(Open(1));

    // No "Vopros": the question box keeps its text; a missing variant repeats the one before it.
    ASSERT_TRUE(Open(4));
    EXPECT_EQ(Vopros(), (Lines{"Какие чётные?"}));
    // "1 3,5" is split at the space and at the comma. Variant 3 has no text, so variant 1's
    // appears twice before variant 5's.
    EXPECT_EQ(Otvet(), (Lines{"один", "один", "пять"}));

    // "TrueOtvet" without a digit, and no "KeyBoard": the answer box keeps what it showed.
    ASSERT_TRUE(Open(5));
    EXPECT_EQ(Vopros(), (Lines{"Без цифр"}));
    EXPECT_EQ(Otvet(), (Lines{"один", "один", "пять"}));
    ASSERT_TRUE(Open(7));
    EXPECT_EQ(Vopros(), (Lines{"Нет ответа"}));
    EXPECT_EQ(Otvet(), (Lines{"один", "один", "пять"}));

    // No "Str": an empty answer box.
    ASSERT_TRUE(Open(6));
    EXPECT_EQ(Otvet(), (Lines{}));
    EXPECT_EQ(U(program.rightAnswer.explanation), "отсутствует");
}

}  // namespace
}  // namespace quizora

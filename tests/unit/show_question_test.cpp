#include <gtest/gtest.h>

#include "package/definition_keys.h"
#include "package/quizora_error.h"
#include "testing/show_question.h"
#include "support/attempt_fixture.h"

namespace quizora {
namespace {

class ShowQuestionTest : public testing::AttemptFixture {
protected:
    // Loads the definition, takes every question section in text order and
    // shows question `index` in `situation`.
    void Show(const std::string& definitionUtf8, int index, ShowSituation situation, const std::string& version = "") {
        LoadTest(definitionUtf8);
        program.attempt.SetQuestions(QuestionSections(*program.OpenDefinition()));
        program.attempt.SetDefinitionVersion(version);
        Show(index, situation);
    }
    void Show(int index, ShowSituation situation) {
        program.attempt.GoToQuestion(index);
        ShowQuestion(program, situation);
    }
    std::vector<std::string> Lines(const std::vector<std::string>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines) out.push_back(U(line));
        return out;
    }
    std::vector<std::string> Variants() {
        std::vector<std::string> out;
        for (const auto& variant : program.attempt.Shown().variants) out.push_back(U(variant));
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST_F(ShowQuestionTest, QuestionTextSplitsAtHashesOnlyInVersion3) {
    Show("[1]\nVopros=#a##b#\nNumberOtvet=0\n", 0, ShowSituation::Next, "3");
    EXPECT_EQ(program.attempt.Shown().text, (Texts{"a", "b"}));
    Show("[1]\nVopros=#a##b#\nNumberOtvet=0\n", 0, ShowSituation::Next, "3.0");
    EXPECT_EQ(program.attempt.Shown().text, (Texts{"#a##b#"}));
}

TEST_F(ShowQuestionTest, ChecklistShowsEveryVariantInKeyOrder) {
    Show("[1]\nVopros=Вопрос\nNumberOtvet=3\n1=один\n3=три\nTrueOtvet=2, 4\n", 0, ShowSituation::Next);
    const ShownQuestion& shown = program.attempt.Shown();
    EXPECT_EQ(shown.area, AnswerArea::CheckList);
    EXPECT_EQ(Lines(shown.text), (Texts{"Вопрос"}));
    EXPECT_EQ(Variants(), (Texts{"один", "один", "три"}));  // a missing key repeats the one before
    EXPECT_EQ(program.attempt.RightVariants(), (Texts{"2", "4"}));
    EXPECT_EQ(shown.variantCursor, 0);
    EXPECT_EQ(shown.number, "1");
    EXPECT_EQ(shown.count, "1");
    EXPECT_EQ(shown.focusRequest, AnswerFocus::CheckList);
}

TEST_F(ShowQuestionTest, VariantCountZeroOrNoNumber) {
    Show("[1]\nVopros=a\nNumberOtvet=0\n1=x\n", 0, ShowSituation::Next);
    EXPECT_TRUE(program.attempt.Shown().variants.empty());
    EXPECT_EQ(program.attempt.Shown().variantCursor, -1);

    // Not a number: the text is shown, no variant; the Next press fails
    // before its media step.
    LoadTest("[1]\nVopros=a\nNumberOtvet=три\n1=x\nTrueOtvet=1\nMedia=p.png\n", "Тест.qz", {{"p.png", "not a png"}});
    EXPECT_THROW(Show(0, ShowSituation::Next), ConversionError);
    EXPECT_EQ(program.attempt.Shown().text, (Texts{"a"}));
    EXPECT_TRUE(program.attempt.Shown().variants.empty());
    EXPECT_EQ(program.attempt.RightVariants(), (Texts{"1"}));
    EXPECT_FALSE(program.media.imagePanelVisible);
    // On Back the failure ends only the filling: the picture is still shown.
    EXPECT_NO_THROW(Show(0, ShowSituation::Back));
    EXPECT_TRUE(program.media.imagePanelVisible);

    // A typed answer needs no count.
    EXPECT_NO_THROW(Show("[1]\nTypeOtvet=1\nVopros=a\n", 0, ShowSituation::Next));
    EXPECT_EQ(program.attempt.Shown().area, AnswerArea::Typed);

    // A huge or negative count neither freezes nor exhausts the memory: the
    // list stops at a thousand variants, the last text repeated.
    const auto shownTexts = [&](bool checklist) {
        return checklist ? program.attempt.Shown().variants : program.attempt.Answer().order;
    };
    for (const char* mode : {"0", "2"}) {
        const bool checklist = *mode == '0';
        Show(std::string("[1]\nTypeOtvet=") + mode + "\nNumberOtvet=2000000000\n1=x\n2=y\n", 0, ShowSituation::Next);
        const Texts shown = shownTexts(checklist);
        ASSERT_EQ(shown.size(), 1000u) << mode;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "y"), 999) << mode;
        Show(std::string("[1]\nTypeOtvet=") + mode + "\nNumberOtvet=-5\n1=x\n", 0, ShowSituation::Next);
        EXPECT_TRUE(shownTexts(checklist).empty()) << mode;
    }
}

TEST_F(ShowQuestionTest, OrderingListIsShuffledAnewEachTime) {
    const std::string definition = "[1]\nTypeOtvet=2\nNumberOtvet=6\n1=a\n2=b\n3=c\n4=d\n5=e\n6=f\n";
    Show(definition, 0, ShowSituation::Back);
    const auto first = program.attempt.Answer().order;
    EXPECT_EQ(program.attempt.Shown().area, AnswerArea::Ordering);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), Texts{"a", "b", "c", "d", "e", "f"}.begin()));
    EXPECT_EQ(program.attempt.Shown().orderCursor, -1);
    EXPECT_EQ(program.attempt.Shown().focusRequest, AnswerFocus::OrderList);
    platform.seed = 999;
    Show(0, ShowSituation::Next);
    EXPECT_NE(program.attempt.Answer().order, first);
}

TEST_F(ShowQuestionTest, MissingKeysKeepTheValuesOfTheQuestionBefore) {
    Show("[1]\nTypeOtvet=1\nKeyBoard=Москва\nVopros=#x#\nMedia=a.png\n[2]\nNumberOtvet=1\n[3]\nTypeOtvet=ноль\n", 0,
         ShowSituation::Next, "3");
    EXPECT_EQ(U(program.attempt.ExpectedTyped()), "МОСКВА");
    Show(1, ShowSituation::Next);
    EXPECT_EQ(program.attempt.Mode(), AnswerMode::Typed);  // no "TypeOtvet": typed again
    EXPECT_EQ(program.attempt.Shown().area, AnswerArea::Typed);
    EXPECT_EQ(U(program.attempt.ExpectedTyped()), "МОСКВА");
    EXPECT_EQ(program.attempt.Shown().text, (Texts{"x"}));  // version 3 keeps the raw text
    EXPECT_EQ(program.media.name, "a.png");  // Next keeps the media name
    Show(2, ShowSituation::Next);
    EXPECT_EQ(program.attempt.Mode(), AnswerMode::Typed);  // not a number counts as missing
    Show(1, ShowSituation::Back);
    EXPECT_EQ(program.media.name, "");  // Back does not
    program.attempt.SetDefinitionVersion("");
    Show(1, ShowSituation::Next);
    EXPECT_EQ(program.attempt.Shown().text, (Texts{""}));
}

TEST_F(ShowQuestionTest, FocusAfterShowingDependsOnTheSituation) {
    const std::string definition = "[c]\nNumberOtvet=1\n[t]\nTypeOtvet=1\n[o]\nTypeOtvet=2\nNumberOtvet=1\n";
    const struct {
        int question;
        ShowSituation situation;
        AnswerFocus focus;
    } cases[] = {
        {0, ShowSituation::Next, AnswerFocus::CheckList}, {1, ShowSituation::Next, AnswerFocus::Typed},
        {2, ShowSituation::Next, AnswerFocus::None},     {0, ShowSituation::Back, AnswerFocus::CheckList},
        {1, ShowSituation::Back, AnswerFocus::Typed},    {2, ShowSituation::Back, AnswerFocus::OrderList},
        {0, ShowSituation::Start, AnswerFocus::None},    {1, ShowSituation::Start, AnswerFocus::None},
    };
    for (const auto& c : cases) {
        program.attempt = {};  // no mode carried from the case before
        Show(definition, c.question, c.situation);
        EXPECT_EQ(program.attempt.Shown().focusRequest, c.focus) << c.question << " " << static_cast<int>(c.situation);
    }
}

TEST_F(ShowQuestionTest, PerQuestionLimitFollowsEachQuestionsOwnTime) {
    const std::string definition =
        "[Questions]\nGeneralTime=net\nTime=30\n[1]\nNumberOtvet=1\n[2]\nNumberOtvet=1\nTime=10\n"
        "[3]\nNumberOtvet=1\n[4]\nNumberOtvet=1\nTime=0\n[5]\nNumberOtvet=1\nTime=x\n";
    Show(definition, 0, ShowSituation::Start);  // the test's "Time" stands in for question 1
    EXPECT_EQ(program.attempt.QuestionSecondsLeft(), 30);
    EXPECT_TRUE(program.attempt.QuestionTimed());
    EXPECT_TRUE(program.attempt.QuestionLimitRunning());
    EXPECT_TRUE(program.attempt.Time().visible);
    EXPECT_EQ(U(program.attempt.Time().caption), "Время на вопрос     =");

    Show(1, ShowSituation::Next);
    EXPECT_EQ(program.attempt.QuestionSecondsLeft(), 10);
    EXPECT_TRUE(program.attempt.QuestionLimitRunning());
    program.attempt.CountQuestionSecond(platform.monotonicMilliseconds + 4000);
    ASSERT_EQ(program.attempt.Time().text, "0 :  7");
    for (int question : {2, 3}) {  // no own time, or 0: no limit, and the display goes
        Show(question, ShowSituation::Next);
        EXPECT_FALSE(program.attempt.QuestionLimitRunning());
        EXPECT_FALSE(program.attempt.Time().visible);
        EXPECT_EQ(program.attempt.Time().text, "");
    }
    Show(1, ShowSituation::Back);  // back to a limited question: its full time again
    EXPECT_EQ(program.attempt.QuestionSecondsLeft(), 10);
    EXPECT_TRUE(program.attempt.Time().visible);
    EXPECT_THROW(Show(4, ShowSituation::Next), ConversionError);

    // Without a limit at the start there is none later.
    program.attempt = {};
    Show("[1]\nNumberOtvet=1\n[2]\nNumberOtvet=1\nTime=10\n", 0, ShowSituation::Start);
    Show(1, ShowSituation::Next);
    EXPECT_FALSE(program.attempt.QuestionTimed());
    EXPECT_FALSE(program.attempt.QuestionLimitRunning());
}

}  // namespace
}  // namespace quizora

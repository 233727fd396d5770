#include <gtest/gtest.h>

#include "start/personal_data.h"
#include "start/start_press.h"
#include "support/program_fixture.h"

namespace quizora {
namespace {

class StartPressTest : public testing::ProgramFixture {
protected:
    void Press(const std::string& definitionUtf8, const std::string& fio = "Иванов", const std::string& group = "10А") {
        LoadTest(definitionUtf8, "Физика.qz");
        program.personalData.shown = true;
        program.attempt.EnterFullName(C(fio));
        program.attempt.EnterGroup(C(group));
        StartPress(program);
    }
    std::vector<std::string> Report() {
        std::vector<std::string> lines;
        for (const auto& line : program.attempt.Protocol()) lines.push_back(U(line.text));
        return lines;
    }
};

TEST_F(StartPressTest, AnEmptyFieldIsRefusedWithItsCaption) {
    const struct {
        const char* definition;
        const char* fio;
        const char* group;
        const char* message;
    } cases[] = {
        {"[Questions]\n[1]\nNumberOtvet=1\n", "", "10", "Внимание! Вы не заполнили поле \"Ф.И.О\"!"},
        {"[Questions]\n[1]\nNumberOtvet=1\n", "Иванов", "", "Внимание! Вы не заполнили поле \"Группа\"!"},
    };
    for (const auto& c : cases) {
        platform.messages.clear();
        Press(c.definition, c.fio, c.group);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(U(platform.messages[0].text), c.message);
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
        EXPECT_FALSE(program.attempt.Underway());
        EXPECT_TRUE(program.attempt.Protocol().empty());
    }
    // The test's own caption; blanks count as filled.
    platform.messages.clear();
    program.attempt.SetCaptions(C("Фамилия"), "");
    program.attempt.EnterFullName("");
    StartPress(program);
    EXPECT_EQ(U(platform.messages.at(0).text), "Внимание! Вы не заполнили поле \"Фамилия\"!");
    // A caption of megabytes: the message repeats what the window shows of it.
    platform.messages.clear();
    program.attempt.SetCaptions(std::string(20 << 20, 'x'), "");
    StartPress(program);
    EXPECT_EQ(platform.messages.at(0).text,
              C("Внимание! Вы не заполнили поле ") + "\"" + std::string(CaptionShownLength, 'x') + "\"!");
    Press("[1]\nNumberOtvet=1\n", "   ", " ");
    EXPECT_TRUE(program.attempt.Underway());
}

TEST_F(StartPressTest, SwapsTheWindowsAndWritesTheProtocolHead) {
    Press("[Questions]\nNazad=yes\nProtocol=da\nParol=секрет\nFormat=QZL\nAutoSavePath=c:\\r\n"
          "[Version]\nVersion=3\n[1]\nVopros=a#b\nNumberOtvet=2\n1=x\n2=y\n[2]\nNumberOtvet=1\n");
    const Attempt& attempt = program.attempt;
    EXPECT_FALSE(program.personalData.shown);
    EXPECT_TRUE(attempt.Underway());
    EXPECT_EQ(U(attempt.Title()), "Quizora - [Физика]");
    EXPECT_EQ(attempt.Shown().number, "1");
    EXPECT_EQ(attempt.Shown().count, "2");
    EXPECT_EQ(attempt.Shown().text, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(attempt.Shown().variants.size(), 2u);
    EXPECT_EQ(attempt.Shown().variantCursor, 0);
    EXPECT_EQ(attempt.Shown().focusRequest, AnswerFocus::None);
    EXPECT_TRUE(attempt.BackAllowed());
    EXPECT_FALSE(attempt.Time().visible);
    EXPECT_FALSE(program.attempt.OverallLimitRunning());
    EXPECT_TRUE(program.resultSettings.answerViewerAllowed);
    EXPECT_EQ(U(program.attempt.ExitPassword()), "секрет");
    EXPECT_EQ(program.resultSettings.reportFormat, "QZL");
    EXPECT_EQ(program.resultSettings.autoSaveFolder, "c:\\r");
    EXPECT_EQ(Report(), (std::vector<std::string>{"Результаты тестирования по тесту: Физика", "", "Ф.И.О = Иванов",
                                                  "Группа = 10А", ""}));
    for (const auto& line : program.attempt.Protocol()) EXPECT_EQ(line.tag, 0);
}

// A failing student pastes a name followed by a forged verdict: the report
// still has its five head lines, and the statement its cell.
TEST_F(StartPressTest, AFieldWithALineBreakKeepsItsFirstLineOnly) {
    Press("[Questions]\n[1]\nNumberOtvet=1\n", "Иванов\r\nРЕЗУЛЬТАТ: ЗАЧТЕНО!", "10А\nОЦЕНКА = 5,00");
    EXPECT_TRUE(program.attempt.Underway());
    EXPECT_EQ(U(program.attempt.Student().fullName), "Иванов");
    EXPECT_EQ(U(program.attempt.Student().group), "10А");
    EXPECT_EQ(Report(), (std::vector<std::string>{"Результаты тестирования по тесту: Физика", "", "Ф.И.О = Иванов",
                                                  "Группа = 10А", ""}));

    // Nothing before the line break is nothing typed.
    platform.messages.clear();
    program.attempt = {};
    Press("[Questions]\n[1]\nNumberOtvet=1\n", "\nИванов", "10А");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(U(platform.messages[0].text), "Внимание! Вы не заполнили поле \"Ф.И.О\"!");
}

TEST_F(StartPressTest, BackOnlyForExactlyYesAndFocusForATypedFirstQuestion) {
    Press("[Questions]\nNazad=Yes\nProtocol=Da\n[1]\nTypeOtvet=1\n");
    EXPECT_FALSE(program.attempt.BackAllowed());
    EXPECT_FALSE(program.resultSettings.answerViewerAllowed);
    EXPECT_EQ(program.attempt.Shown().area, AnswerArea::Typed);
    EXPECT_EQ(program.attempt.Shown().focusRequest, AnswerFocus::Typed);
}

TEST_F(StartPressTest, OverallTimeLimit) {
    const struct {
        const char* settings;
        bool limited;
        int seconds;
    } cases[] = {
        {"GeneralTime=da\nTime=1\n", true, 60},  {"GeneralTime=da\nTime=0\n", false, 0},
        {"GeneralTime=da\n", false, 0},          {"GeneralTime=Da\nTime=5\n", false, 0},
        {"GeneralTime=da\nTime=$A\n", true, 600},
    };
    for (const auto& c : cases) {
        program.attempt = {};
        Press(std::string("[Questions]\n") + c.settings + "[1]\nNumberOtvet=1\n");
        EXPECT_TRUE(program.attempt.Underway()) << c.settings;
        EXPECT_EQ(program.attempt.OverallLimitRunning(), c.limited) << c.settings;
        EXPECT_EQ(program.attempt.Time().visible, c.limited) << c.settings;
        EXPECT_EQ(program.attempt.SecondsLeft(), c.seconds) << c.settings;
        EXPECT_EQ(U(program.attempt.Time().caption), "Время до окончания =");
    }
}

TEST_F(StartPressTest, PerQuestionLimitOfTheFirstQuestion) {
    Press("[Questions]\nGeneralTime=net\nTime=30\n[1]\nNumberOtvet=1\n[2]\nNumberOtvet=1\n");
    EXPECT_EQ(program.attempt.QuestionSecondsLeft(), 30);
    EXPECT_TRUE(program.attempt.QuestionTimed());
    EXPECT_TRUE(program.attempt.QuestionLimitRunning());
    EXPECT_FALSE(program.attempt.OverallLimitRunning());
    EXPECT_EQ(U(program.attempt.Time().caption), "Время на вопрос     =");
}

TEST_F(StartPressTest, AFailureStopsSilentlyAndLeavesThePersonalDataWindow) {
    for (const char* definition : {"[Questions]\nGeneralTime=da\nTime=час\n[1]\nNumberOtvet=1\n",
                                   "[Questions]\nKolvo=x\n[1]\nNumberOtvet=1\n", "[Questions]\n",
                                   "[1]\nNumberOtvet=много\n"}) {
        program.attempt.EndTesting();
        Press(definition);
        EXPECT_TRUE(program.personalData.shown) << definition;
        EXPECT_FALSE(program.attempt.Underway()) << definition;
        EXPECT_TRUE(platform.messages.empty()) << definition;
        EXPECT_TRUE(program.attempt.Protocol().empty()) << definition;  // no header lines left for the next press
    }
}

TEST_F(StartPressTest, FontSettingsNeedAFontName) {
    Press("[Questions]\nBold=1\nFontSize=20\n[1]\nNumberOtvet=1\n");
    EXPECT_FALSE(program.attempt.Font().enabled);
    EXPECT_FALSE(program.attempt.Font().bold);

    Press("[Questions]\nFont=Arial\nFontSize=14\nColor=255\nItalic=1\nUnderLine=0\n[1]\nNumberOtvet=1\n");
    const FontSettings& font = program.attempt.Font();
    EXPECT_TRUE(font.enabled);
    EXPECT_EQ(font.name, "Arial");
    EXPECT_EQ(font.size, 14);
    EXPECT_EQ(font.color, 255);
    EXPECT_FALSE(font.bold);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_TRUE(program.attempt.Font().enabled);
    EXPECT_EQ(program.attempt.Font().name, "Arial");
}

}  // namespace
}  // namespace quizora

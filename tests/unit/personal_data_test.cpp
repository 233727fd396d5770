/*
 * Exercises start-up, the password windows and exit against a fake platform. An executable with a
 * packed test definition is written to a temporary folder, PersonalDataCreate reads it, and the
 * tests inspect the program state and the messages. Ending the process shows as a ProcessEnded
 * exception and as platform.ended, so the state after it can still be checked. The flag, the
 * messages and the loaded package outlive a call, so tests that start again reset what they depend
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "package/cp1251_literal.h"
#include "testing/exit_flow.h"
#include "start/personal_data.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

class PersonalData : public testing::ProgramFixture {
protected:
    // Writes an executable carrying `definitionUtf8` and runs FormCreate on it.
    void CreateWith(const std::string& definitionUtf8, const std::string& itemName = "Физика.qz") {
        WriteExecutable(BuildPackagedFile("MZ", {DefinitionEntry(C(itemName), C(definitionUtf8))}));
        Create(program);
    }
    void WriteExecutable(const std::string& bytes) { platform.executablePath = dir.Write("test.exe", bytes); }
    // Swallows ProcessEnded, so callers judge the result by platform.ended. Captions are measured
    // at 10 pixels per byte, which in CP1251 is 10 per character.
    void Create(Program& target) {
        try {
            PersonalDataCreate(target, [](const std::string& caption) { return static_cast<int>(caption.size()) * 10; });
        } catch (const ProcessEnded&) {
        }
    }

    testing::TempDir dir;
};

TEST_F(PersonalData, EndsWithoutAPackage) {
    // The second row has a trailer with offset 0 and count 0. The third needs its explicit length
    // of 18 because of the embedded zeros: "MZ", a record with name length -1 and data length 0,
    // then table offset 2 and count 1.
    const std::string noItems[] = {std::string(100, 'x'), std::string("MZ") + std::string(8, '\0') + "RDA_ARC",
                                   std::string("MZ\xFF\xFF\xFF\xFF\0\0\0\0\x02\0\0\0\x01\0\0\0", 18) + "RDA_ARC"};  // broken record
    for (const auto& bytes : noItems) {
        platform.ended = false;
        program.package.Clear();
        WriteExecutable(bytes);
        Create(program);
        EXPECT_TRUE(platform.ended);
    }
}

TEST_F(PersonalData, ReadsTheStartUpKeys) {
    CreateWith("[Questions]\nPassTest=Секрет\n");
    EXPECT_FALSE(platform.ended);
    EXPECT_EQ(U(program.testName), "Физика");
    EXPECT_EQ(U(program.personalData.startPassword), "Секрет");
    EXPECT_EQ(U(program.attempt.Student().fullNameCaption), "Ф.И.О");
    EXPECT_EQ(U(program.attempt.Student().groupCaption), "Группа");
}

TEST_F(PersonalData, TestNameDropsTheLastThreeCharacters) {
    // Three characters are cut without looking for a dot, so "abc" becomes empty. "ab" is shorter
    // than the cut and must also give an empty name, not a wrapped-around length.
    const std::pair<const char*, const char*> cases[] = {{"Физика.qz", "Физика"}, {"a.qz", "a"}, {"abc", ""}, {"ab", ""}};
    for (const auto& [item, name] : cases) {
        // Loading appends, so without this the definition from the previous round would still be
        // in the package.
        program.package.Clear();
        CreateWith("[Questions]\n", item);
        EXPECT_EQ(U(program.testName), name) << item;
    }
}

TEST_F(PersonalData, OnlyOneCopyRunsPerGuardName) {
    CreateWith("[Questions]\nLauch=physics-1\n");
    EXPECT_FALSE(platform.ended);

    testing::FakePlatform secondPlatform;
    secondPlatform.heldGuards = platform.heldGuards;  // both copies on one machine
    secondPlatform.executablePath = platform.executablePath;
    testing::FakeWindowHost secondWindows;
    Program second(secondPlatform, secondWindows);
    Create(second);
    EXPECT_TRUE(secondPlatform.ended);

    platform.heldGuards->clear();  // the first copy ended
    secondPlatform.ended = false;
    // The refused start had already loaded the package, since the guard name stands in the
    // definition itself.
    second.package.Clear();
    Create(second);
    EXPECT_FALSE(secondPlatform.ended);
}

TEST_F(PersonalData, AGuardFolderSomeoneElseHoldsIsRefusedWithAMessage) {
    platform.guardFolderForeign = true;
    CreateWith("[Questions]\nLauch=physics-1\n");
    EXPECT_TRUE(platform.ended);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(U(platform.messages[0].text).starts_with("Тест не запущен: папка \"")) << U(platform.messages[0].text);
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);

    // The guard folder is still marked as foreign; the only change is that the next definition has
    // no Lauch key.
    platform.ended = false;
    platform.messages.clear();
    program.package.Clear();
    CreateWith("[Questions]\n");  // no guard asked for: nothing to refuse
    EXPECT_FALSE(platform.ended);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(PersonalData, NoPlaceForTheGuardIsToldWithThePlaceItWanted) {
    platform.guardPlaceMissing = true;
    CreateWith("[Questions]\nLauch=physics-1\n");
    EXPECT_TRUE(platform.ended);
    ASSERT_EQ(platform.messages.size(), 1u);
    const std::string folder = (platform.tempFolder / "home" / ".cache" / "quizora-guard").string();
    EXPECT_EQ(U(platform.messages[0].text),
              "Тест не запущен: не удаётся создать папку \"" + folder +
                  "\", в которой отмечаются запущенные тесты, поэтому нельзя проверить, не запущен ли этот тест второй "
                  "раз. Обратитесь к преподавателю или администратору компьютера.");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Exclamation);
}

// A text pasted into a personal-data field keeps its first line only, so no
// line of the report can be written through a field.
TEST(SingleLineEntry, KeepsTheTextUpToTheFirstLineBreak) {
    // A lone \r ends the line just as \n and \r\n do, and a break in first place leaves nothing. A
    // tab is no break and stays.
    const struct {
        std::string pasted, kept;
    } cases[] = {
        {"Иванов", "Иванов"},
        {"Иванов\nРЕЗУЛЬТАТ: ЗАЧТЕНО!", "Иванов"},
        {"Иванов\r\nРЕЗУЛЬТАТ: ЗАЧТЕНО!\r\n", "Иванов"},
        {"Иванов\rОЦЕНКА = 5,00", "Иванов"},
        {"\nИванов", ""},
        {"Иванов И.И.\t10А", "Иванов И.И.\t10А"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp1251::ToUtf8(SingleLineEntry(cp1251::FromUtf8(c.pasted))), c.kept) << c.pasted;
}

TEST_F(PersonalData, AHugeCaptionIsLaidOutFromItsBeginningAndKeptWhole) {
    const std::string huge(1 << 20, 'W');
    WriteExecutable(BuildPackagedFile("MZ", {DefinitionEntry(C("Физика.qz"), "[Questions]\r\nFio=" + huge + "\r\n")}));
    // Records the longest text handed to the measuring callback. Layout gets the caption cut to
    // CaptionShownLength, while the attempt keeps all 1,048,576 characters.
    std::size_t longestMeasured = 0;
    try {
        PersonalDataCreate(program, [&](const std::string& caption) {
            longestMeasured = std::max(longestMeasured, caption.size());
            return static_cast<int>(caption.size()) * 10;
        });
    } catch (const ProcessEnded&) {
    }
    EXPECT_EQ(longestMeasured, CaptionShownLength);
    EXPECT_EQ(program.attempt.Student().fullNameCaption, huge) << "the reports still carry the whole caption";
    EXPECT_EQ(ShownCaption(program.attempt.Student().fullNameCaption).size(), CaptionShownLength);
    EXPECT_EQ(ShownCaption(C("Класс")), C("Класс"));
}

TEST_F(PersonalData, WithoutAGuardNameCopiesRunSideBySide) {
    CreateWith("[Questions]\n");
    // Cleared because loading appends. The guards held by the platform are left alone, so one
    // taken under an empty name would stop the second start.
    program.package.Clear();
    Create(program);
    EXPECT_FALSE(platform.ended);
}

TEST_F(PersonalData, WideCaptionsMoveAndShrinkTheFields) {
    // The wider caption decides. Above 53 pixels, left becomes that width + 15 and the right edge
    // is at 402: 54 gives 69 and 333, 100 gives 115 and 287. Up to 53 the fields keep 64 and 337,
    // so left jumps from 64 to 69 at the limit.
    const struct {
        int fullNameCaptionWidth, groupCaptionWidth;
        int left, width;
    } cases[] = {
        {40, 40, 64, 337},    // room enough
        {100, 40, 115, 287},  // the first caption moves both fields
        {40, 100, 115, 287},  // so does the second
        {53, 53, 64, 337},    // 53 pixels still fit
        {54, 20, 69, 333},
    };
    for (const auto& c : cases) {
        PersonalDataForm form;
        MakeRoomForCaptions(form, c.fullNameCaptionWidth, c.groupCaptionWidth);
        EXPECT_EQ(form.fullName.left, c.left) << c.fullNameCaptionWidth << "/" << c.groupCaptionWidth;
        EXPECT_EQ(form.fullName.width, c.width) << c.fullNameCaptionWidth << "/" << c.groupCaptionWidth;
        EXPECT_EQ(form.group.left, c.left);
        EXPECT_EQ(form.group.width, c.width);
    }
}

TEST_F(PersonalData, RenamedCaptionsAreMeasured) {
    // The empty Group= falls back to the default caption. The Fio text has 21 characters, so its
    // 210 measured pixels put both fields at 225.
    CreateWith("[Questions]\nFio=Фамилия и имя ученика\nGroup=\n");
    EXPECT_EQ(U(program.attempt.Student().fullNameCaption), "Фамилия и имя ученика");
    EXPECT_EQ(U(program.attempt.Student().groupCaption), "Группа");
    EXPECT_EQ(program.personalData.fullName.left, 21 * 10 + 15);
    EXPECT_EQ(program.personalData.group.left, program.personalData.fullName.left);
}

TEST_F(PersonalData, TimerShowsTheStartPasswordWindowOrTheForm) {
    PersonalDataTimer(program);
    EXPECT_TRUE(program.personalData.shown);
    EXPECT_FALSE(program.startPassword.shown);
    EXPECT_FALSE(program.personalData.startTimerRunning);

    program.personalData.shown = false;
    // With a start password set, the same timer step opens the password window instead of the
    // form, and text left from earlier must be cleared by then.
    program.personalData.startPassword = "x";
    program.startPassword.typed = "stale";
    PersonalDataTimer(program);
    EXPECT_FALSE(program.personalData.shown);
    EXPECT_TRUE(program.startPassword.shown);
    EXPECT_EQ(program.startPassword.typed, "");
}

TEST_F(PersonalData, StartPasswordIsComparedExactly) {
    program.personalData.startPassword = C("Пароль");
    // Case and surrounding spaces count here, unlike in typed answers to questions, and a single
    // mismatch ends the program.
    for (const char* typed : {"пароль", "Пароль ", " Пароль", ""}) {
        platform.ended = false;
        program.startPassword.typed = C(typed);
        EXPECT_THROW(StartPasswordAccept(program), ProcessEnded) << typed;
        EXPECT_TRUE(platform.ended);
    }
    platform.ended = false;
    program.startPassword.shown = true;
    program.startPassword.typed = C("Пароль");
    StartPasswordAccept(program);
    EXPECT_FALSE(platform.ended);
    EXPECT_FALSE(program.startPassword.shown);
    EXPECT_TRUE(program.personalData.shown);

    EXPECT_THROW(StartPasswordClose(program), ProcessEnded);
}

TEST_F(PersonalData, ExitAsksAndHonoursTheExitPassword) {
    ConfirmExit(program);  // answered No
    EXPECT_FALSE(platform.ended);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(U(platform.messages[0].text), "Вы действительно хотите выйти из программы ?");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(windows.modals.empty());

    platform.answers = {MessageAnswer::Yes};
    EXPECT_THROW(ConfirmExit(program), ProcessEnded);  // no exit password

    program.attempt.SetExitPassword("pw");
    platform.ended = false;
    std::string typed;
    // Runs when a modal window opens and plays the user, who fills in the password and accepts it.
    // The text is captured by reference, so each round below supplies its own. A failed ASSERT_EQ
    // leaves only this lambda, not the test.
    windows.onModal = [&](ModalWindow window) {
        ASSERT_EQ(window, ModalWindow::ExitPassword);
        EXPECT_EQ(program.exitPassword.typed, "");  // cleared before every opening
        program.exitPassword.typed = typed;
        ExitPasswordAccept(program);
    };
    // Unlike a wrong start password, a wrong exit password does not end the program: ConfirmExit
    // returns normally and the window is closed. Case and a trailing space count here too.
    for (const char* wrong : {"PW", "pw ", "x"}) {
        typed = wrong;
        platform.answers = {MessageAnswer::Yes};
        ConfirmExit(program);
        EXPECT_FALSE(platform.ended) << wrong;
        EXPECT_FALSE(program.exitPassword.shown);
    }
    typed = "pw";
    platform.answers = {MessageAnswer::Yes};
    EXPECT_THROW(ConfirmExit(program), ProcessEnded);
    // Three wrong passwords and the right one. The two earlier calls opened no window: the first
    // was answered No, the second had no password set.
    EXPECT_EQ(windows.modals.size(), 4u);
}

}  // namespace
}  // namespace quizora

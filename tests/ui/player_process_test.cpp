// Runs the real player executable, as a student starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "package/cp1251.h"
#include "support/media_samples.h"
#include "support/player_process.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

#ifndef _WIN32

// The id of the first visible window whose title is `title`, waiting for it.
std::string FindWindow(const std::string& title, double seconds = 10) {
    return testing::WaitForWindow("^" + title + "$", seconds);
}

// Clicks at a point of a window given in design pixels from its top left.
void ClickAt(const std::string& window, int x, int y) {
    testing::RunXdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// Whether the process has a shared library whose file name starts with `name` mapped.
bool HasLibraryMapped(pid_t pid, const std::string& name) {
    const std::string maps = testing::ReadBytes("/proc/" + std::to_string(pid) + "/maps");
    return maps.find("/" + name) != std::string::npos;
}

constexpr const char* PersonalDataTitle = "Ввод персональных данных";

class PlayerProcess : public ::testing::Test {
protected:
    // Waits for the personal-data window, types both fields as a student does
    // and presses "Начать тестирование". Letters go 100 ms apart: xdotool
    // binds each Cyrillic letter to a spare key code just before pressing it,
    // and a busy player must read a key before the next letter rebinds it.
    void EnterPersonalDataAndStart(const std::string& fio, const std::string& group) {
        const std::string personalDataWindow = FindWindow(PersonalDataTitle);
        ASSERT_FALSE(personalDataWindow.empty()) << "the personal-data window did not appear";
        ClickAt(personalDataWindow, 8 + 64 + 20, 64 + 48 + 10);  // into fio
        testing::RunXdotool("type --delay 100 '" + fio + "'");
        ClickAt(personalDataWindow, 8 + 64 + 20, 64 + 80 + 10);  // into group
        testing::RunXdotool("type --delay 100 '" + group + "'");
        ClickAt(personalDataWindow, 304 + 60, 240 + 12);  // "Начать тестирование"
    }

    // Packs the definition and the media files (in the test's folder) onto the player.
    std::filesystem::path BuildTest(const std::string& name, const std::string& definition,
                                    const std::vector<std::string>& media = {}) {
        const auto ini = dir_.Write(name + ".ini", definition);
        const auto exe = dir_.Path() / name;
        std::string command = std::string("\"") + QUIZORA_PACK_PATH + "\" build \"" + ini.string() + "\"";
        for (const std::string& file : media) command += " \"" + (dir_.Path() / file).string() + "\"";
        command += std::string(" --player \"") + QUIZORA_PLAYER_PATH + "\" -o \"" + exe.string() + "\"";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return exe;
    }
    testing::TempDir dir_;
};

TEST_F(PlayerProcess, WithoutAPackageThePlayerEndsAtOnce) {
    const testing::ChildProcess child = testing::SpawnProgram(QUIZORA_PLAYER_PATH);
    const auto status = child.WaitExit(10);
    if (!status) child.Kill();
    EXPECT_EQ(status, 0);
}

TEST_F(PlayerProcess, ATestStaysOpenAndASecondGuardedCopyEnds) {
    const auto exe = BuildTest("guarded", "[Questions]\nLauch=quizora-process-test\n[1]\nVopros=?\nNumberOtvet=2\n1=a\n2=b\n"
                                          "TrueOtvet=1\nBall=1\n");
    const testing::ChildProcess first = testing::SpawnProgram(exe);
    EXPECT_FALSE(testing::WaitForWindow(PersonalDataTitle, 10, first.pid).empty()) << "the test window should open";
    const testing::ChildProcess second = testing::SpawnProgram(exe);
    const auto secondStatus = second.WaitExit(10);
    if (!secondStatus) second.Kill();
    EXPECT_EQ(secondStatus, 0) << "a second copy of a guarded test ends at once";
    EXPECT_TRUE(first.Running()) << "the test window should stay open";
    first.Kill();

    const testing::ChildProcess third = testing::SpawnProgram(exe);  // the guard went with the first copy
    EXPECT_FALSE(testing::WaitForWindow(PersonalDataTitle, 10, third.pid).empty());
    EXPECT_TRUE(third.Running());
    third.Kill();
}

TEST_F(PlayerProcess, AStudentTakesATestWithTheKeyboardAndTheResultsAreSaved) {
    ASSERT_FALSE(testing::RunXdotool("version").empty()) << "xdotool is needed (scripts/install-deps.sh)";
    // Automatic saving makes the folder it is given.
    const auto results = dir_.Path() / "results" / "9B";
    const auto exe = BuildTest("Физика", "[Questions]\nAutoSavePath=" + results.string() +
                                             "\nDiscipline=Физика\nAvtorName=Иванова\n"
                                             "[1]\nTypeOtvet=1\nVopros=Единица силы?\nKeyBoard=Ньютон\nBall=2\n");
    const testing::ChildProcess player = testing::SpawnProgram(exe);
    ASSERT_NO_FATAL_FAILURE(EnterPersonalDataAndStart("Петров Пётр", "9Б"));

    const std::string testingWindow = FindWindow("Quizora - \\[Физика\\]");
    ASSERT_FALSE(testingWindow.empty()) << "the testing window did not appear";
    // The window is mapped before its answer field takes the focus.
    ASSERT_TRUE(testing::WaitForFocus(testingWindow)) << "the testing window did not take the focus";
    testing::RunXdotool("type --delay 100 'ньютон'");  // the answer field has the focus; case does not matter
    testing::RunXdotool("key Return");

    const auto report = results / std::filesystem::u8path("Физика_Петров Пётр.txt");
    const auto statement = results / std::filesystem::u8path("Физика_Петров Пётр.htm");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(statement) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    player.Kill();

    ASSERT_TRUE(std::filesystem::exists(report));
    const std::string expected =
        "Результаты тестирования по тесту: Физика\r\n\r\nФ.И.О = Петров Пётр\r\nГруппа = 9Б\r\n\r\n"
        "Вопрос № 1 = верно ( 100% ) [2]\r\n\r\nКоличество вопросов = 1\r\nВерные ответы = 1\r\n"
        "Неверные ответы = 0\r\n\r\nКоличество баллов = 2\r\nБаллы в процентах = 100 %\r\n\r\nОЦЕНКА = 5,00\r\n";
    EXPECT_EQ(testing::ReadBytes(report), cp1251::FromUtf8(expected));
    const std::string page = cp1251::ToUtf8(testing::ReadBytes(statement));
    EXPECT_NE(page.find("<TD>Физика</TD>\r\n<TD>Физика</TD>\r\n<TD>Петров Пётр</TD>\r\n<TD>9Б</TD>\r\n<TD>1</TD>\r\n"
                        "<TD>0</TD>\r\n<TD>2</TD>\r\n<TD>5,00</TD>\r\n<TD>Иванова</TD>\r\n</TR>\r\n</TABLE>\r\n"),
              std::string::npos)
        << page;
}

TEST_F(PlayerProcess, GStreamerIsLoadedWithTheFirstSoundAndNotBefore) {
    ASSERT_FALSE(testing::RunXdotool("version").empty()) << "xdotool is needed (scripts/install-deps.sh)";
    dir_.Write("tone.wav", testing::SilentWav(1000));
    const auto exe = BuildTest(
        "Музыка", "[Questions]\n[1]\nTypeOtvet=1\nVopros=Что звучит?\nKeyBoard=A\nBall=1\nMedia=tone.wav\n", {"tone.wav"});
    const testing::ChildProcess player = testing::SpawnProgram(exe);
    ASSERT_FALSE(FindWindow("Ввод персональных данных").empty()) << "the personal-data window did not appear";
    EXPECT_FALSE(HasLibraryMapped(player.pid, "libgstreamer-1.0"));

    // The start press shows the first question, and with it opens its sound.
    ASSERT_NO_FATAL_FAILURE(EnterPersonalDataAndStart("Орлов", "7А"));
    ASSERT_FALSE(FindWindow("Quizora - \\[Музыка\\]").empty()) << "the testing window did not appear";
    EXPECT_TRUE(HasLibraryMapped(player.pid, "libgstreamer-1.0"));
    EXPECT_TRUE(HasLibraryMapped(player.pid, "libgstvideo-1.0"));
    player.Kill();
}

TEST_F(PlayerProcess, AnOverallLimitEndsTheTestOnItsOwnAndSavesTheReport) {
    ASSERT_FALSE(testing::RunXdotool("version").empty()) << "xdotool is needed (scripts/install-deps.sh)";
    const auto results = dir_.Path() / "results";
    std::filesystem::create_directories(results);
    const auto exe = BuildTest("Химия", "[Questions]\nAutoSavePath=" + results.string() +
                                            "\nGeneralTime=da\nTime=1\n"
                                            "[1]\nTypeOtvet=1\nVopros=Символ золота?\nKeyBoard=AU\nBall=1\n"
                                            "[2]\nTypeOtvet=1\nVopros=Символ серебра?\nKeyBoard=AG\nBall=1\n");
    const testing::ChildProcess player = testing::SpawnProgram(exe);
    ASSERT_NO_FATAL_FAILURE(EnterPersonalDataAndStart("Сидоров", "11В"));
    ASSERT_FALSE(FindWindow("Quizora - \\[Химия\\]").empty()) << "the testing window did not appear";
    const auto started = std::chrono::steady_clock::now();

    // Nobody answers: the limit of one minute runs out and the test ends by itself.
    const auto report = results / std::filesystem::u8path("Химия_Сидоров.txt");
    while (!std::filesystem::exists(report) && std::chrono::steady_clock::now() < started + std::chrono::seconds(80))
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    player.Kill();

    ASSERT_TRUE(std::filesystem::exists(report)) << "no report after " << seconds << " s";
    EXPECT_GT(seconds, 58);
    EXPECT_LT(seconds, 70);
    const std::string text = cp1251::ToUtf8(testing::ReadBytes(report));
    EXPECT_NE(text.find("Время отведенное на тестирование истекло!"), std::string::npos) << text;
    EXPECT_NE(text.find("Неверные ответы = 2"), std::string::npos) << text;
    EXPECT_NE(text.find("ОЦЕНКА = 0,00"), std::string::npos) << text;
}

#endif

}  // namespace
}  // namespace quizora

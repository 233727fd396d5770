// Every window of the player at its default size, checked for controls and
// texts that do not fit, and photographed for people to look at. The test
// command runs these tests twice: on a bare display and under a window
// manager, whose title bar and borders take room from the frame.
#include <wx/notebook.h>

#include <filesystem>

#include "media/image_viewer_window.h"
#include "media/media_area.h"
#include "package/streams.h"
#include "results/answer_viewer_window.h"
#include "results/results_window.h"
#include "start/password_windows.h"
#include "start/personal_data_window.h"
#include "support/layout_check.h"
#include "support/ui_fixture.h"
#include "testing/testing_window.h"

namespace quizora {
namespace {

using testing::LayoutCheck;

const std::filesystem::path DemoMedia = testing::U8Path(QUIZORA_SOURCE_DIR) / "demo" / "media";

class Layout : public testing::UiFixture {
protected:
    // Lets a window manager frame and place a window just shown, then checks
    // the window and keeps its picture.
    void CheckWindow(wxTopLevelWindow& window, const std::string& name) {
        ASSERT_TRUE(WaitFor([&] { return window.IsShownOnScreen(); })) << name;
        Settle();
        const auto problems = LayoutCheck::Problems(window);
        EXPECT_TRUE(problems.empty()) << name << LayoutCheck::Joined(problems);
        testing::SaveScreenshot(window, name);
    }

    // Runs the event loop a little while: a window manager answers a newly
    // shown window asynchronously.
    static void Settle() {
        WaitFor([] { return false; }, 0.3);
    }

    // Five questions, one of each kind the testing window shows, with the
    // overall limit and going back on, so every control of the window shows.
    static constexpr const char* EveryKind =
        "[Questions]\nNazad=yes\nGeneralTime=da\nTime=10\nProtocol=da\nZachetOptions=procent\nZachet=60\n"
        "[Version]\nVersion=3\n"
        "[1]\nTypeOtvet=0\nVopros=Рассмотрите рисунок.#Какую планету легко узнать по яркой и широкой системе колец?\n"
        "NumberOtvet=4\n1=Юпитер\n2=Сатурн\n3=Марс\n4=Меркурий\nTrueOtvet=2\nBall=1\nMedia=saturn.png\n"
        "Obver=На рисунке Сатурн - шестая планета от Солнца.\n"
        "[2]\nTypeOtvet=1\nVopros=Прослушайте запись и напишите название планеты.\nKeyBoard=Марс\nBall=1\n"
        "Media=mars.wav\n"
        "[3]\nTypeOtvet=2\nVopros=Расположите планеты в порядке удаления от Солнца.\nNumberOtvet=4\n1=Земля\n"
        "2=Меркурий\n3=Марс\n4=Венера\nStr=Меркурий#Венера#Земля#Марс#\nBall=2\nMedia=orbit.mpg\n"
        "[4]\nTypeOtvet=0\nVopros=Какие из перечисленных планет относятся к планетам-гигантам? Отметьте все верные "
        "варианты.\nNumberOtvet=6\n1=Юпитер\n2=Марс\n3=Сатурн\n4=Венера\n5=Уран\n6=Нептун\nTrueOtvet=1,3,5,6\n"
        "Ball=4\nMedia=\n";

    std::vector<PackageEntry> DemoMediaItems() const {
        std::vector<PackageEntry> items;
        for (const char* name : {"saturn.png", "mars.wav", "orbit.mpg"})
            items.push_back({name, ReadWholeFile(DemoMedia / name)});
        return items;
    }
};

TEST_F(Layout, PersonalDataWindowAndAbout) {
    Start("[Questions]\n");
    PersonalDataWindow& personalDataWindow = *windows.personalDataWindow;
    CheckWindow(personalDataWindow, "personal-data-window");
    // Typing goes straight into the first field.
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == personalDataWindow.fullNameEntry; })) << "focus";

    onModal = [&](wxDialog& dialog) { CheckWindow(dialog, "about-window"); };
    personalDataWindow.AboutClick();
    EXPECT_EQ(modalTitles.size(), 1u);

    Restart("[Questions]\nFio=Фамилия, имя и отчество ученика\nGroup=Класс\n");
    EXPECT_EQ(windows.personalDataWindow->fullNameCaption->GetLabel(), Wx("Фамилия, имя и отчество ученика"));
    CheckWindow(*windows.personalDataWindow, "personal-data-window-renamed-fields");
}

TEST_F(Layout, PasswordWindows) {
    Start("[Questions]\nPassTest=ключ\n");
    CheckWindow(*windows.startPasswordWindow, "start-password-window");

    Restart("[Questions]\n");
    program.attempt.SetExitPassword(cp1251::FromUtf8("ключ"));
    platform.answers = {MessageAnswer::Yes};
    onModal = [&](wxDialog& dialog) {
        CheckWindow(dialog, "exit-password-window");
        dialog.Close();
    };
    windows.personalDataWindow->ExitClick();
    EXPECT_EQ(modalTitles.size(), 1u);
}

TEST_F(Layout, TestingWindowResultsAndViewers) {
    Start(EveryKind, "Астрономия.qz", DemoMediaItems());
    TestingWindow& testingWindow = StartAttempt();

    CheckWindow(testingWindow, "testing-window-picture-check-list");
    // The design's sizes are client sizes, whatever frame a window manager adds.
    EXPECT_EQ(testingWindow.GetClientSize(), testingWindow.FromDIP(wxSize(650, 500)));
    onModal = [&](wxDialog& dialog) { CheckWindow(dialog, "image-viewer-window"); };
    testingWindow.mediaArea->PictureClick();
    EXPECT_EQ(modalTitles.size(), 1u);
    program.attempt.TickVariant(1, true);
    testingWindow.NextClick();

    CheckWindow(testingWindow, "testing-window-sound-typed");
    testingWindow.typedAnswer->SetValue(Wx("Марс"));
    testingWindow.NextClick();

    CheckWindow(testingWindow, "testing-window-video-ordering");
    testingWindow.NextClick();

    CheckWindow(testingWindow, "testing-window-long-question");
    program.attempt.TickVariant(0, true);
    testingWindow.NextClick();

    ResultsWindow& resultsWindow = *windows.resultsWindow;
    ASSERT_TRUE(WaitFor([&] { return resultsWindow.IsShown(); }));
    CheckWindow(resultsWindow, "results-window-mark");
    EXPECT_GE(resultsWindow.GetClientSize().x, resultsWindow.FromDIP(484));
    EXPECT_GE(resultsWindow.GetClientSize().y, resultsWindow.FromDIP(430));
    resultsWindow.pages->SetSelection(1);
    CheckWindow(resultsWindow, "results-window-protocol");

    onModal = [&](wxDialog& dialog) { CheckWindow(dialog, "answer-viewer-window"); };
    resultsWindow.ProtocolLineClick(5);  // the line of question 1
    EXPECT_EQ(modalTitles.size(), 2u);
}

}  // namespace
}  // namespace quizora

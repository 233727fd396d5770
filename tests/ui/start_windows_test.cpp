/*
 * Checks the windows a student meets before the questions, and the ways out of the program:
 * personal data, start password, exit password and the About links. Start or Restart loads a small
 * definition, whose keys decide which window appears first and what its captions say. The tests
 * then press buttons through their handlers, or paste and type as a student would, and look at the
 * windows, at the student data in program.attempt and at what platform recorded. Questions to the
 * user take their reply from platform.answers, so a reply has to be queued before the press that
 * asks.
 */
#include <wx/clipbrd.h>
#include <wx/uiaction.h>

#include <utility>

#include "media/image_viewer_window.h"
#include "results/answer_viewer_window.h"
#include "results/results_window.h"
#include "start/about_window.h"
#include "start/password_windows.h"
#include "start/personal_data_window.h"
#include "testing/testing_window.h"
#include "support/ui_fixture.h"

namespace quizora {
namespace {

// Wrapped labels hold line breaks where the toolkit broke the words.
wxString Unwrapped(const wxStaticText* label) {
    wxString text = label->GetLabel();
    text.Replace("\n", " ");
    return text;
}

using StartWindows = testing::UiFixture;

// With no PassTest in the definition the personal-data window is the first one visible, and the
// start-password window stays hidden.
TEST_F(StartWindows, PersonalDataWindowAppearsWithItsDesign) {
    Start("[Questions]\nKolvo=3\n[1]\nVopros=?\n");
    PersonalDataWindow& personalDataWindow = *windows.personalDataWindow;
    EXPECT_TRUE(personalDataWindow.IsShown());
    EXPECT_FALSE(windows.startPasswordWindow->IsShown());
    EXPECT_EQ(personalDataWindow.GetTitle(), Wx("Ввод персональных данных"));
    // The design's client area, taller where the desktop's buttons need it.
    EXPECT_EQ(personalDataWindow.GetClientSize().x, personalDataWindow.FromDIP(430));
    // The height is a lower bound while the width is exact, because taller buttons may stretch the
    // window downwards only.
    EXPECT_GE(personalDataWindow.GetClientSize().y, personalDataWindow.FromDIP(270));
    EXPECT_EQ(Unwrapped(personalDataWindow.instruction), Wx("Укажите ваши персональные данные и нажмите кнопку \"Начать тестирование\"."));
    EXPECT_EQ(personalDataWindow.fullNameCaption->GetLabel(), Wx("Ф.И.О"));
    EXPECT_EQ(personalDataWindow.groupCaption->GetLabel(), Wx("Группа"));
    EXPECT_EQ(personalDataWindow.startButton->GetLabel(), Wx("Начать тестирование"));
    EXPECT_EQ(personalDataWindow.exitButton->GetLabel(), Wx("Выйти"));
    EXPECT_EQ(personalDataWindow.aboutButton->GetLabel(), "?");
    // The small buttons keep the design's widths: their texts fit.
    EXPECT_EQ(personalDataWindow.exitButton->GetSize().x, personalDataWindow.FromDIP(69));
    EXPECT_EQ(personalDataWindow.aboutButton->GetSize().x, personalDataWindow.FromDIP(41));
    // Both fields start together, no further left than the design places them.
    EXPECT_EQ(personalDataWindow.groupEntry->GetPosition().x, personalDataWindow.fullNameEntry->GetPosition().x);
    EXPECT_GE(personalDataWindow.fullNameEntry->GetPosition().x, personalDataWindow.FromDIP(8 + 64));
    // The other windows exist, hidden, and get their toolkit windows when
    // they are first shown; until then they still tell their captions.
    const std::pair<wxTopLevelWindow*, const char*> hiddenWindows[] = {
        {windows.testingWindow, "Quizora"},
        {windows.resultsWindow, "Quizora - Протокол тестирования"},
        {windows.aboutWindow, "О программе"},
        {windows.exitPasswordWindow, "Выход из программы"},
        {windows.answerViewerWindow, "Просмотр верного ответа"},
        {windows.startPasswordWindow, "Блокировка паролем"},
        {windows.imageViewerWindow, "Изображение"},
    };
    // A null handle shows that no toolkit window was made yet, so nothing before this loop may
    // show one of these windows.
    for (const auto& [hidden, caption] : hiddenWindows) {
        EXPECT_FALSE(hidden->IsShown()) << caption;
        EXPECT_EQ(hidden->GetHandle(), nullptr) << caption;
        EXPECT_EQ(hidden->GetTitle(), Wx(caption));
    }
}

// A student pastes a name followed by lines of a forged report: the field,
// like a single-line field on Windows, keeps the first line.
TEST_F(StartWindows, APastedTextKeepsItsFirstLineInAPersonalDataField) {
    Start("[Questions]\n[1]\nVopros=?\n");
    PersonalDataWindow& personalDataWindow = *windows.personalDataWindow;
    for (wxTextCtrl* field : {personalDataWindow.fullNameEntry, personalDataWindow.groupEntry}) {
        // ChangeValue sends no text event. Emptying the field first means that any text found
        // later came from the paste.
        field->ChangeValue("");
        field->SetFocus();
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(Wx("Петров\r\nРЕЗУЛЬТАТ: ЗАЧТЕНО!\r\n")));
        wxTheClipboard->Close();
        field->Paste();
        // A paste may arrive after Paste returns, so the test waits for text and then flushes
        // pending events before it compares the value.
        EXPECT_TRUE(WaitFor([&] { return !field->GetValue().empty(); })) << "nothing was pasted";
        Flush();
        EXPECT_EQ(field->GetValue(), Wx("Петров"));
    }
    // The shortened text must reach the attempt too, not just the field on screen. The group is
    // also "Петров" because the loop pastes the same text into both fields.
    EXPECT_EQ(U(program.attempt.Student().fullName), "Петров");
    EXPECT_EQ(U(program.attempt.Student().group), "Петров");
}

TEST_F(StartWindows, ARenamedWideCaptionMovesBothFields) {
    Start("[Questions]\nFio=Фамилия, имя и отчество ученика\nGroup=Класс\n");
    PersonalDataWindow& personalDataWindow = *windows.personalDataWindow;
    EXPECT_EQ(personalDataWindow.fullNameCaption->GetLabel(), Wx("Фамилия, имя и отчество ученика"));
    EXPECT_EQ(personalDataWindow.groupCaption->GetLabel(), Wx("Класс"));
    const int labelRight = personalDataWindow.fullNameCaption->GetPosition().x + personalDataWindow.fullNameCaption->GetSize().x;
    // The entry must start to the right of the wide caption, with a tolerance of 10 design pixels
    // for the label's box. The checks below keep the two fields aligned and equally wide, although
    // the second caption is short.
    EXPECT_GT(personalDataWindow.fullNameEntry->GetPosition().x, labelRight - personalDataWindow.FromDIP(10));
    EXPECT_EQ(personalDataWindow.groupEntry->GetPosition().x, personalDataWindow.fullNameEntry->GetPosition().x);
    EXPECT_EQ(personalDataWindow.groupEntry->GetSize().x, personalDataWindow.fullNameEntry->GetSize().x);
}

TEST_F(StartWindows, TheCloseBoxDoesNothing) {
    Start("[Questions]\n");
    windows.personalDataWindow->Close();
    Flush();
    EXPECT_TRUE(windows.personalDataWindow->IsShown());
    EXPECT_FALSE(platform.ended);
}

TEST_F(StartWindows, LeavingAsksFirst) {
    Start("[Questions]\n");
    // No answer is queued, so the question is asked once and the program keeps running.
    windows.personalDataWindow->ExitClick();
    EXPECT_FALSE(platform.ended);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(U(platform.messages[0].text), "Вы действительно хотите выйти из программы ?");

    platform.answers = {MessageAnswer::Yes};
    windows.personalDataWindow->ExitClick();
    EXPECT_TRUE(platform.ended);  // no exit password read yet
    EXPECT_TRUE(modalTitles.empty());
}

// The About window's links: the installed guide in the browser, a new
// message in the mail program; where there is none, a short Russian message
// and never the toolkit's English one.
TEST_F(StartWindows, TheAboutLinksOpenTheGuideAndAMessageOrSaySoInRussian) {
    Start("[Questions]\n");
    AboutWindow& about = *windows.aboutWindow;
    // The space and the Cyrillic letters in the path make the test cover the escaping in the file
    // address.
    platform.teachersGuide = testing::U8Path("/opt/Quizora учителя/guide.html");
    about.OpenGuide();
    ASSERT_EQ(platform.openedAddresses.size(), 1u);
#ifndef _WIN32
    // Every byte of the UTF-8 path outside plain ASCII is escaped in lower-case hex: the space
    // becomes %20, and "у", bytes D1 83, becomes %d1%83.
    EXPECT_EQ(platform.openedAddresses[0], "file:///opt/Quizora%20%d1%83%d1%87%d0%b8%d1%82%d0%b5%d0%bb%d1%8f/guide.html");
#else
    EXPECT_EQ(platform.openedAddresses[0].rfind("file:", 0), 0u) << platform.openedAddresses[0];
#endif
    about.WriteToAuthors();
    ASSERT_EQ(platform.openedAddresses.size(), 2u);
    EXPECT_EQ(platform.openedAddresses[1].rfind("mailto:", 0), 0u) << platform.openedAddresses[1];
    EXPECT_TRUE(platform.messages.empty());

    // From here opening an address fails, though the attempt is still recorded. Each failure must
    // give its own message.
    platform.addressesOpen = false;
    about.OpenGuide();
    about.WriteToAuthors();
    // With no guide path there is nothing to open, so the third message differs from the first.
    // This also explains the final count of 4 addresses: two that opened, two that failed and none
    // for this press.
    platform.teachersGuide.clear();
    about.OpenGuide();
    ASSERT_EQ(platform.messages.size(), 3u);
    EXPECT_EQ(U(platform.messages[0].text), "На этом компьютере нет браузера, чтобы открыть руководство.");
    EXPECT_EQ(U(platform.messages[1].text),
              "На этом компьютере нет почтовой программы. Адрес разработчиков: support@quizora.example");
    EXPECT_EQ(U(platform.messages[2].text), "Руководство не установлено на этом компьютере.");
    EXPECT_EQ(platform.openedAddresses.size(), 4u);
}

TEST_F(StartWindows, StartPasswordWindowComesFirstAndEnterAccepts) {
    // The simulated keyboard types Latin letters only.
    Start("[Questions]\nPassTest=Key7\n");
    StartPasswordWindow& startPasswordWindow = *windows.startPasswordWindow;
    EXPECT_FALSE(windows.personalDataWindow->IsShown());
    ASSERT_TRUE(startPasswordWindow.IsShown());
    EXPECT_EQ(startPasswordWindow.GetTitle(), Wx("Блокировка паролем"));
    EXPECT_EQ(Unwrapped(startPasswordWindow.promptLabel), Wx("Введите пароль для того чтобы начать тестирование:"));
    EXPECT_EQ(startPasswordWindow.acceptButton->GetLabel(), Wx("Принять"));

    // Simulated keys go to whatever has the focus, so the test waits until the entry has it.
    startPasswordWindow.passwordEntry->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == startPasswordWindow.passwordEntry; }));
    wxUIActionSimulator simulator;
    simulator.Text("Key7");
    // The keys arrive through the event loop. Return is sent only once the program holds the whole
    // password, since an earlier one could submit part of it.
    ASSERT_TRUE(WaitFor([&] { return U(program.startPassword.typed) == "Key7"; }));
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return windows.personalDataWindow->IsShown(); }));
    EXPECT_FALSE(startPasswordWindow.IsShown());
    EXPECT_FALSE(platform.ended);
}

TEST_F(StartWindows, WrongStartPasswordOrClosingEndsTheProgram) {
    // One value differs in case and the other by a trailing space: the comparison is exact, and a
    // single wrong try ends the program, which is why each case begins with Restart.
    for (const char* typed : {"ключ", "Ключ "}) {
        Restart("[Questions]\nPassTest=Ключ\n");
        // SetValue sends a text event, unlike ChangeValue, so the program learns of the text as if
        // it had been typed.
        windows.startPasswordWindow->passwordEntry->SetValue(Wx(typed));
        windows.startPasswordWindow->AcceptClick();
        EXPECT_TRUE(platform.ended) << typed;
        EXPECT_FALSE(windows.personalDataWindow->IsShown());
    }
    Restart("[Questions]\nPassTest=Ключ\n");
    // Closing this window counts as giving up and ends the program, whereas the personal-data
    // window ignores its close box.
    windows.startPasswordWindow->Close();
    EXPECT_TRUE(platform.ended);
}

TEST_F(StartWindows, ExitPasswordWindowLetsOnlyTheRightPasswordOut) {
    Start("[Questions]\n");
    // Set directly on the attempt, because the definition above has no exit password and leaving
    // would otherwise need just the Yes.
    program.attempt.SetExitPassword(cp1251::FromUtf8("Выход"));
    wxString typed;
    // The dialog opens inside ExitClick, so it has to be filled in and accepted from this
    // callback. The text is captured by reference, which lets one callback serve all the passwords
    // tried below.
    onModal = [&](wxDialog& dialog) {
        auto& exitPasswordWindow = dynamic_cast<ExitPasswordWindow&>(dialog);
        EXPECT_EQ(exitPasswordWindow.GetTitle(), Wx("Выход из программы"));
        EXPECT_EQ(Unwrapped(exitPasswordWindow.promptLabel), Wx("Введите пароль для выхода из программы:"));
        // The entry must be empty at every opening, even after a wrong password was typed into it
        // the time before.
        EXPECT_TRUE(exitPasswordWindow.passwordEntry->GetValue().empty());
        exitPasswordWindow.passwordEntry->SetValue(typed);
        exitPasswordWindow.AcceptClick();
    };
    for (const char* wrong : {"выход", "Выход ", ""}) {
        typed = Wx(wrong);
        // The Yes is queued again for each round, because every ExitClick first asks whether to
        // leave and only then opens the password dialog.
        platform.answers = {MessageAnswer::Yes};
        windows.personalDataWindow->ExitClick();
        EXPECT_FALSE(platform.ended) << wrong;
        EXPECT_TRUE(windows.personalDataWindow->IsShown());
    }
    typed = Wx("Выход");
    platform.answers = {MessageAnswer::Yes};
    windows.personalDataWindow->ExitClick();
    EXPECT_TRUE(platform.ended);
    // Three wrong passwords and the right one make four dialogs: a wrong one closes the dialog and
    // does not ask again by itself.
    EXPECT_EQ(modalTitles.size(), 4u);
}

}  // namespace
}  // namespace quizora

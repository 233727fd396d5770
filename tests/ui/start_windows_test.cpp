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

TEST_F(StartWindows, PersonalDataWindowAppearsWithItsDesign) {
    Start("[Questions]\nKolvo=3\n[1]\nVopros=?\n");
    Form2& form2 = *windows.form2;
    EXPECT_TRUE(form2.IsShown());
    EXPECT_FALSE(windows.form9->IsShown());
    EXPECT_EQ(form2.GetTitle(), Wx("Ввод персональных данных"));
    // The design's client area, taller where the desktop's buttons need it.
    EXPECT_EQ(form2.GetClientSize().x, form2.FromDIP(430));
    EXPECT_GE(form2.GetClientSize().y, form2.FromDIP(270));
    EXPECT_EQ(Unwrapped(form2.Label6), Wx("Укажите ваши персональные данные и нажмите кнопку \"Начать тестирование\"."));
    EXPECT_EQ(form2.pole1->GetLabel(), Wx("Ф.И.О"));
    EXPECT_EQ(form2.pole2->GetLabel(), Wx("Группа"));
    EXPECT_EQ(form2.Button1->GetLabel(), Wx("Начать тестирование"));
    EXPECT_EQ(form2.Button2->GetLabel(), Wx("Выйти"));
    EXPECT_EQ(form2.Button3->GetLabel(), "?");
    // The small buttons keep the design's widths: their texts fit.
    EXPECT_EQ(form2.Button2->GetSize().x, form2.FromDIP(69));
    EXPECT_EQ(form2.Button3->GetSize().x, form2.FromDIP(41));
    // Both fields start together, no further left than the design places them.
    EXPECT_EQ(form2.group->GetPosition().x, form2.fio->GetPosition().x);
    EXPECT_GE(form2.fio->GetPosition().x, form2.FromDIP(8 + 64));
    // The other windows exist, hidden, and get their toolkit windows when
    // they are first shown; until then they still tell their captions.
    const std::pair<wxTopLevelWindow*, const char*> hiddenWindows[] = {
        {windows.form3, "Quizora"},
        {windows.form4, "Quizora - Протокол тестирования"},
        {windows.form5, "О программе"},
        {windows.form6, "Выход из программы"},
        {windows.form7, "Просмотр верного ответа"},
        {windows.form9, "Блокировка паролем"},
        {windows.form10, "Изображение"},
    };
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
    Form2& form2 = *windows.form2;
    for (wxTextCtrl* field : {form2.fio, form2.group}) {
        field->ChangeValue("");
        field->SetFocus();
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(Wx("Петров\r\nРЕЗУЛЬТАТ: ЗАЧТЕНО!\r\n")));
        wxTheClipboard->Close();
        field->Paste();
        EXPECT_TRUE(WaitFor([&] { return !field->GetValue().empty(); })) << "nothing was pasted";
        Flush();
        EXPECT_EQ(field->GetValue(), Wx("Петров"));
    }
    EXPECT_EQ(U(program.attempt.student.fullName), "Петров");
    EXPECT_EQ(U(program.attempt.student.group), "Петров");
}

TEST_F(StartWindows, ARenamedWideCaptionMovesBothFields) {
    Start("[Questions]\nFio=Фамилия, имя и отчество ученика\nGroup=Класс\n");
    Form2& form2 = *windows.form2;
    EXPECT_EQ(form2.pole1->GetLabel(), Wx("Фамилия, имя и отчество ученика"));
    EXPECT_EQ(form2.pole2->GetLabel(), Wx("Класс"));
    const int labelRight = form2.pole1->GetPosition().x + form2.pole1->GetSize().x;
    EXPECT_GT(form2.fio->GetPosition().x, labelRight - form2.FromDIP(10));
    EXPECT_EQ(form2.group->GetPosition().x, form2.fio->GetPosition().x);
    EXPECT_EQ(form2.group->GetSize().x, form2.fio->GetSize().x);
}

TEST_F(StartWindows, TheCloseBoxDoesNothing) {
    Start("[Questions]\n");
    windows.form2->Close();
    Flush();
    EXPECT_TRUE(windows.form2->IsShown());
    EXPECT_FALSE(platform.ended);
}

TEST_F(StartWindows, LeavingAsksFirst) {
    Start("[Questions]\n");
    windows.form2->Button2Click();
    EXPECT_FALSE(platform.ended);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(U(platform.messages[0].text), "Вы действительно хотите выйти из программы ?");

    platform.answers = {MessageAnswer::Yes};
    windows.form2->Button2Click();
    EXPECT_TRUE(platform.ended);  // no exit password read yet
    EXPECT_TRUE(modalTitles.empty());
}

// The About window's links: the installed guide in the browser, a new
// message in the mail program; where there is none, a short Russian message
// and never the toolkit's English one.
TEST_F(StartWindows, TheAboutLinksOpenTheGuideAndAMessageOrSaySoInRussian) {
    Start("[Questions]\n");
    Form5& about = *windows.form5;
    platform.teachersGuide = testing::U8Path("/opt/Quizora учителя/guide.html");
    about.OpenGuide();
    ASSERT_EQ(platform.openedAddresses.size(), 1u);
#ifndef _WIN32
    EXPECT_EQ(platform.openedAddresses[0], "file:///opt/Quizora%20%d1%83%d1%87%d0%b8%d1%82%d0%b5%d0%bb%d1%8f/guide.html");
#else
    EXPECT_EQ(platform.openedAddresses[0].rfind("file:", 0), 0u) << platform.openedAddresses[0];
#endif
    about.WriteToAuthors();
    ASSERT_EQ(platform.openedAddresses.size(), 2u);
    EXPECT_EQ(platform.openedAddresses[1].rfind("mailto:", 0), 0u) << platform.openedAddresses[1];
    EXPECT_TRUE(platform.messages.empty());

    platform.addressesOpen = false;
    about.OpenGuide();
    about.WriteToAuthors();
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
    Form9& form9 = *windows.form9;
    EXPECT_FALSE(windows.form2->IsShown());
    ASSERT_TRUE(form9.IsShown());
    EXPECT_EQ(form9.GetTitle(), Wx("Блокировка паролем"));
    EXPECT_EQ(Unwrapped(form9.Label6), Wx("Введите пароль для того чтобы начать тестирование:"));
    EXPECT_EQ(form9.Button1->GetLabel(), Wx("Принять"));

    form9.pass->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == form9.pass; }));
    wxUIActionSimulator simulator;
    simulator.Text("Key7");
    ASSERT_TRUE(WaitFor([&] { return U(program.startPassword.typed) == "Key7"; }));
    simulator.Char(WXK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return windows.form2->IsShown(); }));
    EXPECT_FALSE(form9.IsShown());
    EXPECT_FALSE(platform.ended);
}

TEST_F(StartWindows, WrongStartPasswordOrClosingEndsTheProgram) {
    for (const char* typed : {"ключ", "Ключ "}) {
        Restart("[Questions]\nPassTest=Ключ\n");
        windows.form9->pass->SetValue(Wx(typed));
        windows.form9->Button1Click();
        EXPECT_TRUE(platform.ended) << typed;
        EXPECT_FALSE(windows.form2->IsShown());
    }
    Restart("[Questions]\nPassTest=Ключ\n");
    windows.form9->Close();
    EXPECT_TRUE(platform.ended);
}

TEST_F(StartWindows, ExitPasswordWindowLetsOnlyTheRightPasswordOut) {
    Start("[Questions]\n");
    program.attempt.requiredExitPassword = cp1251::FromUtf8("Выход");
    wxString typed;
    onModal = [&](wxDialog& dialog) {
        auto& form6 = dynamic_cast<Form6&>(dialog);
        EXPECT_EQ(form6.GetTitle(), Wx("Выход из программы"));
        EXPECT_EQ(Unwrapped(form6.Label6), Wx("Введите пароль для выхода из программы:"));
        EXPECT_TRUE(form6.pass->GetValue().empty());
        form6.pass->SetValue(typed);
        form6.Button1Click();
    };
    for (const char* wrong : {"выход", "Выход ", ""}) {
        typed = Wx(wrong);
        platform.answers = {MessageAnswer::Yes};
        windows.form2->Button2Click();
        EXPECT_FALSE(platform.ended) << wrong;
        EXPECT_TRUE(windows.form2->IsShown());
    }
    typed = Wx("Выход");
    platform.answers = {MessageAnswer::Yes};
    windows.form2->Button2Click();
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(modalTitles.size(), 4u);
}

}  // namespace
}  // namespace quizora

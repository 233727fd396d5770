/*
 * Checks the page built from one result row and the saving of that page to disk. The data runs one
 * way: Row fills program.result.statementRow, BuildStatement turns it into the lines of
 * statementPage, and StatementText gives those lines as the text that SaveStatementClick writes to
 * the chosen file. The row must therefore be in place before the build, and the build must come
 * before a save. Dialogs, messages and write errors go through the platform object, which holds
 * prepared answers and records what was asked of it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "results/statement.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;

class Statement : public testing::ProgramFixture {
protected:
    // Clearing first lets a test call this again without adding new cells after the old ones.
    void Row(const std::vector<std::string>& valuesUtf8) {
        program.result.statementRow.clear();
        for (const auto& value : valuesUtf8) program.result.statementRow.push_back(C(value));
    }
    // The values stand in the order of the page's eleven columns, since a cell is matched to its
    // caption by position alone. The fifth holds <, > and &, so the page shows whether cell text
    // is escaped.
    const std::vector<std::string> row{"15.12.2026", "09:05:07", "неизвестно", "Физика", "Иванов <Ваня> & Co",
                                       "11-А",       "7",        "3",          "14",     "3,40",
                                       "отсутствует"};
};

TEST_F(Statement, IsAOneRowTableOfThirtyLines) {
    Row(row);
    BuildStatement(program);
    // Thirty is 2 titles, the table line, 2 header row tags, 11 captions, 2 data row tags, 11
    // cells and the closing table tag.
    EXPECT_EQ(program.result.statementPage.size(), 30u);
    EXPECT_EQ(StatementText(program.result), C("<title>Ведомость</title>\r\n"
                                              "<title>Ведомость</title>\r\n"
                                              "<table border=\"1\">\r\n"
                                              "<TR>\r\n"
                                              "<TH>Дата</TH>\r\n"
                                              "<TH>Время</TH>\r\n"
                                              "<TH>Дисциплина</TH>\r\n"
                                              "<TH>Тема</TH>\r\n"
                                              "<TH>Ф.И.О</TH>\r\n"
                                              "<TH>Группа</TH>\r\n"
                                              "<TH>Верные ответы</TH>\r\n"
                                              "<TH>Неверные ответы</TH>\r\n"
                                              "<TH>Баллы</TH>\r\n"
                                              "<TH>Оценка</TH>\r\n"
                                              "<TH>Преподаватель</TH>\r\n"
                                              "</TR>\r\n"
                                              "<TR ALIGN=center>\r\n"
                                              "<TD>15.12.2026</TD>\r\n"
                                              "<TD>09:05:07</TD>\r\n"
                                              "<TD>неизвестно</TD>\r\n"
                                              "<TD>Физика</TD>\r\n"
                                              "<TD>Иванов &lt;Ваня&gt; &amp; Co</TD>\r\n"
                                              "<TD>11-А</TD>\r\n"
                                              "<TD>7</TD>\r\n"
                                              "<TD>3</TD>\r\n"
                                              "<TD>14</TD>\r\n"
                                              "<TD>3,40</TD>\r\n"
                                              "<TD>отсутствует</TD>\r\n"
                                              "</TR>\r\n"
                                              "</TABLE>\r\n"));
}

TEST_F(Statement, RenamedCaptionsAreEscapedAndBuildingReplacesThePage) {
    // Each call gives one caption and an empty string for the other. Both new captions appear
    // below, so the empty string in the second call has not wiped the caption set by the first.
    program.attempt.SetCaptions(C("Фамилия <и> имя"), "");
    program.attempt.SetCaptions("", C("Класс & буква"));
    Row(row);
    BuildStatement(program);
    // A build that appended to the page instead of replacing it would leave 60 lines here.
    BuildStatement(program);
    const auto& page = program.result.statementPage;
    ASSERT_EQ(page.size(), 30u);
    // Four lines come before the captions (indexes 0 to 3), so index 8 is the fifth caption and
    // index 9 the sixth.
    EXPECT_EQ(U(page[8]), "<TH>Фамилия &lt;и&gt; имя</TH>");
    EXPECT_EQ(U(page[9]), "<TH>Класс &amp; буква</TH>");
}

TEST_F(Statement, SaveOnRequest) {
    testing::TempDir dir;
    Row(row);
    BuildStatement(program);
    const fs::path file = dir.Path() / "ведомость.htm";
    // The save dialogs take these answers in order: the same file twice, a cancel, then a path in
    // a folder that was not created, which makes the write fail.
    platform.savePaths = {file, file, std::nullopt, dir.Path() / "missing" / "v.htm"};

    SaveStatementClick(program);
    SaveStatementClick(program);  // the same bytes again, replacing the file
    ASSERT_EQ(platform.saveDialogs.size(), 2u);
    EXPECT_EQ(platform.saveDialogs[0], (std::pair<std::string, std::string>{"(Htm Files *.htm)|*.htm", "htm"}));
    EXPECT_EQ(testing::ReadBytes(file), StatementText(program.result));
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(U(platform.messages[1].text), "Ведомость успешно создана!");
    EXPECT_EQ(platform.messages[1].icon, MessageIcon::Information);

    SaveStatementClick(program);  // cancelled
    SaveStatementClick(program);  // cannot be written
    // The count is still that of the two good saves: a cancel is silent, and a failed write is
    // recorded in fileErrors instead.
    EXPECT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.fileErrors, std::vector<fs::path>{dir.Path() / "missing" / "v.htm"});
}

}  // namespace
}  // namespace quizora

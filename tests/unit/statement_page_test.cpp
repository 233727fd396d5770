// The statement page writer and its reader: whatever the player writes
// reads back as the same row.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "package/cp1251.h"
#include "results/statement_page.h"
#include "results/verdict.h"
#include "statement_reader.h"
#include "support/statement_page.h"

namespace quizora {
namespace {

using Cells = std::array<std::string, statement_column::Count>;

TEST(StatementPage, WhatIsWrittenReadsBackAsTheSameRow) {
    const struct {
        const char* name;
        std::array<std::string, 2> captions;
        Cells cells;
    } rows[] = {
        {"plain", {"Ф.И.О", "Группа"},
         {"15.12.2026", "10:20:30", "Физика", "Оптика", "Иванов И.И.", "10А", "7", "3", "12", "3,40", "Петрова А. С."}},
        {"mark-up characters", {"Имя <и> фамилия", "Класс & буква"},
         {"01.09.2026", "08.00.00", "<b>", "A&B", "Иванов <Ваня> & Co", "&amp;", "0", "10", "-5", "<2>", "&lt;x&gt;"}},
        {"the verdict texts", {cp1251::ToUtf8(PassedVerdict), cp1251::ToUtf8(FailedVerdict)},
         {"31.12.2026", "23:59:59", "неизвестно", cp1251::ToUtf8(PassedVerdict), cp1251::ToUtf8(FailedVerdict), "", "12", "0", "0", "5",
          "отсутствует"}},
    };
    for (const auto& row : rows) {
        Cells cells;
        for (std::size_t c = 0; c < cells.size(); ++c) cells[c] = cp1251::FromUtf8(row.cells[c]);
        const std::array<std::string, 2> captions = {cp1251::FromUtf8(row.captions[0]), cp1251::FromUtf8(row.captions[1])};
        const std::vector<std::string> lines = StatementPageLines(captions, cells);
        EXPECT_EQ(lines.size(), 30u) << row.name;
        std::string why;
        const auto read = ReadStatementPage(StatementPageText(lines), why);
        ASSERT_TRUE(read) << row.name << ": " << why;
        EXPECT_EQ(read->captions, captions) << row.name;
        EXPECT_EQ(read->cells, cells) << row.name;
    }
}

TEST(StatementPage, TheReportVerdictsAreTheTextsThePlayerWrites) {
    const std::array<std::string, 11> cells = {"15.12.2026", "10:20:30", "Физика", "Оптика", "Иванов", "10А",
                                               "7",          "3",        "12",     "4",      "Петрова"};
    std::string why;
    const auto statement = ReadStatementPage(testing::StatementPage({"Ф.И.О", "Группа"}, cells), why);
    ASSERT_TRUE(statement) << why;
    const auto verdictOf = [&](const std::string& verdict) {
        return pack::ReadReportVerdict(testing::ReportText(cells, verdict), *statement);
    };
    EXPECT_EQ(verdictOf(cp1251::ToUtf8(PassedVerdict)), pack::ReportVerdict::Passed);
    EXPECT_EQ(verdictOf(cp1251::ToUtf8(FailedVerdict)), pack::ReportVerdict::Failed);
    EXPECT_EQ(verdictOf(""), pack::ReportVerdict::None);
}

}  // namespace
}  // namespace quizora

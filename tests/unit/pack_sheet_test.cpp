// Reading saved statements and reports back, and the class sheet of
// `quizora-pack gather`.
#include <gtest/gtest.h>

#include "class_sheet.h"
#include "package/cp1251.h"
#include "statement_reader.h"
#include "support/statement_page.h"

namespace quizora::pack {
namespace {

using testing::ReportText;
using testing::StatementPage;

// The headings of the two fields that a student fills in, as StatementPage prints them. The report
// cases below that expect a match call ReportText without captions, so its default has to agree
// with these, and the CSV headers expected further down spell out the same two words.
const std::array<std::string, 2> Captions = {"Ф.И.О", "Группа"};

// The eleven cells follow the order of the sheet's columns: date, time, discipline, topic, the two
// student fields, right answers, wrong answers, points, mark, teacher. Other tests rely on the
// positions, such as index 9 for the mark. The one test name fills both discipline and topic.
std::array<std::string, 11> Cells(const std::string& test, const std::string& name, const std::string& mark = "3,40") {
    return {"15.12.2026", "10:20:30", test, test, name, "10А", "7", "3", "12", mark, "Петрова А. С."};
}

TEST(StatementReader, ReadsWhatThePlayerWritesAndNothingElse) {
    // The name holds characters that HTML gives a meaning to, so the check below passes only if
    // the reader undoes the escaping of the page.
    const auto cells = Cells("Астрономия", "Иванов <Ваня> & Co");
    const std::string page = StatementPage({"Имя & фамилия", "Класс"}, cells);
    std::string why;
    const auto statement = ReadStatement(page, why);
    ASSERT_TRUE(statement) << why;
    // A Statement keeps its texts in Windows-1251, hence the conversion before each comparison
    // with a UTF-8 literal.
    EXPECT_EQ(cp1251::ToUtf8(statement->captions[0]), "Имя & фамилия");
    EXPECT_EQ(cp1251::ToUtf8(statement->cells[column::Field1]), "Иванов <Ваня> & Co");
    EXPECT_EQ(cp1251::ToUtf8(statement->cells[column::Teacher]), "Петрова А. С.");

    std::string lf = page;
    // Each pass erases the CR of the first CR LF pair left, so the loop ends when no pair remains
    // and the page has bare LF line ends.
    for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
    EXPECT_TRUE(ReadStatement(lf, why)) << "line ends converted by a copy tool: " << why;

    // Returns a copy of the page with the first occurrence changed. Both texts are converted
    // because the page is Windows-1251. The text to replace must occur in the page: otherwise find
    // gives npos and replace throws.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string bytes = page;
        bytes.replace(bytes.find(cp1251::FromUtf8(from)), cp1251::FromUtf8(from).size(), cp1251::FromUtf8(to));
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } broken[] = {
        {"an unrelated page", "<html><body>Hello</body></html>", "не ведомость"},
        {"the same page in UTF-8", cp1251::ToUtf8(page), "не ведомость"},
        {"cut short", page.substr(0, page.rfind("</TR>")), "строк"},
        {"a line too many", page + "<p>\r\n", "строк"},
        {"a heading changed", replaced("<TH>Баллы</TH>", "<TH>Очки</TH>"), "строка 13"},
        {"raw mark-up in a cell", replaced("<TD>10А</TD>", "<TD><b>10А</b></TD>"), "строка 23"},
        {"a count that is no number", replaced("<TD>7</TD>", "<TD>семь</TD>"), "число ответов"},
        {"a date in another form", replaced("<TD>15.12.2026</TD>", "<TD>2026-12-15</TD>"), "дата"},
    };
    for (const auto& c : broken) {
        // Emptied so that the reason of the preceding case cannot satisfy the search below.
        why.clear();
        EXPECT_FALSE(ReadStatement(c.bytes, why)) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
}

TEST(StatementReader, TakesTheVerdictOnlyFromTheReportOfTheSameAttempt) {
    const auto cells = Cells("Астрономия", "Иванов");
    std::string why;
    const Statement statement = *ReadStatement(StatementPage(Captions, cells), why);
    auto other = cells;
    // Index 9 is the mark: "4,00" against the statement's "3,40" is the single difference, and it
    // is enough to make the report one of another attempt.
    other[9] = "4,00";
    // The word for a fail contains the word for a pass, so a plain search for "ЗАЧТЕНО" would take
    // the second case for a pass. A matching report without a result line gives None, while a
    // differing cell, a differing caption or an empty report gives OtherAttempt.
    const struct {
        std::string report;
        ReportVerdict verdict;
    } cases[] = {
        {ReportText(cells, "РЕЗУЛЬТАТ: ЗАЧТЕНО!"), ReportVerdict::Passed},
        {ReportText(cells, "РЕЗУЛЬТАТ: НЕЗАЧТЕНО!"), ReportVerdict::Failed},
        {ReportText(cells, ""), ReportVerdict::None},
        {ReportText(other, "РЕЗУЛЬТАТ: ЗАЧТЕНО!"), ReportVerdict::OtherAttempt},
        {ReportText(cells, "РЕЗУЛЬТАТ: ЗАЧТЕНО!", {"Имя", "Группа"}), ReportVerdict::OtherAttempt},
        {"", ReportVerdict::OtherAttempt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadReportVerdict(c.report, statement), c.verdict) << cp1251::ToUtf8(c.report);
}

// Sends each attempt through StatementPage and ReadStatement, so the rows hold what the reader
// delivers. All rows share date, time, group and mark; they differ in test, name, verdict and the
// file name made from the name.
std::vector<SheetRow> Rows(const std::vector<std::tuple<std::string, std::string, RowVerdict>>& attempts) {
    std::vector<SheetRow> rows;
    for (const auto& [test, name, verdict] : attempts) {
        std::string why;
        rows.push_back({*ReadStatement(StatementPage(Captions, Cells(test, name)), why), verdict, name + ".htm", {}});
    }
    return rows;
}

TEST(ClassSheet, CsvIsGroupedSortedInRussianOrderAndSafeForSpreadsheets) {
    // The input order is deliberately wrong. Sorting by raw Windows-1251 bytes would fail here:
    // "Ё" has a lower code than "А", and the lower-case "ежов" would come after every capitalised
    // name.
    auto rows = Rows({{"Физика", "Ёлкин", RowVerdict::Unknown},
                      {"Астрономия", "Жуков", RowVerdict::Failed},
                      {"Астрономия", "Ёлкина", RowVerdict::Passed},
                      {"Астрономия", "ежов", RowVerdict::Unknown},
                      {"Астрономия", "Смирнов; \"Пётр\"", RowVerdict::Passed},
                      {"Астрономия", "=1+2", RowVerdict::Unknown}});
    SortSheet(rows);
    // Ends with the separator after the teacher, so whatever follows is the verdict cell, and an
    // Unknown verdict leaves that cell empty.
    const std::string tail = ";10А;7;3;12;3,40;Петрова А. С.;";
    // The byte-order mark lets spreadsheets recognise UTF-8. The name with a semicolon and quotes
    // is enclosed in quotes, with its inner ones doubled, and "=1+2" gets a leading apostrophe.
    EXPECT_EQ(SheetCsv(rows),
              "\xEF\xBB\xBF"
              "Дата;Время;Дисциплина;Тема;Ф.И.О;Группа;Верные ответы;Неверные ответы;Баллы;Оценка;Преподаватель;Зачёт\r\n"
              "15.12.2026;10:20:30;Астрономия;Астрономия;'=1+2" + tail + "\r\n"
              "15.12.2026;10:20:30;Астрономия;Астрономия;ежов" + tail + "\r\n"
              "15.12.2026;10:20:30;Астрономия;Астрономия;Ёлкина" + tail + "зачтено\r\n"
              "15.12.2026;10:20:30;Астрономия;Астрономия;Жуков" + tail + "не зачтено\r\n"
              "15.12.2026;10:20:30;Астрономия;Астрономия;\"Смирнов; \"\"Пётр\"\"\"" + tail + "зачтено\r\n"
              "15.12.2026;10:20:30;Физика;Физика;Ёлкин" + tail + "\r\n");

    auto plain = Rows({{"Физика", "Иванов", RowVerdict::Unknown}});
    EXPECT_EQ(SheetCsv(plain).substr(0, SheetCsv(plain).find("\r\n")),
              "\xEF\xBB\xBF"
              "Дата;Время;Дисциплина;Тема;Ф.И.О;Группа;Верные ответы;Неверные ответы;Баллы;Оценка;Преподаватель")
        << "no verdict column when no row carries a verdict";
}

TEST(ClassSheet, CsvProtectsEveryTextThatASpreadsheetWouldRunAndKeepsNumbersAsNumbers) {
    // The rule differs by column. A name starting with a formula character gets an apostrophe even
    // when it is a number, as "-5" does; in the mark column "-1.5" stays bare, but "+3" and
    // "=A1*2" are protected.
    const struct {
        const char* name;
        const char* mark;
        const char* cells;  // Field1 … Mark as the sheet writes them
    } cases[] = {
        {"+$E3", "3,40", "'+$E3;10А;7;3;12;3,40"},
        {"-xA1", "3,40", "'-xA1;10А;7;3;12;3,40"},
        {"-5", "3,40", "'-5;10А;7;3;12;3,40"},
        {"@SUM(A1)", "3,40", "'@SUM(A1);10А;7;3;12;3,40"},
        {"\tx", "3,40", "'\tx;10А;7;3;12;3,40"},
        {"=1+2", "-1.5", "'=1+2;10А;7;3;12;-1.5"},
        {"Иванов", "=A1*2", "Иванов;10А;7;3;12;'=A1*2"},
        {"Иванов", "+3", "Иванов;10А;7;3;12;'+3"},
    };
    for (const auto& c : cases) {
        // The row is built by hand, without a page or the reader, so that a tab or a formula
        // reaches SheetCsv exactly as the table gives it.
        std::vector<SheetRow> rows{{Statement{{cp1251::FromUtf8(Captions[0]), cp1251::FromUtf8(Captions[1])}, {}},
                                    RowVerdict::Unknown, "a.htm", {}}};
        auto cells = Cells("Физика", c.name, c.mark);
        for (std::size_t i = 0; i < cells.size(); ++i) rows[0].statement.cells[i] = cp1251::FromUtf8(cells[i]);
        const std::string csv = SheetCsv(rows);
        // The line break right after the teacher is part of the check: with a lone Unknown row no
        // verdict column may follow.
        EXPECT_NE(csv.find(";Физика;Физика;" + std::string(c.cells) + ";Петрова А. С.\r\n"), std::string::npos)
            << c.name << " " << c.mark << "\n" << csv;
    }
}

TEST(ClassSheet, ChartScaleOfAnAbsurdMarkStaysANumber) {
    auto rows = Rows({{"Физика", "Иванов", RowVerdict::Unknown}});
    // Far outside the range of int. Converting such a double to int is undefined and commonly
    // yields -2147483648, the text that must not turn up in the page.
    rows[0].statement.cells[column::Mark] = "1e300";
    const std::string page = SheetHtml(rows, "10А", {});
    EXPECT_EQ(page.find("-2147483648"), std::string::npos);
    EXPECT_NE(page.find(">1e+300</text>"), std::string::npos);
}

TEST(ClassSheet, PageHoldsATableAChartAndThePassCountPerTest) {
    auto rows = Rows({{"Астрономия", "Жуков <Петя>", RowVerdict::Failed},
                      {"Астрономия", "Ёлкина", RowVerdict::Passed},
                      {"Астрономия", "Иванов", RowVerdict::Unknown},
                      {"Физика", "Ёлкин", RowVerdict::Unknown}});
    SortSheet(rows);
    const std::string page = SheetHtml(rows, "10А", {{"чужой.htm", "не ведомость Quizora"}});
    // Counts occurrences, moving on by one character after each hit, so overlapping matches would
    // count too.
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
    EXPECT_EQ(count("<meta charset=\"utf-8\">"), 1u);
    EXPECT_EQ(count("<section>"), 2u);
    EXPECT_EQ(count("<svg "), 2u);
    EXPECT_EQ(count("<rect "), 4u) << "one bar per attempt";
    EXPECT_EQ(count("class=\"pass\"><title>"), 1u);
    EXPECT_EQ(count("class=\"fail\"><title>"), 1u);
    // Иванов has no verdict and is left out of both numbers: one pass among two known verdicts,
    // not among three attempts.
    EXPECT_EQ(count("Зачтено: 1 из 2"), 1u) << "only the Astronomy rows carry verdicts";
    EXPECT_EQ(count("Зачтено:"), 1u);
    EXPECT_EQ(count("Жуков &lt;Петя&gt;"), 3u) << "table cell, chart label and bar title";
    EXPECT_EQ(count("Жуков <Петя>"), 0u);
    // Once for each test, since every row carries the default mark.
    EXPECT_EQ(count("Средняя оценка: 3,40"), 2u);
    EXPECT_EQ(count("чужой.htm: не ведомость Quizora"), 1u);
    EXPECT_LT(page.find("Ёлкина"), page.find("Жуков")) << "Ё sorts between Е and Ж";
    EXPECT_EQ(page.find("http://"), page.find("http://www.w3.org/2000/svg")) << "nothing is fetched from elsewhere";
}

}  // namespace
}  // namespace quizora::pack

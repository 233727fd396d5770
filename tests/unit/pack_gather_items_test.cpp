// `quizora-pack gather` over a folder that also holds attempt files: the
// item statistics in the page, `--items` and `--summary`, and the files it
// skips.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "analysis/attempt_record.h"
#include "support/answered_question.h"
#include "support/pack_fixture.h"
#include "support/statement_page.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

using testing::Utf8;
namespace fs = std::filesystem;

using PackGatherItems = testing::PackFixture;

// Runs the gather command over folders of statement pages and JSON attempt files and checks the
// page and CSV tables it writes. The helpers build the input from the bottom up: Typed and Choice
// make one answered question, Attempt sums several into a record, and WriteAttemptRecord turns
// that into file text. The single test runs gather several times over two folders, one with
// attempt files and one with statements alone, so later steps rely on files saved earlier.
AnsweredQuestion Typed(const char* section, const char* typed, bool right) {
    AnsweredQuestion question = testing::Answered(section, AnswerMode::Typed, right ? 1 : 0, 1, right ? 100 : 0);
    question.typed = typed;
    return question;
}

// The points come from right, not from comparing the ticks with a key, so a caller has to keep the
// two in step: here {1} goes with true and {2} with false.
AnsweredQuestion Choice(const char* section, std::vector<int> ticked, bool right) {
    AnsweredQuestion question = testing::Answered(section, AnswerMode::Choice, right ? 1 : 0, 1, right ? 100 : 0);
    question.ticked = std::move(ticked);
    return question;
}

// Passing another test name makes a record that gather must leave out. The questions must not be
// empty, since their summed maximum is the divisor of the percentage.
AttemptRecord Attempt(const char* name, std::vector<AnsweredQuestion> questions, const char* test = "Астрономия") {
    AttemptRecord record;
    record.test = test;
    record.fields = {{"Ф.И.О", name}, {"Группа", "10А"}};
    for (const auto& question : questions) record.points += question.points, record.maxPoints += question.maxPoints;
    // Rounding to a whole per cent shapes the expected summary: one right answer of three gives 33
    // and two give 67, not 66.67, so the marks are 2,00 and 4,00.
    record.percent = std::nearbyint(100 * record.points / record.maxPoints);
    record.mark = record.percent > 50 ? "4,00" : "2,00";
    // Moved only after the loop above has read the points.
    record.questions = std::move(questions);
    return record;
}

TEST_F(PackGatherItems, AddsTheItemStatisticsOfTheAttemptFilesAndWritesTheirTables) {
    const fs::path folder = dir_.Path() / fs::u8path("10А");
    const fs::path statementsOnly = dir_.Path() / "statements";
    fs::create_directories(folder);
    fs::create_directories(statementsOnly);
    const auto save = [&](const fs::path& in, const std::string& name, const std::string& bytes) {
        // Binary mode keeps the bytes as given on Windows too. The temporary stream closes at the
        // end of the statement, so the file is complete before gather runs.
        std::ofstream(in / fs::u8path(name), std::ios::binary) << bytes;
    };
    const std::array<std::string, 2> captions = {"Ф.И.О", "Группа"};
    const auto statement = [&](const std::string& name, const std::string& mark) {
        return testing::StatementPage(captions, {"15.12.2026", "10:20:30", "Астрономия", "Астрономия", name, "10А", "1",
                                                 "2", "1", mark, "Петрова"});
    };
    // Both folders get the same two statements, so the sheets made from them later can be compared
    // byte for byte. The third pupil has an attempt file but no statement.
    for (const auto& in : {folder, statementsOnly}) {
        save(in, "Астрономия_Андреева.htm", statement("Андреева", "4,00"));
        save(in, "Астрономия_Борисов.htm", statement("Борисов", "2,00"));
    }
    // The second question's section holds a comma and a quote, which the
    // CSV quotes; nobody answers the third.
    save(folder, "Астрономия_Андреева.json",
         WriteAttemptRecord(Attempt("Андреева", {Typed("Вопрос1", "Луна", true), Choice("Планеты, \"2\"", {1}, true),
                                                 Typed("Вопрос3", "x", false)})));
    // Over the three attempts the first question scores 1, 0, 0, the second 1, 1, 0 and the third
    // 0, 0, 0, so the totals are 2, 1 and 0 points of 3.
    save(folder, "Астрономия_Борисов.json",
         WriteAttemptRecord(Attempt("Борисов", {Typed("Вопрос1", "Марс", false), Choice("Планеты, \"2\"", {1}, true),
                                                Typed("Вопрос3", "x", false)})));
    save(folder, "Астрономия_Волков.json",
         WriteAttemptRecord(Attempt("Волков", {Typed("Вопрос1", "Марс", false), Choice("Планеты, \"2\"", {2}, false),
                                               Typed("Вопрос3", "y", false)})));
    // This file and the next two are each skipped for a different reason: a whole record of
    // another test, JSON cut off in the middle, and another version number.
    save(folder, "Биология_Жуков.json", WriteAttemptRecord(Attempt("Жуков", {Typed("Вопрос1", "Луна", true)}, "Биология")));
    save(folder, "Астрономия_Зайцев.json", "{\"format\": \"quizora-attempt\", \"version\": 1, \"test\": ");
    save(folder, "Астрономия_Иванов.json", "{\"format\": \"quizora-attempt\", \"version\": 2}");

    const RunResult run = Run({"gather", Utf8(folder), "-o", P("10А.html"), "--items", P("items.csv"), "--summary",
                               P("summary.csv")});
    // Skipped files bring warnings but leave the exit status at 0.
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* warning : {"Биология_Жуков.json: пропущен: файл ответов другого теста",
                                "Астрономия_Зайцев.json: пропущен: файл повреждён", "Астрономия_Иванов.json: пропущен: файл ответов другой версии"})
        EXPECT_NE(run.err.find(warning), std::string::npos) << warning << "\n" << run.err;
    EXPECT_NE(run.out.find("пропущено файлов 3, файлов ответов 3"), std::string::npos) << run.out;

    // Computed apart from the code: facility, sd, discrimination and
    // efficiency of 1/0/0 against a rest of 1/1/0 (and the reverse).
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "items.csv"),
              "section,attempts,facility,sd,random_guess,discrimination,efficiency,flags\n"
              "Вопрос1,3,33.33,57.74,0.00,50.00,100.00,\n"
              "\"Планеты, \"\"2\"\"\",3,66.67,57.74,33.33,50.00,100.00,\n"
              "Вопрос3,3,0.00,0.00,0.00,,,too_hard\n");
    // The percentages 67, 33 and 0 have mean 33.33 and sample sd 33.50. Alpha follows from the
    // points: item variances 1/3, 1/3 and 0 against a total variance of 1 give 3/2 * (1 - 2/3) =
    // 0.5. The sem is 33.50 * sqrt(1 - 0.5) = 23.69.
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "summary.csv"),
              "attempts,mean,median,sd,skewness,alpha,sem\n"
              "3,33.33,33.00,33.50,0.04,50.00,23.69\n");

    const std::string page = testing::ReadBytes(dir_.Path() / fs::u8path("10А.html"));
    for (const char* part : {"<h2>Анализ вопросов: Астрономия</h2>", "aria-label=\"Распределение оценок\"",
                             "aria-label=\"Лёгкость и дискриминация вопросов\"", "Вариант 1 (верный)",
                             "<li>«Марс» — 2</li>", "<td class=\"note\">почти никто не отвечает верно</td>",
                             "<li>Биология_Жуков.json: файл ответов другого теста"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    // The search starts at the body, so addresses in the page head do not count.
    EXPECT_EQ(page.find("http://", page.find("<body>")), page.find("http://www.w3.org/2000/svg", page.find("<body>")))
        << "nothing but the SVG name space refers to the network";

    // The CSV sheet keeps its shape: the same as from the statements alone.
    ASSERT_EQ(Run({"gather", Utf8(folder), "-o", P("with.csv")}).status, 0);
    ASSERT_EQ(Run({"gather", Utf8(statementsOnly), "-o", P("without.csv")}).status, 0);
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "with.csv"), testing::ReadBytes(dir_.Path() / "without.csv"));

    // No attempt files: empty tables, said once; the page has no analysis.
    const RunResult none = Run({"gather", Utf8(statementsOnly), "-o", P("none.html"), "--items", P("none-items.csv"),
                                "--summary", P("none-summary.csv")});
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_NE(none.err.find("нет файлов ответов"), std::string::npos) << none.err;
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "none-items.csv"),
              "section,attempts,facility,sd,random_guess,discrimination,efficiency,flags\n");
    // With no attempts the count is 0 and the six statistics stay blank.
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "none-summary.csv"), "attempts,mean,median,sd,skewness,alpha,sem\n0,,,,,,\n");
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / "none.html").find("Анализ вопросов"), std::string::npos);

    EXPECT_EQ(Run({"gather", Utf8(folder), "-o", P("x.html"), "--items", Utf8(folder / "items.csv")}).status, 2)
        << "nothing is written into the folder";
}

}  // namespace
}  // namespace quizora

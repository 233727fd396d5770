// The item tables and page section of `quizora-pack gather`: text from a
// test never runs as a formula or as mark-up, and figures keep one form.
#include <gtest/gtest.h>

#include "item_report.h"
#include "support/answered_question.h"

namespace quizora::pack {
namespace {

// Builds an attempt of two one-point questions: the named one, right or wrong as asked, and
// "Второй", which is right. The total is therefore 2 or 1 of 2 points, that is 100 or 50 percent.
// The wrong answer and the mark hold mark-up characters to test the escaping.
AttemptRecord Attempt(const char* section, bool right) {
    AttemptRecord record;
    record.test = "Тест";
    AnsweredQuestion question = testing::Answered(section, AnswerMode::Typed, right ? 1 : 0, 1, right ? 100 : 0);
    question.typed = right ? "да" : "<b>нет</b>";
    AnsweredQuestion other = testing::Answered("Второй", AnswerMode::Typed, 1, 1, 100);
    record.questions = {question, other};
    record.points = question.points + 1, record.maxPoints = 2, record.percent = 50 * record.points;
    record.mark = "<5>";
    return record;
}

TEST(ItemReport, KeepsTextFromTheTestAsTextAndFiguresInOneForm) {
    ClassResults results;
    for (bool right : {true, false, false}) results.Add(Attempt("=HYPERLINK(\"x\")<script>", right));
    const ItemStatistics statistics = ComputeStatistics(results);

    // The apostrophe makes a spreadsheet take the cell as text, and inner quotes are doubled. One
    // right answer in three gives 33.33. "Второй" has no spread, so neither item has a correlation
    // and those fields stay empty.
    EXPECT_EQ(ItemsCsv(statistics),
              "section,attempts,facility,sd,random_guess,discrimination,efficiency,flags\n"
              "\"'=HYPERLINK(\"\"x\"\")<script>\",3,33.33,57.74,0.00,,,\n"
              "Второй,3,100.00,0.00,0.00,,,too_easy\n");
    // The attempts score 100, 50 and 50, hence mean 66.67 and median 50.
    EXPECT_EQ(SummaryCsv(statistics), "attempts,mean,median,sd,skewness,alpha,sem\n3,66.67,50.00,28.87,1.73,0.00,28.87\n");

    const PageSection section = ItemStatisticsSection(statistics);
    EXPECT_EQ(section.html.find("<script>"), std::string::npos);
    EXPECT_EQ(section.html.find("<b>"), std::string::npos);
    EXPECT_NE(section.html.find("=HYPERLINK(&quot;x&quot;)&lt;script&gt;"), std::string::npos);
    // The two wrong attempts gave the same answer, so it is listed once, with its count.
    EXPECT_NE(section.html.find("«&lt;b&gt;нет&lt;/b&gt;» — 2"), std::string::npos);
    EXPECT_NE(section.html.find("&lt;5&gt;"), std::string::npos) << "a mark that is no number";
    EXPECT_NE(section.html.find("33,33 %"), std::string::npos) << "the page writes a decimal comma";
    EXPECT_NE(section.style.find(".chart"), std::string::npos);
}

}  // namespace
}  // namespace quizora::pack

#include "analysis/attempt_record.h"

#include <gtest/gtest.h>

namespace quizora {
namespace {

// Designated initializers would leave members out, which the build warns of.
AnsweredQuestion Question(const char* section, AnswerKind mode) {
    AnsweredQuestion question;
    question.section = section;
    question.mode = mode;
    return question;
}

AttemptRecord SampleRecord() {
    AttemptRecord record;
    record.test = "Биология";
    record.fields = {{"Ф.И.О", "Иванов Иван"}, {"Группа", "9А"}};
    record.started = "2026-12-17T10:02:11+03:00";
    record.finished = "2026-12-17T10:14:40+03:00";
    AnsweredQuestion choice = Question("Вопрос7", AnswerKind::Choice);
    choice.theme = "Планеты";
    choice.ticked = {1, 3};
    choice.points = 1, choice.maxPoints = 2, choice.percent = 50, choice.seconds = 31.24;
    AnsweredQuestion typed = Question("Вопрос2", AnswerKind::Typed);
    typed.typed = "москва";
    AnsweredQuestion ordering = Question("Вопрос9", AnswerKind::Ordering);
    ordering.order = {"Меркурий", "Венера", "Земля"};
    AnsweredQuestion unanswered = Question("Вопрос1", AnswerKind::Typed);
    unanswered.answered = false;
    record.questions = {choice, typed, ordering, unanswered};
    record.points = 7, record.maxPoints = 10, record.percent = 70;
    record.mark = "3,50";
    record.passed = true;
    return record;
}

TEST(AttemptRecord, IsWrittenAsTheDocumentedJsonAndReadBack) {
    const std::string text = WriteAttemptRecord(SampleRecord());
    for (const char* part : {R"("format": "quizora-attempt")", R"("version": 1)", R"("answer": [)",
                             R"("answer": "москва")", R"("answer": null)", R"("max_points": 2)",
                             R"("seconds": 31.2)", R"("mark": "3,50")", R"("passed": true)"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_LT(text.find(R"("format")"), text.find(R"("questions")"));  // the head comes first

    std::string why;
    const auto read = ReadAttemptRecord(text, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->test, "Биология");
    EXPECT_EQ(read->fields[1].value, "9А");
    ASSERT_EQ(read->questions.size(), 4u);
    EXPECT_EQ(read->questions[0].ticked, (std::vector<int>{1, 3}));
    EXPECT_EQ(read->questions[0].theme, "Планеты");
    EXPECT_EQ(read->questions[1].typed, "москва");
    EXPECT_EQ(read->questions[2].order[2], "Земля");
    EXPECT_FALSE(read->questions[3].answered);
    EXPECT_EQ(read->passed, std::optional<bool>(true));

    AttemptRecord noThreshold = SampleRecord();
    noThreshold.passed.reset();
    EXPECT_NE(WriteAttemptRecord(noThreshold).find(R"("passed": null)"), std::string::npos);
    EXPECT_FALSE(ReadAttemptRecord(WriteAttemptRecord(noThreshold), why)->passed);
}

TEST(AttemptRecord, RefusesWhatIsNoAttemptFileOfThisVersion) {
    const std::string good = WriteAttemptRecord(SampleRecord());
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {"", "не JSON"},
        {good.substr(0, good.size() / 2), "не JSON"},
        {"[1, 2]", "не файл ответов"},
        {replaced("quizora-attempt", "other-format"), "не файл ответов"},
        {replaced(R"("version": 1)", R"("version": 2)"), "другой версии"},
        {replaced(R"("mode": "typed")", R"("mode": "essay")"), "essay"},
        {replaced(R"("max_points": 2)", R"("max_points": "2")"), "max_points"},
        {replaced(R"("answer": "москва")", R"("answer": 5)"), "не строка"},
        {replaced(R"("test")", R"("tost")"), "«test»"},
    };
    for (const auto& [text, why] : cases) {
        std::string reason;
        EXPECT_FALSE(ReadAttemptRecord(text, reason)) << text;
        EXPECT_NE(reason.find(why), std::string::npos) << reason;
    }
}

}  // namespace
}  // namespace quizora

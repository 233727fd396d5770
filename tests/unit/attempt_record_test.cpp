/*
 * Checks the attempt file as text in both directions: a record is written to JSON and read back,
 * and altered or hand-written JSON is read or refused. SampleRecord supplies the record that the
 * writing tests start from, and the refusal cases damage its text one place at a time.
 * ReadAttemptRecord returns an empty optional on failure and puts the reason in its second
 * argument, so a refusal is checked by both.
 */
#include "analysis/attempt_record.h"

#include <gtest/gtest.h>

#include "support/answered_question.h"

namespace quizora {
namespace {

// Holds one answered question of each mode and one unanswered, so that every form of "answer" gets
// written: a list of numbers, a string, a list of strings and null. The totals are set directly,
// not summed from the questions.
AttemptRecord SampleRecord() {
    AttemptRecord record;
    record.test = "Биология";
    record.fields = {{"Ф.И.О", "Иванов Иван"}, {"Группа", "9А"}};
    record.started = "2026-12-17T10:02:11+03:00";
    record.finished = "2026-12-17T10:14:40+03:00";
    AnsweredQuestion choice = testing::Answered("Вопрос7", AnswerMode::Choice);
    choice.theme = "Планеты";
    choice.ticked = {1, 3};
    // The seconds have two decimals on purpose: the file keeps one, so 31.24 is written as 31.2.
    choice.points = 1, choice.maxPoints = 2, choice.percent = 50, choice.seconds = 31.24;
    AnsweredQuestion typed = testing::Answered("Вопрос2", AnswerMode::Typed);
    typed.typed = "москва";
    AnsweredQuestion ordering = testing::Answered("Вопрос9", AnswerMode::Ordering);
    ordering.order = {"Меркурий", "Венера", "Земля"};
    AnsweredQuestion unanswered = testing::Answered("Вопрос1", AnswerMode::Typed);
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
    // Compared as a whole optional, since EXPECT_TRUE would look only at whether a value is
    // present and would also accept a stored false.
    EXPECT_EQ(read->passed, std::optional<bool>(true));

    AttemptRecord noThreshold = SampleRecord();
    noThreshold.passed.reset();
    EXPECT_NE(WriteAttemptRecord(noThreshold).find(R"("passed": null)"), std::string::npos);
    // Tests that the optional is empty, not that the attempt failed: null must come back as no
    // verdict, and a stored false would fail here.
    EXPECT_FALSE(ReadAttemptRecord(WriteAttemptRecord(noThreshold), why)->passed);
}

TEST(AttemptRecord, RefusesWhatIsNoAttemptFileOfThisVersion) {
    const std::string good = WriteAttemptRecord(SampleRecord());
    // Changes the first match in a copy, so each case starts from the intact text. The searched
    // text must occur exactly as the writer spaces it: otherwise find returns npos and replace
    // throws std::out_of_range.
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each row pairs a text with a fragment of the expected reason. The fragment shows that the
    // intended check refused the text; for a bad field or mode it is the name or value at fault.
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

// Another writer may order the keys as it likes and add its own.
TEST(AttemptRecord, ReadsKeysInAnyOrderAndPassesOverOnesItDoesNotKnow) {
    // The order is awkward on purpose. "format" and "version" come last, and the first "answer"
    // precedes the "mode" that says how to read it. The unknown "extra" holds a "questions" key of
    // its own, which must be skipped with it and not taken for the real list. "max_points" written
    // as 1e0 still counts as the whole number 1.
    const std::string text = R"({"passed": null, "extra": {"questions": [1, {"a": [2]}]}, "mark": "5,00",
        "questions": [{"answer": [2, 4], "note": [[1], {"x": 1}], "mode": "choice", "section": "В1", "points": 1,
                       "max_points": 1, "percent": 100, "seconds": 2.5, "answer": [1, 3]},
                      {"mode": "ordering", "section": "В2", "answer": ["б", "а"], "points": 0, "max_points": 1e0,
                       "percent": 0, "seconds": 1}],
        "fields": [{"value": "Иванов", "caption": "Ф.И.О", "more": null}], "started": "s", "finished": "f",
        "expired": true, "points": 1, "max_points": 2, "percent": 50, "test": "Т", "version": 1,
        "format": "quizora-attempt"})";
    std::string why;
    const auto record = ReadAttemptRecord(text, why);
    ASSERT_TRUE(record) << why;
    EXPECT_EQ(record->test, "Т");
    ASSERT_EQ(record->fields.size(), 1u);
    EXPECT_EQ(record->fields[0].value, "Иванов");
    ASSERT_EQ(record->questions.size(), 2u);
    EXPECT_EQ(record->questions[0].ticked, (std::vector<int>{1, 3})) << "of a key given twice the last wins";
    EXPECT_EQ(record->questions[0].seconds, 2.5);
    EXPECT_EQ(record->questions[1].order, (std::vector<std::string>{"б", "а"}));
    EXPECT_EQ(record->questions[1].maxPoints, 1);
    EXPECT_TRUE(record->expired);
    EXPECT_FALSE(record->passed);

    // These pieces join into one document: the head opens the object and the tail closes it, and
    // "fields" and "questions" go between them. The question piece stops before "answer", so a row
    // can supply just the part under test.
    const std::string head = R"({"format": "quizora-attempt", "version": 1, "test": "Т", )";
    const std::string tail = R"("started": "s", "finished": "f", "expired": false, "points": 0, "max_points": 0,
                                "percent": 0, "mark": "", "passed": null})";
    const std::string question = R"("section": "В", "mode": "choice", "points": 0, "max_points": 1, "percent": 0,
                                    "seconds": 0, )";
    // The version is quoted in the reason as it was written: 18446744073709551615, the largest
    // unsigned 64-bit number, keeps all its digits, and a string keeps its quotes. Variant numbers
    // must be whole, so 1.5 and a nested list are refused. The last row is complete except for the
    // x after the closing brace, so trailing text alone makes it no JSON.
    const struct {
        std::string text;
        const char* why;
    } refused[] = {
        {R"(["format", "quizora-attempt"])", "не файл ответов"},
        {R"("quizora-attempt")", "не файл ответов"},
        {R"({"format": "quizora-attempt", "version": 18446744073709551615})", "другой версии (18446744073709551615)"},
        {R"({"format": "quizora-attempt", "version": "1"})", "другой версии (\"1\")"},
        {head + R"("fields": [["Ф.И.О"]], "questions": [], )" + tail, "данные ученика записаны не объектом"},
        {head + R"("fields": {}, "questions": [], )" + tail, "поле «fields» не список"},
        {head + R"("fields": [], "questions": [5], )" + tail, "вопрос записан не объектом"},
        {head + R"("fields": [], "questions": [{)" + question + R"("answer": [1, [2]]}], )" + tail, "номер варианта"},
        {head + R"("fields": [], "questions": [{)" + question + R"("answer": "1"}], )" + tail, "список номеров"},
        {head + R"("fields": [], "questions": [{)" + question + R"("answer": [1.5]}], )" + tail, "номер варианта"},
        {head + R"("fields": [], "questions": [{)" + question + R"("answer": [1]}], )" + tail + "x", "не JSON"},
    };
    for (const auto& c : refused) {
        // The string is shared by all rows; clearing it keeps an earlier row's reason from
        // satisfying this one.
        why.clear();
        EXPECT_FALSE(ReadAttemptRecord(c.text, why)) << c.text;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.text << "\n" << why;
    }
}

}  // namespace
}  // namespace quizora

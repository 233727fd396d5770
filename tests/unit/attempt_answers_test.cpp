// The attempt file the player saves beside the report and the statement
// when the test asks for it ([Questions] "Answers").
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "analysis/attempt_record.h"
#include "platform/file_names.h"
#include "results/attempt_answers.h"
#include "support/program_fixture.h"
#include "support/temp_dir.h"
#include "testing/navigation.h"
#include "testing/timers.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;

TEST(IsoLocalTime, TheOffsetFollowsTheTime) {
    const struct {
        LocalDateTime time;
        const char* text;
    } cases[] = {
        {{2026, 12, 17, 10, 2, 11, 180}, "2026-12-17T10:02:11+03:00"},
        {{2027, 1, 5, 23, 59, 59, 0}, "2027-01-05T23:59:59+00:00"},
        {{2026, 3, 8, 7, 0, 0, -210}, "2026-03-08T07:00:00-03:30"},
        {{2026, 6, 1, 0, 0, 5, 345}, "2026-06-01T00:00:05+05:45"},
    };
    for (const auto& c : cases) EXPECT_EQ(IsoLocalTime(c.time), c.text);
}

class AttemptAnswers : public testing::ProgramFixture {
protected:
    testing::TempDir dir;

    std::set<std::string> SavedFiles() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) names.insert(testing::Utf8(entry.path().filename()));
        return names;
    }
    AttemptRecord Saved(const std::string& name) {
        std::string why;
        const auto record = ReadAttemptRecord(testing::ReadBytes(dir.Path() / testing::U8Path(name)), why);
        EXPECT_TRUE(record) << why;
        return record.value_or(AttemptRecord());
    }
    // A new attempt in the same program, as after a restart.
    void Forget() {
        program.attempt = Attempt();
        program.result = {};
        program.resultSettings = {};
    }
    // Answers the three questions of Questions(): right, right, wrong.
    void AnswerAll() {
        program.attempt.TypeAnswer(C("да"));
        NextPress(program);
        program.attempt.TickVariant(0, true);
        NextPress(program);
        program.attempt.TypeAnswer(C("нет!"));
        NextPress(program);
    }
    std::string Questions(const std::string& settings) {
        return "[Questions]\nAutoSavePath=" + testing::Utf8(dir.Path()) + "\n" + settings +
               "[Вопрос1]\nTypeOtvet=1\nKeyBoard=да\nBall=3\n"
               "[Вопрос2]\nTypeOtvet=0\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nBall=2\n"
               "[Вопрос3]\nTypeOtvet=1\nKeyBoard=нет\nBall=4\n";
    }
};

TEST_F(AttemptAnswers, OnlyTheExactValueDaSavesTheFile) {
    for (const char* value : {"", "Answers=Da\n", "Answers=yes\n", "Answers=1\n"}) {
        SCOPED_TRACE(value);
        Forget();
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
        StartAsThePressDoes(Questions(value));
        AnswerAll();
        ASSERT_TRUE(program.attempt.Completed());
        EXPECT_EQ(SavedFiles(), (std::set<std::string>{"Тест_a.htm", "Тест_a.txt"}));
    }
}

// The overall limit ends the attempt on question 2: it was shown, so it is
// listed unanswered with the time spent on it and its points; question 3 was
// never asked and is left out, but counts in the attempt's maximum.
TEST_F(AttemptAnswers, AnExpiryListsTheQuestionOnScreenUnanswered) {
    platform.now = {2026, 12, 17, 10, 2, 11, 180};
    platform.monotonicMilliseconds = 50'000;
    StartAsThePressDoes(Questions("Answers=da\nGeneralTime=da\nTime=1\nOtmetka=10\n"));
    platform.monotonicMilliseconds += 20'000;
    program.attempt.TypeAnswer(C("Да"));
    NextPress(program);
    ASSERT_EQ(program.attempt.Current(), 1);
    program.attempt.TickVariant(1, true);  // ticked, never sent
    platform.monotonicMilliseconds += 41'000;
    platform.now = {2026, 12, 17, 10, 3, 12, 180};
    for (int tick = 0; tick < 5 && !program.attempt.Completed(); ++tick) OverallLimitTick(program);
    ASSERT_TRUE(program.attempt.Completed());

    EXPECT_EQ(SavedFiles(), (std::set<std::string>{"Тест_a.htm", "Тест_a.json", "Тест_a.txt"}));
    const AttemptRecord record = Saved("Тест_a.json");
    EXPECT_EQ(record.test, "Тест");
    ASSERT_EQ(record.fields.size(), 2u);
    EXPECT_EQ(record.fields[0].caption, "Ф.И.О");
    EXPECT_EQ(record.fields[0].value, "a");
    EXPECT_EQ(record.fields[1].caption, "Группа");
    EXPECT_EQ(record.started, "2026-12-17T10:02:11+03:00");
    EXPECT_EQ(record.finished, "2026-12-17T10:03:12+03:00");
    EXPECT_TRUE(record.expired);
    ASSERT_EQ(record.questions.size(), 2u);
    const AnsweredQuestion& first = record.questions[0];
    EXPECT_EQ(first.section, "Вопрос1");
    EXPECT_EQ(first.mode, AnswerMode::Typed);
    EXPECT_TRUE(first.answered);
    EXPECT_EQ(first.typed, "Да");
    EXPECT_EQ(first.points, 3);
    EXPECT_EQ(first.maxPoints, 3);
    EXPECT_EQ(first.percent, 100);
    EXPECT_DOUBLE_EQ(first.seconds, 20.0);
    const AnsweredQuestion& second = record.questions[1];
    EXPECT_EQ(second.section, "Вопрос2");
    EXPECT_EQ(second.mode, AnswerMode::Choice);
    EXPECT_FALSE(second.answered);
    EXPECT_TRUE(second.ticked.empty());
    EXPECT_EQ(second.points, 0);
    EXPECT_EQ(second.maxPoints, 2);
    EXPECT_DOUBLE_EQ(second.seconds, 41.0);
    EXPECT_EQ(record.points, 3);
    EXPECT_EQ(record.maxPoints, 3 + 2 + 4);
    EXPECT_EQ(record.percent, 33);  // 100 / 3 questions, as the report says
    EXPECT_EQ(record.mark, "3,30");
    EXPECT_FALSE(record.passed) << "no pass threshold: null";
}

// Players stopped while saving leave their attempt files under temporary
// names like the reports and statements: the next save gives each its
// attempt's name and number.
TEST_F(AttemptAnswers, AttemptFilesLeftInTemporaryFilesJoinTheirAttempts) {
    // An attempt of `fio`, its files saved as `name` and taken away.
    const auto attempt = [&](const std::string& fio, const std::string& name) {
        Forget();
        LoadTest(Questions("Answers=da\n"));
        program.attempt.EnterFullName(C(fio));
        program.attempt.EnterGroup("9");
        StartPress(program);
        AnswerAll();
        std::vector<std::string> bytes;
        for (const char* ending : {".txt", ".htm", ".json"}) {
            const fs::path file = dir.Path() / testing::U8Path(name + ending);
            bytes.push_back(testing::ReadBytes(file));
            fs::remove(file);
        }
        return bytes;
    };
    const auto abandon = [&](int number, const std::string& bytes) {
        dir.Write(TemporarySaveName(static_cast<std::uint64_t>(number)), bytes);
        // Written some time ago: a file a save has only just written may still be moved by it.
        fs::last_write_time(dir.Path() / TemporarySaveName(static_cast<std::uint64_t>(number)),
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    // Петров's player stopped before any file had its name; Сидоров's after
    // his report and statement took theirs.
    const auto petrov = attempt("Петров", "Тест_Петров");
    const auto sidorov = attempt("Сидоров", "Тест_Сидоров");
    for (int i = 0; i < 3; ++i) abandon(i + 1, petrov[static_cast<std::size_t>(i)]);
    dir.Write("Тест_Сидоров.txt", sidorov[0]);
    dir.Write("Тест_Сидоров.htm", sidorov[1]);
    abandon(4, sidorov[2]);

    Forget();
    StartAsThePressDoes(Questions("Answers=da\n"));
    AnswerAll();
    EXPECT_EQ(SavedFiles(), (std::set<std::string>{"Тест_a.htm", "Тест_a.json", "Тест_a.txt", "Тест_Петров.htm",
                                                   "Тест_Петров.json", "Тест_Петров.txt", "Тест_Сидоров.htm",
                                                   "Тест_Сидоров.json", "Тест_Сидоров.txt"}));
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Тест_Петров.json")), petrov[2]);
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Тест_Петров.htm")), petrov[1]);
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Тест_Сидоров.json")), sidorov[2]);
}

}  // namespace
}  // namespace quizora

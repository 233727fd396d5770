// The item statistics of a class's attempts, and the reading of a folder's
// attempt files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/attempt_folder.h"
#include "analysis/choice_guess.h"
#include "analysis/item_statistics.h"
#include "support/answered_question.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

using testing::Answered;

// Percent is passed in rather than derived, so a caller can state partial credit, such as 1 of 2
// points and 50 percent. Variants in ticked are numbered from 1.
AnsweredQuestion Choice(const char* section, std::vector<int> ticked, double points, double maxPoints, double percent) {
    AnsweredQuestion question = Answered(section, AnswerMode::Choice, points, maxPoints, percent);
    question.ticked = std::move(ticked);
    return question;
}

// A typed answer is all or nothing here: anything short of maxPoints counts as 0 percent.
AnsweredQuestion Typed(const char* section, const char* typed, double points, double maxPoints) {
    AnsweredQuestion question = Answered(section, AnswerMode::Typed, points, maxPoints, points == maxPoints ? 100 : 0);
    question.typed = typed;
    return question;
}

// The question still brings its maxPoints into the attempt's total, so leaving it out costs the
// student as much as a wrong answer; it just isn't one of the wrong answers given.
AnsweredQuestion Unanswered(const char* section, double maxPoints) {
    AnsweredQuestion question = Answered(section, AnswerMode::Typed, 0, maxPoints);
    question.answered = false;
    return question;
}

AnsweredQuestion Ordering(const char* section, std::vector<std::string> order, bool right) {
    AnsweredQuestion question = Answered(section, AnswerMode::Ordering, right ? 1 : 0, 1, right ? 100 : 0);
    question.order = std::move(order);
    return question;
}

// The totals are the sums over the questions, and percent is rounded to a whole number: 6 of 7
// points is 85.7, stored as 86. The mark is taken as given and not derived from the percent. At
// least one question must have maxPoints above zero, or the division has no meaningful result.
AttemptRecord Record(std::vector<AnsweredQuestion> questions, const char* mark = "3,00", const char* test = "Астрономия") {
    AttemptRecord record;
    record.test = test;
    record.mark = mark;
    for (const auto& question : questions) record.points += question.points, record.maxPoints += question.maxPoints;
    record.percent = std::nearbyint(100 * record.points / record.maxPoints);
    // The move comes last because the loop above still reads the questions.
    record.questions = std::move(questions);
    return record;
}

// Eight students, five questions; the fifth was not asked of three of them.
// Вопрос1: variants 1 and 3 of 4 right, 2 points; Вопрос4: variant 2 of 3
// right, and the stronger students tick variant 3.
std::vector<AttemptRecord> FixedClass() {
    // Three students give the swapped order, so one wrong ordering has a count above one.
    const std::vector<std::string> right = {"Меркурий", "Венера", "Земля"};
    const std::vector<std::string> swapped = {"Венера", "Меркурий", "Земля"};
    // The fourth student ticks {3, 1} where the first ticks {1, 3}; both have full marks, so the
    // order of ticking must not matter. The fourth, sixth and seventh are the ones without
    // Вопрос5, so their totals are out of 5 points instead of 7.
    return {
        Record({Choice("Вопрос1", {1, 3}, 2, 2, 100), Typed("Вопрос2", "москва", 1, 1), Ordering("Вопрос3", right, true),
                Choice("Вопрос4", {3}, 0, 1, 0), Typed("Вопрос5", "7", 2, 2)}, "5,00"),
        Record({Choice("Вопрос1", {1}, 1, 2, 50), Typed("Вопрос2", "питер", 0, 1), Ordering("Вопрос3", right, true),
                Choice("Вопрос4", {2}, 1, 1, 100), Typed("Вопрос5", "7", 2, 2)}, "4,00"),
        Record({Choice("Вопрос1", {1, 2}, 0, 2, 0), Typed("Вопрос2", "питер", 0, 1), Ordering("Вопрос3", swapped, false),
                Choice("Вопрос4", {2}, 1, 1, 100), Typed("Вопрос5", "8", 0, 2)}, "2,00"),
        Record({Choice("Вопрос1", {3, 1}, 2, 2, 100), Typed("Вопрос2", "москва", 1, 1), Ordering("Вопрос3", right, true),
                Choice("Вопрос4", {3}, 0, 1, 0)}, "4,00"),
        Record({Choice("Вопрос1", {2}, 0, 2, 0), Typed("Вопрос2", "киев", 0, 1), Ordering("Вопрос3", swapped, false),
                Choice("Вопрос4", {2}, 1, 1, 100), Typed("Вопрос5", "8", 0, 2)}, "2,00"),
        Record({Choice("Вопрос1", {1, 3, 4}, 1, 2, 50), Typed("Вопрос2", "москва", 1, 1),
                Ordering("Вопрос3", {"Земля", "Венера", "Меркурий"}, false), Choice("Вопрос4", {3}, 0, 1, 0)}, "3,00"),
        Record({Choice("Вопрос1", {3}, 1, 2, 50), Typed("Вопрос2", "москва", 1, 1),
                Ordering("Вопрос3", {"Меркурий", "Земля", "Венера"}, false), Choice("Вопрос4", {3}, 0, 1, 0)}, "3,00"),
        Record({Choice("Вопрос1", {2, 4}, 0, 2, 0), Unanswered("Вопрос2", 1), Ordering("Вопрос3", swapped, false),
                Choice("Вопрос4", {1}, 0, 1, 0), Typed("Вопрос5", "7", 2, 2)}, "2,00"),
    };
}

// No test name is given to ClassResults, so it takes the name from the records. Each Add is
// checked, because a refused record would shift every figure.
ItemStatistics FixedClassStatistics() {
    ClassResults results;
    for (const auto& record : FixedClass()) EXPECT_TRUE(results.Add(record));
    return ComputeStatistics(results);
}

// Whether a figure exists is compared before its value. The assertion leaves this helper when the
// two differ, so an empty optional isn't dereferenced; the calling test carries on. The tolerance
// is half a unit in the fourth decimal, the precision of the expected figures.
void ExpectFigure(std::optional<double> actual, std::optional<double> expected, const std::string& what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 0.00005) << what;
    }
}

// The expected figures were computed once, apart from this code, with
// Python's statistics module.
TEST(ItemStatistics, MatchesAnIndependentComputationOnAFixedClass) {
    const ItemStatistics statistics = FixedClassStatistics();
    EXPECT_EQ(statistics.test, "Астрономия");
    // Some figures can be checked by hand. Вопрос1 has 100, 50, 0, 100, 0, 50, 50 and 0 percent, a
    // facility of 350 / 8 = 43.75. Вопрос2 counts the unanswered case as 0, so 4 of 8 give 50.
    // Вопрос5 is averaged over the 5 students asked, 3 of them right, which gives 60. A random
    // order of three things is right once in 3! = 6 tries, hence 16.6667 for Вопрос3.
    const struct {
        const char* section;
        int attempts;
        double facility, sd, randomGuess, discrimination, efficiency;
        ItemFlags flags;
    } rows[] = {
        {"Вопрос1", 8, 43.7500, 41.7261, 20.0000, 76.9948, 85.0000, 0},
        {"Вопрос2", 8, 50.0000, 53.4522, 0.0000, 25.8199, 30.4348, 0},
        {"Вопрос3", 8, 37.5000, 51.7549, 16.6667, 85.0026, 100.0000, 0},
        {"Вопрос4", 8, 37.5000, 51.7549, 14.2857, -59.2349, -71.4286,
         static_cast<ItemFlags>(ItemFlag::NegativeDiscrimination) | static_cast<ItemFlags>(ItemFlag::WrongVariantPreferred)},
        {"Вопрос5", 5, 60.0000, 54.7723, 0.0000, 44.4444, 61.5385, 0},
    };
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(statistics.items.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ItemRow& row = statistics.items[i];
        const auto& expected = rows[i];
        EXPECT_EQ(row.section, expected.section);
        EXPECT_EQ(row.attempts, expected.attempts) << expected.section;
        ExpectFigure(row.facility, expected.facility, std::string(expected.section) + " facility");
        ExpectFigure(row.sd, expected.sd, std::string(expected.section) + " sd");
        ExpectFigure(row.randomGuess, expected.randomGuess, std::string(expected.section) + " random guess");
        ExpectFigure(row.discrimination, expected.discrimination, std::string(expected.section) + " discrimination");
        ExpectFigure(row.efficiency, expected.efficiency, std::string(expected.section) + " efficiency");
        // The whole mask is compared, so a flag too many fails as well as one too few. In Вопрос4
        // the wrong variant 3 was ticked by four students and the right variant 2 by three.
        EXPECT_EQ(row.flags, expected.flags) << expected.section;
    }

    // The test figures come from the rounded percents: their sum is 374, and 374 / 8 = 46.75. The
    // two middle results are both 40, hence the median. Alpha is on a scale of 100, and sem
    // follows from it: 28.7489 * sqrt(1 - 0.373238) = 22.76.
    const TestFigures& test = statistics.figures;
    EXPECT_EQ(test.attempts, 8);
    ExpectFigure(test.mean, 46.7500, "mean");
    ExpectFigure(test.median, 40.0000, "median");
    ExpectFigure(test.sd, 28.7489, "sd");
    ExpectFigure(test.skewness, 0.2808, "skewness");
    ExpectFigure(test.alpha, 37.3238, "alpha");
    ExpectFigure(test.sem, 22.7600, "sem");

    // The variants of Вопрос1, learnt from the full-marks answers; the
    // wrong answers, most frequent first; the unanswered Вопрос2 is no
    // wrong answer.
    const auto& choice = statistics.items[0].variants;
    ASSERT_EQ(choice.size(), 4u);
    // A share is the part of the students who ticked the variant: variant 1 was ticked by 5 of 8,
    // which is 62.5. Several variants can be ticked at once, so the shares add up to more than
    // 100.
    const double shares[] = {62.5, 37.5, 50, 25};
    for (std::size_t v = 0; v < 4; ++v) {
        EXPECT_DOUBLE_EQ(choice[v].percent, shares[v]) << v + 1;
        // The index counts from 0 while variants count from 1, so 0 and 2 are the right variants 1
        // and 3. The expected value is an optional because the key may be unknown; here it must be
        // known.
        EXPECT_EQ(choice[v].right, std::optional<bool>(v == 0 || v == 2)) << v + 1;
    }
    const auto& typed = statistics.items[1].wrongAnswers;
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0].answer, "питер");
    EXPECT_EQ(typed[0].count, 2);
    EXPECT_EQ(typed[1].answer, "киев");
    const auto& orders = statistics.items[2].wrongAnswers;
    // The other two wrong orders occur once each, and their places relative to each other aren't
    // checked.
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[0].answer, "Венера → Меркурий → Земля");
    EXPECT_EQ(orders[0].count, 3);

    // Marks are listed from the lowest up, with three students at 2,00 and one at 5,00.
    ASSERT_EQ(statistics.marks.size(), 4u);
    EXPECT_EQ(statistics.marks[0].mark, "2,00");
    EXPECT_EQ(statistics.marks[0].count, 3);
    EXPECT_EQ(statistics.marks[3].mark, "5,00");
    // 86, 71, 14, 80, 14, 40, 40, 29
    const std::array<int, 10> bins = {0, 2, 1, 0, 2, 0, 0, 1, 2, 0};
    // Each bin covers ten percent and owns its lower edge: 40 falls in bin 4 and 80 in bin 8, next
    // to 86.
    EXPECT_EQ(statistics.resultBins, bins);
}

TEST(ItemStatistics, FlagsFireOnSeededBadQuestions) {
    // Лёгкий: everybody right. Трудный: nobody right. Выбор: variants 1
    // and 2 right, but nearly everybody ticks 1 and 3. Сильный and Другой:
    // the stronger half right. Шум: a third right, across both halves.
    ClassResults results;
    // Even-numbered students are the strong ones. Шум is right for students 0, 3, 6 and 9, two
    // from each half, so it says nothing about strength.
    for (int student = 0; student < 12; ++student) {
        const bool strong = student % 2 == 0;
        // Student 0 gives the one full-marks answer to Выбор, from which the key {1, 2} is learnt.
        // Variant 2 then has 1 tick in 12 and the wrong variant 3 has 11, and a facility of 8.33
        // makes the question too hard as well.
        const bool ticksTheIgnored = student == 0;
        std::vector<int> ticked = ticksTheIgnored ? std::vector<int>{1, 2} : std::vector<int>{1, 3};
        results.Add(Record({Typed("Лёгкий", "да", 1, 1), Typed("Трудный", "нет", 0, 1),
                            Choice("Выбор", ticked, ticksTheIgnored ? 1 : 0, 1, ticksTheIgnored ? 100 : 0),
                            Typed("Сильный", strong ? "да" : "нет", strong ? 1 : 0, 1),
                            Typed("Другой", strong ? "да" : "нет", strong ? 1 : 0, 1),
                            Typed("Шум", student % 3 == 0 ? "да" : "нет", student % 3 == 0 ? 1 : 0, 1)}));
    }
    const ItemStatistics statistics = ComputeStatistics(results);
    const auto flagsOf = [&](const std::string& section) {
        for (const auto& row : statistics.items)
            if (row.section == section) return row.flags;
        // A section that isn't found is reported as a failure in its own right; without that, the
        // empty mask returned here could pass for a question with no remarks.
        ADD_FAILURE() << section;
        return ItemFlags{};
    };
    EXPECT_TRUE(Has(flagsOf("Лёгкий"), ItemFlag::TooEasy));
    EXPECT_TRUE(Has(flagsOf("Трудный"), ItemFlag::TooHard));
    const ItemFlags choice = flagsOf("Выбор");
    EXPECT_TRUE(Has(choice, ItemFlag::RightVariantIgnored));
    EXPECT_TRUE(Has(choice, ItemFlag::WrongVariantPreferred));
    EXPECT_TRUE(Has(choice, ItemFlag::TooHard));
    // Half the class is right and Другой follows the same pattern, so a sound question must stay
    // without flags.
    EXPECT_EQ(flagsOf("Сильный"), 0u);
    const ItemFlags noise = flagsOf("Шум");
    // Either flag will do, since the test is about a question that doesn't tell the halves apart,
    // not about which side of zero its figure falls on.
    EXPECT_TRUE(Has(noise, ItemFlag::WeakDiscrimination) || Has(noise, ItemFlag::NegativeDiscrimination)) << noise;
    // The guide's table of remarks names every flag by its text and code.
    const std::string guide = testing::ReadBytes(std::filesystem::path(QUIZORA_SOURCE_DIR) / "docs" / "guide.md");
    for (ItemFlag flag : AllItemFlags) {
        // The search includes the bars of the table cell, so the text must fill a whole cell and a
        // mention elsewhere in the guide doesn't count. Adding or rewording a flag means changing
        // the guide too.
        EXPECT_NE(guide.find("| " + std::string(ItemFlagText(flag)) + " |"), std::string::npos) << ItemFlagText(flag);
        EXPECT_NE(guide.find("| `" + std::string(ItemFlagCode(flag)) + "` |"), std::string::npos) << ItemFlagCode(flag);
    }
}

TEST(ItemStatistics, TakesOneTestAndGivesNoFigureTheClassDoesNotDetermine) {
    // With a name given at the start, a record of another test is refused even when it is the
    // first one, and it must not be counted.
    ClassResults results("Астрономия");
    EXPECT_FALSE(results.Add(Record({Typed("Вопрос1", "да", 1, 1)}, "5,00", "Биология")));
    EXPECT_EQ(results.Attempts(), 0);
    ASSERT_TRUE(results.Add(Record({Typed("Вопрос1", "да", 1, 1), Typed("Вопрос2", "да", 1, 1)})));
    ItemStatistics one = ComputeStatistics(results);
    ASSERT_EQ(one.items.size(), 2u);
    ExpectFigure(one.items[0].facility, 100, "one attempt's facility");
    // These figures all need a spread between students, which one attempt can't give. They must be
    // absent, not zero.
    for (const auto& figure : {one.items[0].sd, one.items[0].discrimination, one.items[0].efficiency, one.figures.sd,
                               one.figures.skewness, one.figures.alpha, one.figures.sem})
        EXPECT_FALSE(figure);
    ExpectFigure(one.figures.median, 100, "one attempt's median");

    // All alike: no spread, so no correlation and no alpha; nothing is NaN.
    results.Add(Record({Typed("Вопрос1", "да", 1, 1), Typed("Вопрос2", "да", 1, 1)}));
    ItemStatistics alike = ComputeStatistics(results);
    // Two equal scores do have a standard deviation, and it is 0. A correlation would divide by
    // it, which is why discrimination is missing while sd is present.
    ExpectFigure(alike.items[0].sd, 0, "sd of equal scores");
    EXPECT_FALSE(alike.items[0].discrimination);
    EXPECT_FALSE(alike.figures.alpha);
    // With no attempts at all, even the mean is absent.
    EXPECT_FALSE(ComputeStatistics(ClassResults()).figures.mean);
}

TEST(ChoiceGuess, LearnsTheKeyOnlyWhereTheAnswersAllowOneAndScoresRandomTicking) {
    // Variants 1 and 3 right: no answer had full marks, but the percents
    // leave one key.
    const Tickings partial = {{{{1}, 50}, 2}, {{{3, 4}, 0}, 1}, {{{2}, 0}, 1}, {{{1, 3, 4}, 50}, 1}, {{{3}, 50}, 1}};
    // Each entry pairs the ticked variants and their percent with a count of students. The key {1,
    // 3} fits them all if wrong ticks cancel right ones: {1} has 1 of 2, so 50; {3, 4} has one
    // right and one wrong, so 0; {1, 3, 4} has two right less one wrong, so 50.
    EXPECT_EQ(LearnedRightVariants(partial, 4), (std::vector<int>{1, 3}));
    const Tickings nothingRight = {{{{2}, 0}, 3}};
    // Knowing that {2} scores 0 leaves several possible keys, such as {1} or {3}, so none is
    // returned.
    EXPECT_FALSE(LearnedRightVariants(nothingRight, 4)) << "several keys fit";
    const Tickings contradicting = {{{{1}, 100}, 1}, {{{2}, 100}, 2}};
    // Two different answers both claim full marks, which no one key allows. The one given by two
    // students beats the one given by a single student.
    EXPECT_EQ(LearnedRightVariants(contradicting, 2), (std::vector<int>{2})) << "the commoner full-marks answer";

    const struct {
        // The expected scores are averages over every non-empty set of ticks. With 4 variants and
        // 2 right there are 15 sets: the two single right ticks give 0.5 each, the exact pair
        // gives 1, and the pair with one wrong tick gives 0.5 twice, so 3 / 15 = 0.2.
        int variants, right;
        double expected;
    } guesses[] = {{1, 1, 1.0}, {2, 1, 1.0 / 3}, {3, 1, 1.0 / 7}, {4, 2, 0.2}, {3, 3, 4.0 / 7}};
    for (const auto& c : guesses)
        EXPECT_NEAR(*RandomTickingScore(c.variants, c.right), c.expected, 1e-12) << c.variants << " " << c.right;
    // With no right variant there is no score to work out, so the result is empty.
    EXPECT_FALSE(RandomTickingScore(2, 0));
    // One set in 2^1000 - 1 scores here. That is close to the smallest numbers a double can hold,
    // and the result must still not become zero.
    EXPECT_GT(*RandomTickingScore(1000, 1), 0);
}

TEST(AttemptFolder, TakesEachAttemptFileOnceAndWarnsOnceForEachFileItSkips) {
    testing::TempDir folder;
    const auto write = [&](const std::string& name, const std::string& bytes) { folder.Write(name, bytes); };
    const auto record = FixedClass();
    write("Астрономия_Иванов.json", WriteAttemptRecord(record[0]));
    // The extension is matched without regard to case, so this file is taken.
    write("Астрономия_Петров.JSON", WriteAttemptRecord(record[1]));
    write("Астрономия_Иванов.htm", "<html></html>");
    // Names that begin with a dot are passed over without a warning, although the content is a
    // valid attempt. The .htm file and the folder ending in .json below are passed over in the
    // same way.
    write(".quizora-0123456789abcdef.tmp", WriteAttemptRecord(record[2]));
    write(".скрытый.json", WriteAttemptRecord(record[2]));
    write("Биология_Сидоров.json", WriteAttemptRecord(Record({Typed("Вопрос1", "да", 1, 1)}, "5,00", "Биология")));
    // Cutting the text at 200 bytes leaves incomplete JSON, as a half-written file would.
    write("Повреждён.json", WriteAttemptRecord(record[3]).substr(0, 200));
    std::string otherVersion = WriteAttemptRecord(record[4]);
    // The searched text is 12 characters long. If the writer's format changed and the text weren't
    // found, replace would throw, so the test can't quietly run on an unchanged version.
    otherVersion.replace(otherVersion.find("\"version\": 1"), 12, "\"version\": 2");
    write("Новая_версия.json", otherVersion);
    std::filesystem::create_directory(folder.Path() / "Вложенная.json");

    ClassResults results;
    AttemptFolderReader reader(folder.Path());
    const auto warnings = reader.ReadNew(results);
    EXPECT_EQ(results.Attempts(), 2);
    // The results object has no name of its own and takes the test of the first record added, so
    // this also needs an Астрономия file to be read before the Биология one.
    EXPECT_EQ(results.Test(), "Астрономия");
    ASSERT_EQ(warnings.size(), 3u);
    const struct {
        const char* file;
        const char* reason;
    } expected[] = {{"Биология_Сидоров.json", "другого теста"}, {"Новая_версия.json", "версии"}, {"Повреждён.json", "повреждён"}};
    // Warnings are looked up by file name, so their order isn't part of the test.
    for (const auto& c : expected) {
        const auto found = std::find_if(warnings.begin(), warnings.end(), [&](const SkippedAttemptFile& skipped) {
            return skipped.file.filename() == testing::U8Path(c.file);
        });
        ASSERT_NE(found, warnings.end()) << c.file;
        EXPECT_NE(found->reason.find(c.reason), std::string::npos) << found->reason;
        EXPECT_EQ(found->Warning(), testing::Utf8(folder.Path() / testing::U8Path(c.file)) + ": пропущен: " + found->reason);
    }
    EXPECT_EQ(reader.Skipped(), 3);

    // Nothing new: nothing read, nothing warned again. A damaged file that
    // is then completed is taken; a new file is taken.
    EXPECT_TRUE(reader.ReadNew(results).empty());
    // The blank lines after the record must not make it count as damaged.
    write("Повреждён.json", WriteAttemptRecord(record[3]) + "\n\n");
    write("Астрономия_Яковлев.json", WriteAttemptRecord(record[5]));
    EXPECT_TRUE(reader.ReadNew(results).empty());
    EXPECT_EQ(results.Attempts(), 4);
    EXPECT_EQ(reader.Taken(), 4);
    // The repaired file has moved from skipped to taken: 3 skipped became 2, and with the new file
    // 2 taken became 4.
    EXPECT_EQ(reader.Skipped(), 2);

    AttemptFolderReader missing(folder.Path() / "нет такой");
    // A folder that doesn't exist gives one warning and no exception.
    EXPECT_EQ(missing.ReadNew(results).size(), 1u);
}

}  // namespace
}  // namespace quizora

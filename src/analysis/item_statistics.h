#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/attempt_record.h"

// Item statistics of a class: which questions worked, learnt from the
// attempt files of one test (attempt_record.h). Reading a folder's attempt
// files is in attempt_folder.h.
//
// Every question's score is taken as a fraction of its maximum; a question
// an attempt did not ask counts for nothing in that question's figures. The
// formulas are written out in the teacher's guide (gather's section).
namespace quizora {

// What the definition says of a choice question. The editor, which has the
// test open, may give it; otherwise it is learnt from the attempts (an
// attempt with full marks ticked exactly the right variants).
struct ChoiceKey {
    int variants = 0;        // how many variants the question shows
    std::vector<int> right;  // the right variants' numbers, from 1
};

// What a teacher should look at in a question. A set of them is a bit mask.
enum class ItemFlag : std::uint32_t {
    TooHard = 1u << 0,                 // facility under HardFacility
    TooEasy = 1u << 1,                 // facility over EasyFacility
    WeakDiscrimination = 1u << 2,      // discrimination from 0 up to WeakDiscrimination
    NegativeDiscrimination = 1u << 3,  // the weaker students do better on it
    WrongVariantPreferred = 1u << 4,   // a wrong variant ticked more often than a right one
    RightVariantIgnored = 1u << 5,     // a right variant almost nobody ticks
};
inline constexpr ItemFlag AllItemFlags[] = {ItemFlag::TooHard, ItemFlag::TooEasy, ItemFlag::WeakDiscrimination,
                                            ItemFlag::NegativeDiscrimination, ItemFlag::WrongVariantPreferred,
                                            ItemFlag::RightVariantIgnored};

// The thresholds of the flags, in percent.
inline constexpr double HardFacility = 20;
inline constexpr double EasyFacility = 90;
inline constexpr double WeakDiscrimination = 15;
inline constexpr double IgnoredRightVariant = 10;  // share of the answered attempts that ticked it

using ItemFlags = std::uint32_t;
inline bool Has(ItemFlags flags, ItemFlag flag) { return (flags & static_cast<std::uint32_t>(flag)) != 0; }

// The flag for a teacher, in Russian ("Слишком трудный вопрос").
std::string_view ItemFlagText(ItemFlag flag);
// The flag in the CSV table: a short English word ("too_hard").
std::string_view ItemFlagCode(ItemFlag flag);

// One variant of a choice question: how many of the attempts that answered
// the question ticked it.
struct VariantShare {
    int variant = 0;             // its number, from 1
    double percent = 0;          // of the attempts that answered the question
    std::optional<bool> right;   // none when the key is unknown
};

// A wrong answer given by several students: a typed text, or an order with
// its variants joined by " → ".
struct AnswerCount {
    std::string answer;
    int count = 0;
};

// One question (section) of the test. Figures are in percent; none where
// the class does not determine them (too few attempts, no spread).
struct ItemRow {
    std::string section;
    std::string theme;  // as the first attempt that asked it names it
    AnswerMode mode = AnswerMode::Choice;
    int attempts = 0;  // attempts that asked it
    std::optional<double> facility;        // mean score
    std::optional<double> sd;              // sample standard deviation of the score
    std::optional<double> randomGuess;     // expected score of an answer given at random
    std::optional<double> discrimination;  // correlation of the score with the rest of the test
    std::optional<double> efficiency;      // discrimination over the largest possible for its scores
    std::vector<VariantShare> variants;    // choice: every variant, in order
    std::vector<AnswerCount> wrongAnswers; // typed and ordering: the most frequent wrong ones, most frequent first
    ItemFlags flags = 0;
};

// The test as a whole: results in percent of the maximum, alpha in percent,
// skewness a plain number.
struct TestFigures {
    int attempts = 0;
    std::optional<double> mean;
    std::optional<double> median;
    std::optional<double> sd;
    std::optional<double> skewness;
    std::optional<double> alpha;  // Cronbach's alpha
    std::optional<double> sem;    // standard error of measurement: sd · sqrt(1 − alpha)
};

// How many attempts got each mark, in the order of the marks' values
// (marks that are no number last, in their text's order).
struct MarkCount {
    std::string mark;
    int count = 0;
};

struct ItemStatistics {
    std::string test;
    TestFigures figures;
    std::vector<ItemRow> items;           // in the order the questions first appear
    std::vector<MarkCount> marks;
    std::array<int, 10> resultBins{};     // results in percent: 0–10, 10–20, …, 90–100 (the last holds 100)
};

// The attempts of one test, taken one at a time as they arrive. Kept
// compact: what the statistics need, not the records.
class ClassResults {
public:
    // `test` empty: the first record taken decides the test.
    explicit ClassResults(std::string test = {});

    // Takes the record; false, leaving everything as it was, when it is of
    // another test.
    bool Add(const AttemptRecord& record);

    const std::string& Test() const { return test_; }
    int Attempts() const { return static_cast<int>(attempts_.size()); }

    // The definition's key of a choice question, where it is known; it
    // takes precedence over the key learnt from the attempts.
    void SetChoiceKey(const std::string& section, ChoiceKey key);

private:
    friend ItemStatistics ComputeStatistics(const ClassResults& results);

    struct Score {
        int item = 0;
        double fraction = 0;  // of the question's maximum
        double points = 0;
        double maxPoints = 0;
    };
    struct Attempt {
        std::vector<Score> scores;
        double points = 0;
        double maxPoints = 0;
        double percent = 0;
        std::string mark;
    };
    struct Item {
        std::string section;
        std::string theme;
        AnswerMode mode = AnswerMode::Choice;
        int answered = 0;
        std::vector<int> ticks;                                  // choice: per variant (index = number − 1)
        std::map<std::pair<std::vector<int>, int>, int> tickings;  // choice: (ticked, percent) → attempts
        std::size_t orderLength = 0;                              // ordering: variants in an answer
        std::map<std::string, int> wrongAnswers;                  // typed and ordering
    };
    int ItemOf(const AnsweredQuestion& question);

    std::string test_;
    std::vector<Attempt> attempts_;
    std::vector<Item> items_;
    std::unordered_map<std::string, int> itemBySection_;
    std::map<std::string, ChoiceKey> givenKeys_;
};

// The statistics of the attempts taken so far.
ItemStatistics ComputeStatistics(const ClassResults& results);

}  // namespace quizora

/*
 * Turns the collected attempts of one test into figures for each question and for the test as a
 * whole. ComputeStatistics first regroups the scores from attempts to questions, then builds a row
 * per question, and lastly works out the totals, the marks and the bins. A figure the sample
 * cannot determine stays absent through all steps instead of becoming 0. Flags are set last on a
 * row, because they are read off the figures and variant shares already in it.
 */
#include "analysis/item_statistics.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "analysis/choice_guess.h"
#include "analysis/sample_figures.h"

namespace quizora {
namespace {

constexpr std::size_t ShownWrongAnswers = 5;

// An absent fraction stays absent, so "not determined" is never shown as 0 percent.
std::optional<double> Percent(std::optional<double> fraction) {
    if (!fraction) return std::nullopt;
    return *fraction * 100;
}

// n! as the gamma function of n + 1: 4 gives 24. Being a double it cannot wrap round as an integer
// would; for very long orders it becomes infinity, and the 100 / n! made from it becomes 0.
double Factorial(std::size_t n) { return std::tgamma(static_cast<double>(n) + 1); }

// The map hands the answers over in text order and the sort is stable, so equal counts stay in
// text order and the cut falls in the same place on every run. Counts a:2, b:5, c:2 come out as b,
// a, c.
std::vector<AnswerCount> MostFrequent(const std::map<std::string, int>& answers) {
    std::vector<AnswerCount> counts;
    for (const auto& [answer, count] : answers) counts.push_back({answer, count});
    std::stable_sort(counts.begin(), counts.end(), [](const AnswerCount& a, const AnswerCount& b) { return a.count > b.count; });
    if (counts.size() > ShownWrongAnswers) counts.resize(ShownWrongAnswers);
    return counts;
}

// The mark as a number, with a comma or a full stop before the decimals: "4,5" gives 4.5. The
// whole text has to be a number, so "5+" gives none. Texts that parse as infinity or "nan" are
// refused too; a NaN would break the ordering of the marks.
std::optional<double> MarkValue(const std::string& mark) {
    std::string text = mark;
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Adds the flag and never clears one, so the row's flags have to start at 0.
void SetFlag(ItemFlags& flags, ItemFlag flag, bool on) {
    if (on) flags |= static_cast<ItemFlags>(flag);
}

// Needs the row's figures and variants filled in. A missing figure raises no flag, and a value
// exactly on the facility thresholds, 20 or 90, raises none either.
void AddFlags(ItemRow& row) {
    if (row.facility) {
        SetFlag(row.flags, ItemFlag::TooHard, *row.facility < HardFacility);
        SetFlag(row.flags, ItemFlag::TooEasy, *row.facility > EasyFacility);
    }
    if (row.discrimination) {
        SetFlag(row.flags, ItemFlag::NegativeDiscrimination, *row.discrimination < 0);
        SetFlag(row.flags, ItemFlag::WeakDiscrimination, *row.discrimination >= 0 && *row.discrimination < WeakDiscrimination);
    }
    // The least ticked right variant is set against the most ticked wrong one. With right variants
    // at 60 and 25 percent and a wrong one at 40, the pair is 25 and 40, so WrongVariantPreferred
    // is set; 25 is not under 10, so RightVariantIgnored is not.
    std::optional<double> leastRight, mostWrong;
    for (const VariantShare& variant : row.variants) {
        // Asks whether the key is known, not whether the variant is right. Without a key both
        // extremes stay empty and neither variant flag can be set.
        if (!variant.right) continue;
        std::optional<double>& kept = *variant.right ? leastRight : mostWrong;
        if (!kept || (*variant.right ? variant.percent < *kept : variant.percent > *kept)) kept = variant.percent;
    }
    SetFlag(row.flags, ItemFlag::WrongVariantPreferred, leastRight && mostWrong && *mostWrong > *leastRight);
    SetFlag(row.flags, ItemFlag::RightVariantIgnored, leastRight && *leastRight < IgnoredRightVariant);
}

}  // namespace

// Takes one flag, not a mask: a combination matches no case and gives an empty text.
std::string_view ItemFlagText(ItemFlag flag) {
    switch (flag) {
        case ItemFlag::TooHard: return "почти никто не отвечает верно";
        case ItemFlag::TooEasy: return "почти все отвечают верно";
        case ItemFlag::WeakDiscrimination: return "слабо отличает сильных учеников от слабых";
        case ItemFlag::NegativeDiscrimination: return "слабые ученики отвечают лучше сильных";
        case ItemFlag::WrongVariantPreferred: return "неверный вариант выбирают чаще верного";
        case ItemFlag::RightVariantIgnored: return "верный вариант почти никто не отмечает";
    }
    return "";
}

std::string_view ItemFlagCode(ItemFlag flag) {
    switch (flag) {
        case ItemFlag::TooHard: return "too_hard";
        case ItemFlag::TooEasy: return "too_easy";
        case ItemFlag::WeakDiscrimination: return "weak_discrimination";
        case ItemFlag::NegativeDiscrimination: return "negative_discrimination";
        case ItemFlag::WrongVariantPreferred: return "wrong_variant_preferred";
        case ItemFlag::RightVariantIgnored: return "right_variant_ignored";
    }
    return "";
}

ItemStatistics ComputeStatistics(const ClassResults& results) {
    ItemStatistics statistics;
    statistics.test = results.test_;
    const auto& attempts = results.attempts_;

    // Per question: its scores, and the rest of the test beside each, as
    // fractions of their maxima.
    const std::size_t itemCount = results.items_.size();
    // scores and points get an entry for each attempt that asked the question. rests and
    // restScores are filled together, so equal indexes belong to one attempt; they can be shorter
    // than scores.
    std::vector<std::vector<double>> scores(itemCount), rests(itemCount), restScores(itemCount), points(itemCount);
    std::vector<double> percents, totals;
    std::size_t askedSum = 0;
    for (const auto& attempt : attempts) {
        percents.push_back(attempt.percent);
        double total = 0;
        for (const auto& score : attempt.scores) {
            scores[score.item].push_back(score.fraction);
            points[score.item].push_back(score.points);
            total += score.points;
            // 0 when the question is the whole test: there is no rest to compare with, and the
            // division is skipped. Otherwise, with 7 of 10 points in all and 2 of 3 on the
            // question, the rest is 5 / 7.
            const double restMaximum = attempt.maxPoints - score.maxPoints;
            if (restMaximum > 0) {
                restScores[score.item].push_back(score.fraction);
                rests[score.item].push_back((attempt.points - score.points) / restMaximum);
            }
        }
        totals.push_back(total);
        askedSum += attempt.scores.size();
    }

    for (std::size_t i = 0; i < itemCount; ++i) {
        const auto& item = results.items_[i];
        ItemRow row;
        row.section = item.section;
        row.theme = item.theme;
        row.mode = item.mode;
        row.attempts = static_cast<int>(scores[i].size());
        row.facility = Percent(sample::Mean(scores[i]));
        row.sd = Percent(sample::StandardDeviation(scores[i]));
        row.discrimination = Percent(sample::Correlation(restScores[i], rests[i]));
        row.efficiency = Percent(sample::CorrelationEfficiency(restScores[i], rests[i]));
        switch (item.mode) {
            case AnswerMode::Typed:
                row.randomGuess = 0;
                break;
            case AnswerMode::Ordering:
                // Four variants have 24 orders, so a random one scores 100 / 24, about 4.2
                // percent. Without a known length the figure stays absent.
                if (item.orderLength > 0) row.randomGuess = 100 / Factorial(item.orderLength);
                break;
            case AnswerMode::Choice: {
                const auto given = results.givenKeys_.find(item.section);
                // The count grows to cover the ticks seen, the given key and the highest right
                // number. Ticks for 3 variants and a right list of 1 and 5 give 5 rows. The list
                // has to be in ascending order, for back() here and for the binary search below.
                int variants = static_cast<int>(item.ticks.size());
                std::optional<std::vector<int>> right;
                if (given != results.givenKeys_.end()) {
                    variants = std::max(variants, given->second.variants);
                    right = given->second.right;
                } else {
                    right = LearnedRightVariants(item.tickings, variants);
                }
                if (right && !right->empty()) variants = std::max(variants, right->back());
                if (right) row.randomGuess = Percent(RandomTickingScore(variants, static_cast<int>(right->size())));
                for (int number = 1; number <= variants; ++number) {
                    VariantShare share{number, 0, std::nullopt};
                    const std::size_t index = static_cast<std::size_t>(number - 1);
                    // A variant beyond the recorded ticks keeps 0 percent. One attempt may tick
                    // several variants, so the shares need not add up to 100.
                    if (item.answered > 0 && index < item.ticks.size()) share.percent = 100.0 * item.ticks[index] / item.answered;
                    if (right) share.right = std::binary_search(right->begin(), right->end(), number);
                    row.variants.push_back(share);
                }
                break;
            }
        }
        row.wrongAnswers = MostFrequent(item.wrongAnswers);
        AddFlags(row);
        statistics.items.push_back(std::move(row));
    }

    TestFigures& figures = statistics.figures;
    figures.attempts = static_cast<int>(attempts.size());
    figures.mean = sample::Mean(percents);
    figures.median = sample::Median(percents);
    figures.sd = sample::StandardDeviation(percents);
    figures.skewness = sample::Skewness(percents);
    // Cronbach's alpha over the points: k questions an attempt asks, the
    // sum of their variances over the variance of the total. Where attempts
    // draw their questions from a larger set, the sum is k times the mean
    // variance of a question of the set.
    const double asked = attempts.empty() ? 0 : static_cast<double>(askedSum) / static_cast<double>(attempts.size());
    // Questions with fewer than two scores have no variance and stay out of the mean.
    double varianceSum = 0;
    int varianceCount = 0;
    for (const auto& itemPoints : points)
        if (const auto variance = sample::Variance(itemPoints)) varianceSum += *variance, ++varianceCount;
    const auto totalVariance = sample::Variance(totals);
    // With one question asked, asked - 1 would be 0, and totals without spread would divide by 0.
    // Four questions of mean variance 0.5 and a total variance of 5 give 4/3 · (1 − 2/5) = 0.8,
    // stored as 80.
    if (asked > 1 && varianceCount > 0 && totalVariance && *totalVariance > 1e-12) {
        const double alpha = asked / (asked - 1) * (1 - asked * (varianceSum / varianceCount) / *totalVariance);
        figures.alpha = alpha * 100;
        // Above 1 the root would have no real value. A negative alpha is let through and makes sem
        // larger than sd.
        if (figures.sd && alpha <= 1) figures.sem = *figures.sd * std::sqrt(1 - alpha);
    }

    std::map<std::string, int> marks;
    for (const auto& attempt : attempts) {
        ++marks[attempt.mark];
        // A bin includes its lower bound: 70 goes to bin 7. 100 would give 10 and is clamped into
        // bin 9.
        const int bin = std::clamp(static_cast<int>(std::floor(attempt.percent / 10)), 0, 9);
        ++statistics.resultBins[static_cast<std::size_t>(bin)];
    }
    for (const auto& [mark, count] : marks) statistics.marks.push_back({mark, count});
    // Numbers come first by value, so "9" stands before "10", which text order would reverse.
    // Other marks follow, kept in the map's text order by the stable sort. "4,5" and "4.5" compare
    // equal but remain two entries.
    std::stable_sort(statistics.marks.begin(), statistics.marks.end(), [](const MarkCount& a, const MarkCount& b) {
        const auto x = MarkValue(a.mark), y = MarkValue(b.mark);
        if (x && y) return *x < *y;
        return x.has_value() && !y.has_value();
    });
    return statistics;
}

}  // namespace quizora

#include "testing/completion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "media/media_presenter.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/numbers.h"
#include "results/report_files.h"
#include "results/statement.h"
#include "start/program.h"
#include "testing/protocol_line.h"

namespace quizora {
namespace {

// The protocol lines start after the five header lines of the start press.
constexpr std::size_t HeaderLines = 5;
constexpr std::int32_t DefaultMarkScale = 5;

// Marks completion in progress for as long as it runs. A Next press has set
// the guard already; a timer expiry has not.
class CompletionGuard {
public:
    explicit CompletionGuard(AttemptState& attempt) : attempt_(attempt), wasBusy_(attempt.busy) {
        attempt_.busy = true;
    }
    ~CompletionGuard() { attempt_.busy = wasBusy_; }
    CompletionGuard(const CompletionGuard&) = delete;
    CompletionGuard& operator=(const CompletionGuard&) = delete;

private:
    AttemptState& attempt_;
    bool wasBusy_;
};

// `value` in decimal with at least `width` digits.
std::string Padded(int value, std::size_t width) {
    std::string text = std::to_string(value);
    return text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// A threshold that grades: a whole number other than 0. An empty text, 0,
// or a text that is no number gives no verdict.
std::optional<std::int32_t> Threshold(std::string_view text) {
    const auto value = TryParseNumber(text);
    if (!value || *value == 0) return std::nullopt;
    return value;
}

// The mark with the pattern "0.00". It is a whole number of hundredths, so
// it needs no rounding.
std::string FormatMark(long long hundredths, std::string_view decimalSeparator) {
    const bool negative = hundredths < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(hundredths) : static_cast<unsigned long long>(hundredths);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += decimalSeparator;
    const unsigned long long fraction = magnitude % 100;
    if (fraction < 10) text += '0';
    text += std::to_string(fraction);
    return text;
}

}  // namespace

void CompleteTest(Program& program, bool expired) {
    AttemptState& attempt = program.attempt;
    if (attempt.completed) return;
    // Set at once, so an expiry arriving while the lists are walked finds
    // the attempt complete, and a failure part-way cannot grade it twice.
    attempt.completed = true;
    CompletionGuard guard(attempt);

    TestingScreen& form3 = program.form3;
    ResultsScreen& form4 = program.form4;
    const PersonalDataScreen& form2 = program.form2;
    std::vector<ReportLine>& report = form4.Report;

    if (expired) {
        RewindPlayingMedia(program);
        report.push_back({0, W("Время отведенное на тестирование истекло!")});
    }

    // Sums over the protocol lines; anything that does not read as a number adds nothing.
    long long percentSum = 0;
    long long pointsSum = 0;
    for (std::size_t i = HeaderLines; i < report.size(); ++i) {
        program.windows.Pump();
        if (i >= report.size()) break;
        if (const auto percent = ProtocolPercent(report[i].text)) percentSum += *percent;
        if (const auto points = ProtocolPoints(report[i].text)) pointsSum += *points;
    }
    attempt.PointsTotal = static_cast<int>(pointsSum);
    const long long questionCount = static_cast<long long>(attempt.voprosy.size());
    attempt.ResultPercent =
        questionCount == 0 ? 0 : static_cast<int>(percentSum / questionCount);

    // Only protocol lines (those with a tag) count: a name or group holding
    // the verdict word earns nothing.
    int rightCount = 0;
    for (std::size_t i = 0; i < report.size(); ++i) {
        program.windows.Pump();
        if (i < report.size() && report[i].tag != 0 && ProtocolLineIsRight(report[i].text)) ++rightCount;
    }
    attempt.RightCount = rightCount;
    attempt.WrongCount = static_cast<int>(questionCount - rightCount);

    const auto append = [&](std::string text) { report.push_back({0, std::move(text)}); };
    append("");
    append(std::string(W("Количество вопросов = ")) + std::to_string(questionCount));
    append(std::string(W("Верные ответы = ")) + std::to_string(attempt.RightCount));
    append(std::string(W("Неверные ответы = ")) + std::to_string(attempt.WrongCount));
    append("");
    append(std::string(W("Количество баллов = ")) + std::to_string(attempt.PointsTotal));
    append(std::string(W("Баллы в процентах = ")) + std::to_string(attempt.ResultPercent) + " %");

    if (!attempt.themelist.empty()) {
        append("");
        append(W("Результаты тестирования по темам:"));
        for (std::size_t i = 0; i < attempt.themelist.size(); ++i) {
            append(attempt.themelist[i] + " = " + (i < attempt.TBalls.size() ? attempt.TBalls[i] : std::string()));
        }
    }

    form3.timerRunning = false;

    std::string otmetka, zachetOptions, zachet, zachetBalls, discipline, avtorName;
    {
        const auto definition = program.OpenDefinition();
        const auto setting = [&](std::string_view key) { return definition->ReadString(keys::Questions, key, ""); };
        otmetka = setting(keys::Otmetka);
        zachetOptions = setting(keys::ZachetOptions);
        zachet = setting(keys::Zachet);
        zachetBalls = setting(keys::ZachetBalls);
        discipline = setting(keys::Discipline);
        avtorName = setting(keys::AvtorName);
    }

    // A scale that is no whole number grades on the default scale, so the
    // attempt still ends with its results shown and saved.
    const std::int32_t scale = TryParseNumber(otmetka).value_or(DefaultMarkScale);
    const std::string mark =
        FormatMark(static_cast<long long>(scale) * attempt.ResultPercent, program.platform.DecimalSeparator());
    append("");
    append(std::string(W("ОЦЕНКА = ")) + mark);

    std::optional<bool> passed;
    std::string thresholdText;
    if (zachetOptions == values::Procent) {
        if (const auto threshold = Threshold(zachet)) {
            thresholdText = std::string(W("ПОРОГ ДЛЯ ЗАЧЁТА = ")) + zachet + "%";
            passed = attempt.ResultPercent >= *threshold;
        }
    } else if (zachetOptions == values::Balls) {
        if (const auto threshold = Threshold(zachetBalls)) {
            thresholdText = std::string(W("ПОРОГ ДЛЯ ЗАЧЁТА = ")) + zachetBalls + W(" (значение в баллах)").str();
            passed = attempt.PointsTotal >= *threshold;
        }
    }
    if (passed) {
        const std::string verdict = *passed ? W("РЕЗУЛЬТАТ: ЗАЧТЕНО!").str() : W("РЕЗУЛЬТАТ: НЕЗАЧТЕНО!").str();
        append("");
        append(thresholdText);
        append(verdict);
        form4.res = verdict;
        form4.porog = thresholdText;
        form4.passed = *passed;
    }

    form3.visible = false;
    form4.reportSelection = 0;
    form4.fio = form2.pole1 + " = " + form2.fio;
    form4.group = form2.pole2 + " = " + form2.group;

    form4.Label2 = std::string(W("Оценка за тест = ")) + mark;
    form4.ocenka = mark;
    form4.Label3 = std::string(W("Баллы в процентах = ")) + std::to_string(attempt.ResultPercent) + " %";
    form4.visible = true;
    form3.timerRunning = false;
    form3.timervRunning = false;

    // One reading of the clock gives both the time and the date of completion.
    const LocalDateTime now = program.platform.Now();
    const std::string timeSeparator = program.platform.TimeSeparator();
    const std::string time =
        Padded(now.hour, 2) + timeSeparator + Padded(now.minute, 2) + timeSeparator + Padded(now.second, 2);
    const std::string date = Padded(now.day, 2) + "." + Padded(now.month, 2) + "." + Padded(now.year, 4);
    auto& row = form4.vsource;
    row.push_back(date);
    row.push_back(time);
    row.push_back(discipline.empty() ? W("неизвестно").str() : discipline);
    row.push_back(form2.TestName);
    row.push_back(form2.fio);
    row.push_back(form2.group);
    row.push_back(std::to_string(attempt.RightCount));
    row.push_back(std::to_string(attempt.WrongCount));
    row.push_back(std::to_string(attempt.PointsTotal));
    row.push_back(mark);
    row.push_back(avtorName.empty() ? W("отсутствует").str() : avtorName);

    BuildStatement(program);
    AutoSave(program);

    MediaCleanup(program);
}

}  // namespace quizora

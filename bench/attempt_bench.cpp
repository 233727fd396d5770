// An attempt at a large test through the core, over the fake platform and
// windows of the unit tests: the Next press, and the completion with the
// statement and the automatic save.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fake_platform.h"
#include "fake_window_host.h"
#include "package/cp1251.h"
#include "sample_words.h"
#include "package/package_writer.h"
#include "package/streams.h"
#include "results/report_files.h"
#include "app/program.h"
#include "start/start_press.h"
#include "temp_dir.h"
#include "results/completion.h"
#include "testing/navigation.h"

namespace quizora::bench {
namespace {

constexpr int QuestionCount = 5000;
constexpr int ThemeCount = 12;

std::string ThemeName(int index) { return cp1251::FromUtf8("Тема ") + std::to_string(index + 1); }

// 5,000 questions in Windows-1251 with CR LF line ends: three in five are
// check lists of three to six variants, one in five typed answers, one in
// five orderings of three to five entries. Every question has a theme, and
// the themes' counts add up to all questions, so the attempt asks them all.
std::string MakeDefinition(const std::filesystem::path& autoSaveFolder) {
    SampleWords words(2024);
    std::string text = "[Questions]\r\nLauch=QuizoraAttemptBench\r\nRandom=yes\r\nKolvoType=1\r\nNazad=yes\r\n"
                       "GeneralTime=da\r\nTime=600\r\nFormat=TXT\r\nZachetOptions=procent\r\nZachet=60\r\n"
                       "Otmetka=5\r\nAutoSavePath=" +
                       autoSaveFolder.string() + "\r\n";
    text += cp1251::FromUtf8("Fio=Фамилия, имя, отчество\r\nGroup=Класс\r\nDiscipline=Физика\r\n"
                             "AvtorName=Иванова Мария Петровна\r\n");
    text += "[Version]\r\nVersion=3\r\n";

    std::array<int, ThemeCount> themeCounts{};
    std::string questions;
    for (int q = 1; q <= QuestionCount; ++q) {
        const int theme = static_cast<int>(words.Next() % ThemeCount);
        ++themeCounts[static_cast<std::size_t>(theme)];
        questions += "[" + std::to_string(q) + "]\r\n";
        questions += "Vopros=" + words.Sentence(70, ':') + "#" + words.Sentence(40, '?') + "\r\n";
        const int kind = q % 5;
        if (kind == 3) {
            questions += "TypeOtvet=1\r\nKeyBoard=" + words.Sentence(8, ' ').substr(0, 8) + "\r\n";
        } else if (kind == 4) {
            const int count = 3 + static_cast<int>(words.Next() % 3);
            questions += "TypeOtvet=2\r\nNumberOtvet=" + std::to_string(count) + "\r\n";
            std::string order;
            for (int v = 1; v <= count; ++v) {
                const std::string entry = words.Sentence(25, '.');
                questions += std::to_string(v) + "=" + entry + "\r\n";
                order += entry + "#";
            }
            questions += "Str=" + order + "\r\n";
        } else {
            const int count = 3 + static_cast<int>(words.Next() % 4);
            questions += "TypeOtvet=0\r\nNumberOtvet=" + std::to_string(count) + "\r\n";
            for (int v = 1; v <= count; ++v) questions += std::to_string(v) + "=" + words.Sentence(30, '.') + "\r\n";
            questions += "TrueOtvet=" + std::to_string(1 + words.Next() % static_cast<std::uint32_t>(count));
            if (q % 2 == 0) questions += "," + std::to_string(1 + words.Next() % static_cast<std::uint32_t>(count));
            questions += "\r\n";
        }
        questions += "Ball=" + std::to_string(1 + q % 3) + "\r\nTheme=" + ThemeName(theme) + "\r\n";
        questions += "Obver=" + words.Sentence(60, '.') + "\r\n";
    }
    text += "[Themes]\r\n";
    for (int i = 0; i < ThemeCount; ++i)
        text += ThemeName(i) + "=" + std::to_string(themeCounts[static_cast<std::size_t>(i)]) + "\r\n";
    return text + questions;
}

// A program with the test loaded and started, as after the start press.
class StartedAttempt {
public:
    StartedAttempt() : definition_(MakeDefinition(autoSave_.Path())) {
        MemoryStream stream(BuildPackagedFile(
            "player", {DefinitionEntry(cp1251::FromUtf8("Физика.qz"), definition_)}));
        program_.package.LoadFromStream(stream);
        program_.testName = cp1251::FromUtf8("Физика");
        program_.attempt.EnterFullName(cp1251::FromUtf8("Иванов Иван"));
        program_.attempt.EnterGroup("11");
        StartPress(program_);
    }

    Program& program() { return program_; }
    std::size_t DefinitionSize() const { return definition_.size(); }
    const std::filesystem::path& AutoSaveFolder() const { return autoSave_.Path(); }

private:
    testing::TempDir autoSave_;
    std::string definition_;
    testing::FakePlatform platform_;
    testing::FakeWindowHost windows_;
    Program program_{platform_, windows_};
};

// What the testing window and the results window hold between presses.
struct AttemptSnapshot {
    Attempt attempt;
    AttemptResult result;

    static AttemptSnapshot Of(const Program& program) { return {program.attempt, program.result}; }
    void RestoreTo(Program& program) const {
        program.attempt = attempt;
        program.result = result;
    }
};

// An answer to the question on screen: every third one wrong.
void Answer(Program& program) {
    Attempt& attempt = program.attempt;
    const bool right = attempt.Current() % 3 != 0;
    switch (attempt.Shown().area) {
        case AnswerArea::CheckList:
            for (const std::string& number : attempt.RightVariants())
                attempt.TickVariant(static_cast<std::size_t>(std::stoi(number) - 1), true);
            if (!right || attempt.RightVariants().empty()) attempt.TickVariant(attempt.Answer().ticked.size() - 1, true);
            break;
        case AnswerArea::Typed:
            attempt.TypeAnswer(right ? attempt.ExpectedTyped() : "?");
            break;
        case AnswerArea::Ordering:
            if (right) {
                std::vector<std::string> order = attempt.Answer().order;
                std::sort(order.begin(), order.end());
                attempt.SetOrderEntries(std::move(order));
            }
            break;
    }
}

// Each iteration is one Next press on a question of the 5,000: the answer is
// scored and the next question shown. At the last question the attempt is
// put back to its start outside the measured time.
void BM_NextPress(benchmark::State& state) {
    StartedAttempt started;
    Program& program = started.program();
    if (static_cast<int>(program.attempt.Questions().size()) != QuestionCount || !program.attempt.Underway()) {
        state.SkipWithError("the test did not start with all its questions");
        return;
    }
    const AttemptSnapshot start = AttemptSnapshot::Of(program);
    const int last = QuestionCount - 1;
    std::int64_t presses = 0;
    for (auto _ : state) {
        if (program.attempt.Current() == last) {
            state.PauseTiming();
            start.RestoreTo(program);
            state.ResumeTiming();
        }
        Answer(program);
        const int before = program.attempt.Current();
        NextPress(program);
        if (program.attempt.Current() != before + 1) {
            state.SkipWithError("a Next press did not move on");
            break;
        }
        ++presses;
    }
    state.counters["definition_MB"] = static_cast<double>(started.DefinitionSize()) / (1024.0 * 1024.0);
    state.counters["presses"] = static_cast<double>(presses);
}

// The attempt after its 5,000 answers: the protocol holds a line for every
// question and the theme sums are filled. Only CompleteTest is measured:
// the summary, the results window, the statement and the automatic save of
// the report and the statement into a temporary folder. With `replace` 0
// the folder holds no earlier files (they are removed outside the measured
// time); with 1 each save replaces the files of the iteration before, as a
// second attempt by the same student does.
void BM_CompleteTest(benchmark::State& state) {
    const bool replace = state.range(0) != 0;
    StartedAttempt started;
    Program& program = started.program();
    Attempt& attempt = program.attempt;
    if (static_cast<int>(attempt.Questions().size()) != QuestionCount || attempt.Themes().size() != ThemeCount) {
        state.SkipWithError("the test did not start with all its questions and themes");
        return;
    }
    // Each question is answered as scoring records it: theme points, outcome, protocol line.
    for (int number = 1; number <= QuestionCount; ++number) {
        const bool right = number % 3 != 0;
        const int points = right ? 1 + number % 3 : 0;
        attempt.GoToQuestion(number - 1);
        QuestionKeys own;
        own.theme = attempt.Themes()[static_cast<std::size_t>(number % ThemeCount)];
        attempt.TakeTheme(own);
        attempt.AwardThemePoints(points);
        attempt.RecordAnswer(attempt.OutcomeOf(points, 3, right ? 100 : 0), right, right ? "100" : "0",
                             std::to_string(points));
    }
    attempt.GoToQuestion(QuestionCount - 1);
    const AttemptSnapshot answered = AttemptSnapshot::Of(program);

    const std::filesystem::path report = started.AutoSaveFolder() / "Физика_Иванов Иван.txt";
    const std::filesystem::path statement = started.AutoSaveFolder() / "Физика_Иванов Иван.htm";
    std::size_t reportLines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        answered.RestoreTo(program);
        if (!replace) {
            std::filesystem::remove(report);
            std::filesystem::remove(statement);
        }
        state.ResumeTiming();
        CompleteTest(program, false);
        reportLines = program.attempt.Protocol().size();
    }
    if (!attempt.Completed() || !std::filesystem::exists(statement) ||
        std::filesystem::file_size(report) != TextReport(program.attempt.Protocol()).size()) {
        state.SkipWithError("the attempt was not completed and saved");
        return;
    }
    state.counters["report_lines"] = static_cast<double>(reportLines);
    state.counters["report_KB"] = static_cast<double>(std::filesystem::file_size(report)) / 1024.0;
    state.counters["definition_MB"] = static_cast<double>(started.DefinitionSize()) / (1024.0 * 1024.0);
}

BENCHMARK(BM_NextPress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompleteTest)->ArgName("replace")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quizora::bench

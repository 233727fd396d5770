// The editor on a large test: opening the definition until it is ready to
// type in, and one keystroke with the findings refresh that follows it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "sample_words.h"
#include "studio_project.h"
#include "temp_dir.h"

namespace quizora::bench {
namespace {

constexpr int QuestionCount = 5000;
constexpr int ThemeCount = 12;

// The shape of BM_SetText's definition: settings, themes and 5,000 choice
// questions of four variants, Windows-1251, CR LF.
std::string MakeStudioDefinition() {
    SampleWords words(4242);
    std::string text = "[Questions]\r\nRandom=yes\r\nKolvoType=1\r\nNazad=yes\r\nGeneralTime=da\r\nTime=45\r\n"
                       "Format=TXT\r\nZachetOptions=procent\r\nZachet=60\r\nOtmetka=5\r\n";
    text += "[Version]\r\nVersion=3\r\n";
    text += SampleThemesAndQuestions(words, QuestionCount, ThemeCount, "Media=\r\n");
    return text;
}

struct DefinitionFile {
    testing::TempDir dir;
    std::filesystem::path file = dir.Write("bench.ini", MakeStudioDefinition());
};

const DefinitionFile& Definition() {
    static const DefinitionFile definition;
    return definition;
}

// Open: read and index the file, the first findings, the themes and the
// first screen of the question list.
void BM_StudioOpen(benchmark::State& state) {
    const auto& definition = Definition();
    std::size_t findings = 0;
    for (auto _ : state) {
        studio::StudioProject project;
        project.Open(definition.file);
        findings = project.Check().size();
        benchmark::DoNotOptimize(project.Document().Themes());
        for (int q = 0; q < 30; ++q) benchmark::DoNotOptimize(project.Document().Question(q));
    }
    state.counters["questions"] = QuestionCount;
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["definition_MB"] =
        static_cast<double>(std::filesystem::file_size(definition.file)) / (1024.0 * 1024.0);
}

// The large test open in the editor, typing into the text of a question in
// the middle.
class Typing {
public:
    Typing() {
        project.Open(Definition().file);
        text_ = project.Document().QuestionValue(Question, keys::Vopros).value_or("");
    }
    void Keystroke() {
        text_ += 'a';
        project.Document().SetQuestionValue(Question, keys::Vopros, text_, "question-text");
    }

    studio::StudioProject project;

private:
    static constexpr int Question = QuestionCount / 2;
    std::string text_;
};

// One keystroke in the text of a question in the middle, then the findings
// refresh the window runs after it.
void BM_StudioKeystrokeAndFindings(benchmark::State& state) {
    Typing typing;
    for (auto _ : state) {
        typing.Keystroke();
        benchmark::DoNotOptimize(typing.project.Check());
    }
}

// The keystroke alone, without the findings.
void BM_StudioKeystroke(benchmark::State& state) {
    Typing typing;
    for (auto _ : state) typing.Keystroke();
}

BENCHMARK(BM_StudioOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudioKeystrokeAndFindings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudioKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quizora::bench

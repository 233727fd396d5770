// Readers of outside text on inputs made to find work that grows with the
// square of their size: each case is 4 MB of one pattern repeated, read as
// quizora-pack import or the editor reads it. Goal: every case under 2 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "exchange/bank_format.h"
#include "exchange/definition_writer.h"
#include "exchange/html_text.h"
#include "package/cp1251.h"
#include "sample_words.h"
#include "studio_project.h"
#include "temp_dir.h"

namespace quizora::bench {
namespace {

constexpr std::size_t CaseBytes = 4 * 1024 * 1024;

std::string Repeated(std::string_view pattern, std::size_t bytes = CaseBytes) {
    std::string text;
    text.reserve(bytes + pattern.size());
    while (text.size() < bytes) text += pattern;
    return text;
}

std::string MoodleQuestion(const std::string& html) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz><question type=\"shortanswer\"><questiontext "
           "format=\"html\"><text><![CDATA[" + html + "]]></text></questiontext><answer fraction=\"100\"><text>a</text>"
           "</answer></question></quiz>\n";
}

struct BankCase {
    const char* name;
    exchange::BankFormat format;
    std::function<std::string()> make;
};

const BankCase BankCases[] = {
    {"gift_many_right_answers", exchange::BankFormat::Gift, [] { return "Q {" + Repeated("=a ") + "}"; }},
    {"gift_many_wrong_answers", exchange::BankFormat::Gift, [] { return "Q {=a " + Repeated("~a ") + "}"; }},
    {"gift_markdown_emphasis", exchange::BankFormat::Gift, [] { return "[markdown]" + Repeated("**") + " {=a}"; }},
    {"gift_html_open_tags", exchange::BankFormat::Gift, [] { return "[html]" + Repeated("<a") + " {=a}"; }},
    {"gift_html_answers", exchange::BankFormat::Gift, [] { return "[html]Q {" + Repeated("~<a &b ") + "=c}"; }},
    {"gift_foreign_characters", exchange::BankFormat::Gift, [] {  // a million different, none in Windows-1251
         std::string text = "Q {=a ~";
         for (char32_t c = 0x10000; text.size() < CaseBytes; ++c) cp1251::AppendUtf8(text, c);
         return text + "}";
     }},
    {"moodle_html_ampersands", exchange::BankFormat::MoodleXml, [] { return MoodleQuestion(Repeated("&")); }},
    {"moodle_html_open_tags", exchange::BankFormat::MoodleXml, [] { return MoodleQuestion(Repeated("<a")); }},
    {"aiken_many_variants", exchange::BankFormat::Aiken, [] { return "Q\n" + Repeated("A) a\n") + "ANSWER: A\n"; }},
};

// What quizora-pack import does between reading the file and writing the
// definition.
void BM_HostileBank(benchmark::State& state) {
    const BankCase& c = BankCases[state.range(0)];
    state.SetLabel(c.name);
    const std::string bytes = c.make();
    for (auto _ : state) {
        std::vector<std::string> notes;
        const exchange::QuestionBank bank = exchange::ReadBank(bytes, c.format, notes);
        exchange::DefinitionOptions options;
        options.sourceName = "bank";
        options.formatName = exchange::FormatTitle(c.format);
        benchmark::DoNotOptimize(exchange::WriteDefinition(bank, options).text.data());
    }
    state.counters["input_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HostileBank)->DenseRange(0, std::size(BankCases) - 1)->Unit(benchmark::kMillisecond)->Iterations(1);

// The editor opens a definition of 100,000 questions with LF (0) or CR LF
// (1) line ends: read, index, first findings, themes, the first screen of
// the question list.
void BM_StudioOpenLineEnds(benchmark::State& state) {
    constexpr int Questions = 100'000;
    static const testing::TempDir dir;
    SampleWords words(99);
    std::string text = "[Questions]\r\nKolvoType=1\r\n[Version]\r\nVersion=3\r\n" +
                       SampleThemesAndQuestions(words, Questions, 12);
    if (state.range(0) == 0) std::erase(text, '\r');
    const auto file = dir.Write(state.range(0) == 0 ? "lf.ini" : "crlf.ini", text);
    for (auto _ : state) {
        studio::StudioProject project;
        project.Open(file);
        benchmark::DoNotOptimize(project.Check().size());
        benchmark::DoNotOptimize(project.Document().Themes());
        for (int q = 0; q < 30; ++q) benchmark::DoNotOptimize(project.Document().Question(q));
    }
    state.SetLabel(state.range(0) == 0 ? "LF" : "CR LF");
    state.counters["definition_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_StudioOpenLineEnds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace quizora::bench

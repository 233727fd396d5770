// Parsing a large test definition with IniFile::SetText, with inih's
// ini_parse_string into nested maps as the reference.
#include <benchmark/benchmark.h>

#include <ini.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "package/cp1251.h"
#include "sample_words.h"
#include "package/ini_file.h"

namespace quizora::bench {
namespace {

constexpr int QuestionCount = 5000;
constexpr int ThemeCount = 12;

// A definition as a teacher would write it: settings, themes and 5,000
// choice questions of four variants, in Windows-1251 with CR LF line ends.
std::string MakeDefinition() {
    SampleWords words(12345);
    std::string text = "[Questions]\r\nLauch=QuizoraBench\r\nRandom=yes\r\nKolvoType=1\r\nKolvo=30\r\nNazad=yes\r\n"
                       "GeneralTime=da\r\nTime=45\r\nFormat=TXT\r\nFont=Arial\r\nFontSize=12\r\nColor=0\r\n"
                       "ZachetOptions=procent\r\nZachet=60\r\nOtmetka=5\r\n";
    text += cp1251::FromUtf8("Fio=Фамилия, имя, отчество\r\nGroup=Класс\r\nDiscipline=Физика\r\n"
                             "AvtorName=Иванова Мария Петровна\r\n");
    text += "[Version]\r\nVersion=3\r\n";
    text += SampleThemesAndQuestions(words, QuestionCount, ThemeCount);
    return text;
}

const std::string& Definition() {
    static const std::string text = MakeDefinition();
    return text;
}

using IniMap = std::map<std::string, std::map<std::string, std::string>>;

int StoreInMap(void* user, const char* section, const char* name, const char* value) {
    (*static_cast<IniMap*>(user))[section][name] = value;
    return 1;
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_InihParse(benchmark::State& state) {
    const std::string& text = Definition();
    for (auto _ : state) {
        IniMap map;
        ini_parse_string(text.c_str(), StoreInMap, &map);
        benchmark::DoNotOptimize(map.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// The copy that SetText takes is made outside the measured time; each
// iteration also times one inih parse there, so the ratio compares runs
// taken side by side.
void BM_SetText(benchmark::State& state) {
    const std::string& text = Definition();
    std::chrono::steady_clock::duration setTextTime{};
    std::chrono::steady_clock::duration inihTime{};
    std::size_t sections = 0;
    std::size_t inihSections = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string copy = text;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        {
            IniFile ini;
            ini.SetText(std::move(copy));
            sections = ini.Sections().size();
        }
        setTextTime += std::chrono::steady_clock::now() - start;

        state.PauseTiming();
        const auto inihStart = std::chrono::steady_clock::now();
        {
            IniMap map;
            ini_parse_string(text.c_str(), StoreInMap, &map);
            inihSections = map.size();
        }
        inihTime += std::chrono::steady_clock::now() - inihStart;
        state.ResumeTiming();
    }
    if (sections != QuestionCount + 3 || inihSections != sections) state.SkipWithError("the parsers disagree");
    const auto bytes = static_cast<double>(text.size()) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["text_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.counters["inih_MB_per_s"] = bytes / Seconds(inihTime) / (1024.0 * 1024.0);
    state.counters["speed_vs_inih"] = Seconds(inihTime) / Seconds(setTextTime);
}

BENCHMARK(BM_InihParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quizora::bench

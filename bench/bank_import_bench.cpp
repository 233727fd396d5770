// Importing a 50 MB question bank: the reader and the definition writer of
// quizora-pack import, on a Moodle XML bank with a picture in every
// question and on a GIFT bank of text only.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "exchange/bank_format.h"
#include "exchange/base64.h"
#include "exchange/definition_writer.h"
#include "package/cp1251.h"
#include "sample_words.h"

namespace quizora::bench {
namespace {

// Measures how long a whole bank takes to become definition text. Each benchmark builds its bank
// once, before the timed loop, and hands the bytes to ImportBank, which parses them into a
// QuestionBank and writes that out on every iteration. The two generators append whole questions
// until the text reaches BankBytes, so a bank ends slightly above that size and is never cut
// inside a question.
constexpr std::size_t BankBytes = 50 * 1024 * 1024;

// SampleWords yields Windows-1251, while both bank formats are built here as UTF-8. The length
// applies before the conversion, and each Cyrillic letter then takes two bytes.
std::string Utf8Sentence(SampleWords& words, std::size_t length, char end) {
    return cp1251::ToUtf8(words.Sentence(length, end));
}

void ImportBank(benchmark::State& state, const std::string& bytes, exchange::BankFormat format) {
    int questions = 0;
    for (auto _ : state) {
        // A fresh list per iteration keeps notes from piling up over repeated imports of the same
        // bytes.
        std::vector<std::string> notes;
        const exchange::QuestionBank bank = exchange::ReadBank(bytes, format, notes);
        exchange::DefinitionOptions options;
        options.sourceName = "bank";
        options.formatName = exchange::FormatTitle(format);
        options.themes = true;
        const exchange::WrittenDefinition definition = exchange::WriteDefinition(bank, options);
        questions = definition.questionCount;
        benchmark::DoNotOptimize(definition.text.data());
    }
    // The rate counts the bank's input bytes, not the size of the definition written.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["questions"] = questions;
    state.counters["bank_MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
}

// About 50 MB of Moodle XML: categories of 100 questions, check lists of
// four variants, a 4 KB picture (base64) in every question text.
std::string MakeXmlBank() {
    SampleWords words(777);
    // Encoded once and reused in every question: 4096 bytes make 1366 groups of four base64
    // characters, 5464 in all.
    const std::string picture = exchange::EncodeBase64(std::string(4096, '\x5A'));
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n";
    for (int q = 1; xml.size() < BankBytes; ++q) {
        // A category applies to the questions after it, so it is written ahead of questions 1,
        // 101, 201 and so on; question 101 opens theme 1.
        if (q % 100 == 1)
            xml += "<question type=\"category\"><category><text>$course$/top/Физика/Тема " + std::to_string(q / 100) +
                   "</text></category></question>\n";
        xml += "<question type=\"multichoice\"><name><text>Вопрос " + std::to_string(q) + "</text></name>\n"
               "<questiontext format=\"html\"><text><![CDATA[<p>" + Utf8Sentence(words, 200, '?') +
               "</p><p><img src=\"@@PLUGINFILE@@/рис" + std::to_string(q) + ".png\"></p>]]></text>\n"
               "<file name=\"рис" + std::to_string(q) + ".png\" path=\"/\" encoding=\"base64\">" + picture +
               "</file></questiontext>\n<generalfeedback format=\"html\"><text>" + Utf8Sentence(words, 80, '.') +
               "</text></generalfeedback><defaultgrade>1</defaultgrade><single>true</single>\n";
        for (int v = 0; v < 4; ++v)
            xml += "<answer fraction=\"" + std::string(v == 0 ? "100" : "0") + "\" format=\"html\"><text>" +
                   Utf8Sentence(words, 30, '.') + "</text></answer>\n";
        xml += "</question>\n";
    }
    return xml + "</quiz>\n";
}

void BM_ImportMoodleXml(benchmark::State& state) {
    // Static, so repetitions of the benchmark reuse the bank instead of building it again.
    static const std::string bank = MakeXmlBank();
    ImportBank(state, bank, exchange::BankFormat::MoodleXml);
}

// About 50 MB of GIFT: check lists, typed answers and true/false in turn.
std::string MakeGiftBank() {
    SampleWords words(4242);
    std::string gift;
    for (int q = 1; gift.size() < BankBytes; ++q) {
        if (q % 100 == 1) gift += "$CATEGORY: $course$/top/Тема " + std::to_string(q / 100) + "\n\n";
        gift += "::Вопрос " + std::to_string(q) + "::" + Utf8Sentence(words, 200, '?');
        // Question 3 gets one right answer to type, question 4 a true statement with feedback
        // after ####, question 5 one right variant and two wrong ones.
        if (q % 3 == 0) gift += " {=" + Utf8Sentence(words, 20, '.') + "}\n\n";
        else if (q % 3 == 1) gift += " {T ####" + Utf8Sentence(words, 80, '.') + "}\n\n";
        else
            gift += " {\n=" + Utf8Sentence(words, 30, '.') + "\n~" + Utf8Sentence(words, 30, '.') + "\n~" +
                    Utf8Sentence(words, 30, '.') + "\n}\n\n";
    }
    return gift;
}

void BM_ImportGift(benchmark::State& state) {
    static const std::string bank = MakeGiftBank();
    ImportBank(state, bank, exchange::BankFormat::Gift);
}

}  // namespace

BENCHMARK(BM_ImportGift)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportMoodleXml)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace quizora::bench

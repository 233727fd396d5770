// The demo test taken by several students through the player's core, with
// automatic saving into one folder, then gathered by the real quizora-pack.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_media_player.h"
#include "fake_platform.h"
#include "fake_window_host.h"
#include "package/cp1251.h"
#include "package/package_writer.h"
#include "package/quizora_error.h"
#include "package/streams.h"
#include "app/program.h"
#include "start/start_press.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "testing/navigation.h"

namespace quizora {
namespace {

using testing::Utf8;

namespace fs = std::filesystem;

const fs::path Demo = fs::path(QUIZORA_SOURCE_DIR) / "demo";

// The pieces of an ordering question's "Str": the variants in the right order.
std::vector<std::string> RightOrder(Program& program) {
    const auto definition = program.OpenDefinition();
    const std::string str = definition->ReadString(program.attempt.Questions().at(program.attempt.Current()), "Str", "");
    std::vector<std::string> order;
    for (std::size_t start = 0, end; (end = str.find('#', start)) != std::string::npos; start = end + 1)
        order.push_back(str.substr(start, end - start));
    return order;
}

// Gives the answer to the question on screen, right or wrong.
void Answer(Program& program, bool right) {
    Attempt& attempt = program.attempt;
    switch (attempt.Mode()) {
        case AnswerMode::Typed:
            attempt.TypeAnswer(right ? attempt.ExpectedTyped() : cp1251::FromUtf8("не знаю"));
            break;
        case AnswerMode::Ordering: {
            std::vector<std::string> order = RightOrder(program);
            // Reversing makes a wrong answer only if the order does not read the same both ways; a
            // single piece would stay right.
            if (!right) std::reverse(order.begin(), order.end());
            attempt.SetOrderEntries(std::move(order));
            break;
        }
        case AnswerMode::Choice: {
            const auto& correct = attempt.RightVariants();
            bool ticked = false;
            for (std::size_t i = 0; i < attempt.Shown().variants.size(); ++i) {
                // Right variants are held as decimal strings counted from 1, so index 0 is looked
                // up as "1".
                const bool isCorrect = std::find(correct.begin(), correct.end(), std::to_string(i + 1)) != correct.end();
                // The conditional binds loosest: a wrong answer ticks just the first incorrect
                // variant. With "2" right out of three, a right answer ticks index 1 and a wrong
                // one index 0. If all variants were correct, the wrong answer would tick nothing.
                const bool tick = right ? isCorrect : !isCorrect && !ticked;
                attempt.TickVariant(i, tick);
                ticked = ticked || tick;
            }
        }
    }
}

struct Student {
    const char* name;
    unsigned rightAnswers;  // bit q: question q (from 0) answered right
    const char* format;     // [Questions] "Format" of the copy the student took
};

// One student takes the demo test from start to completion; automatic
// saving writes the report and the statement into `folder`.
void TakeDemo(const fs::path& folder, const Student& student, int minute) {
    testing::FakePlatform platform;
    platform.now = {2026, 12, 15, 10, minute, 30};
    testing::FakeWindowHost windows;
    // Declared before the program, which keeps a pointer to it, so it is destroyed after the
    // program.
    testing::FakeMediaPlayer player;
    Program program{platform, windows};
    program.player = &player;

    std::string definition = ReadWholeFile(Demo / fs::u8path("Астрономия.ini"));
    // 10 is the length of "Format=TXT". If the demo file loses that text, find gives npos and
    // replace throws std::out_of_range.
    definition.replace(definition.find("Format=TXT"), 10, std::string("Format=") + student.format);
    // The section header is put back with the new key right under it, so the key belongs to
    // [Questions]. The path goes in as UTF-8 because the whole definition is converted to cp1251
    // on the next step.
    definition.replace(definition.find("[Questions]"), 11, "[Questions]\nAutoSavePath=" + Utf8(folder));
    std::vector<PackageEntry> entries{DefinitionEntry(cp1251::FromUtf8("Астрономия.qz"), cp1251::FromUtf8(definition))};
    for (const char* media : {"saturn.png", "mars.wav", "orbit.mpg"})
        entries.push_back({media, ReadWholeFile(Demo / "media" / media)});
    MemoryStream stream(BuildPackagedFile("player", entries));
    program.package.LoadFromStream(stream);
    program.testName = cp1251::FromUtf8("Астрономия");
    program.attempt.EnterFullName(cp1251::FromUtf8(student.name));
    program.attempt.EnterGroup(cp1251::FromUtf8("10А"));

    StartPress(program);
    // A failed ASSERT leaves only this helper; the calling test goes on to the next student.
    ASSERT_TRUE(program.attempt.Underway()) << student.name;
    // The limit of ten keeps an attempt that never completes from looping forever; the check after
    // the loop then reports it.
    for (int question = 0; question < 10 && !program.attempt.Completed(); ++question) {
        // The shift is done before the mask: 0x01F gives 1 for questions 0 to 4 and 0 from
        // question 5 on.
        Answer(program, (student.rightAnswers >> question & 1u) != 0);
        NextPress(program);
    }
    ASSERT_TRUE(program.attempt.Completed()) << student.name;
}

TEST(PackGatherDemo, AClassFolderOfTheDemoTestGathersIntoOneSheet) {
    testing::TempDir dir;
    // The first attempt creates the folder.
    const fs::path folder = dir.Path() / fs::u8path("10А");
    const Student students[] = {
        {"Сидоров Иван", 0x3FF, "TXT"},   // all ten right
        {"Андреева Мария", 0x000, "QZL"}, // none right
        {"Ёлкина Ольга", 0x0FF, "TXT"},   // the first eight right
        {"Ежова Анна", 0x01F, "TXT"},     // the first five right
        {"Ежова Анна", 0x3FF, "TXT"},     // and again, all right
    };
    int minute = 0;
    // The minute grows before each call, giving 7, 14, 21, 28 and 35, so each report has its own
    // time and can be told apart in the sheet.
    for (const auto& student : students) TakeDemo(folder, student, minute += 7);
    ASSERT_TRUE(fs::exists(folder / fs::u8path("Астрономия_Андреева Мария.qzl")));
    ASSERT_TRUE(fs::exists(folder / fs::u8path("Астрономия_Ежова Анна.txt")));
    // A second attempt under the same name gets a numbered file and leaves the first one in place.
    ASSERT_TRUE(fs::exists(folder / fs::u8path("Астрономия_Ежова Анна (2).txt")));

    const auto run = [&](const std::vector<std::string>& arguments) {
        const int status = testing::RunProgram(QUIZORA_PACK_PATH, arguments, dir.Path() / "out.txt", dir.Path() / "err.txt");
        // EXPECT is used since ASSERT returns without a value, which would not compile in a lambda
        // that returns int.
        EXPECT_EQ(testing::ReadBytes(dir.Path() / "err.txt"), "");
        return status;
    };
    // The sheet is written beside the class folder, not in it, so the later gather reads the same
    // reports.
    ASSERT_EQ(run({"gather", Utf8(folder), "-o", Utf8(dir.Path() / "10А.csv")}), 0);
    const std::string csv = testing::ReadBytes(dir.Path() / "10А.csv");
    const std::string teacher = ";Петрова Анна Сергеевна;";
    // Rows go by name, with Ё next to Е, and the two attempts under one name by time, not in the
    // order taken. The grade follows the count of right answers, not the points: 8 of 10 gives
    // 4,00, though the points are 14 of 17.
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "Дата;Время;Дисциплина;Тема;Ф.И.О;Группа;Верные ответы;Неверные ответы;Баллы;Оценка;Преподаватель;Зачёт\r\n"
              "15.12.2026;10:14:30;Астрономия;Астрономия;Андреева Мария;10А;0;10;0;0,00" + teacher + "не зачтено\r\n"
              "15.12.2026;10:28:30;Астрономия;Астрономия;Ежова Анна;10А;5;5;9;2,50" + teacher + "не зачтено\r\n"
              "15.12.2026;10:35:30;Астрономия;Астрономия;Ежова Анна;10А;10;0;17;5,00" + teacher + "зачтено\r\n"
              "15.12.2026;10:21:30;Астрономия;Астрономия;Ёлкина Ольга;10А;8;2;14;4,00" + teacher + "зачтено\r\n"
              "15.12.2026;10:07:30;Астрономия;Астрономия;Сидоров Иван;10А;10;0;17;5,00" + teacher + "зачтено\r\n");

    ASSERT_EQ(run({"gather", Utf8(folder), "-o", Utf8(dir.Path() / "10А.html")}), 0);
    const std::string page = testing::ReadBytes(dir.Path() / "10А.html");
    // Attempts are counted, not people: four names make five rows, and the repeated student has
    // one failed and one passed.
    EXPECT_NE(page.find("Зачтено: 3 из 5"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"name\">Ёлкина Ольга</td>"), std::string::npos);
}

}  // namespace
}  // namespace quizora

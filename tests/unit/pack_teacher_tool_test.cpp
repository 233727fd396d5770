// The teacher's subcommands of the real quizora-pack executable: new,
// check, help format, log and gather.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "package/cp1251.h"
#include "package/definition_key_table.h"
#include "package/scramble.h"
#include "package/streams.h"
#include "support/pack_fixture.h"
#include "support/statement_page.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

using testing::Utf8;

namespace fs = std::filesystem;

// The root of the source tree, given by the build, from which the demo test is read in place.
const fs::path SourceDir = fs::path(QUIZORA_SOURCE_DIR);

using PackTeacherTool = testing::PackFixture;

TEST_F(PackTeacherTool, DemoChecksCleanAsDefinitionAndAsTest) {
    const fs::path demo = SourceDir / "demo";
    // Arguments are passed to the tool as UTF-8, so paths with Cyrillic names go through Utf8
    // first.
    const std::string definition = Utf8(demo / fs::u8path("Астрономия.ini"));
    const RunResult beside = Run({"check", definition});
    EXPECT_EQ(beside.status, 0) << beside.out << beside.err;
    // Findings go to standard output, so a definition without any leaves it empty. The summary
    // with the counts goes to standard error and is not compared here.
    EXPECT_EQ(beside.out, "");

    // Any bytes will do as the player here: the built file is only checked, not started.
    dir_.Write("player", "PLAYER");
    std::vector<std::string> build = {"build", definition};
    // The media are named one by one on the command line. The check of the built test below would
    // report a medium that the definition mentions but the package lacks.
    for (const char* media : {"saturn.png", "mars.wav", "orbit.mpg"}) build.push_back(Utf8(demo / "media" / media));
    build.insert(build.end(), {"--player", P("player"), "-o", P("demo-test")});
    ASSERT_EQ(Run(build).status, 0);
    const RunResult test = Run({"check", P("demo-test"), "--json"});
    EXPECT_EQ(test.status, 0) << test.out << test.err;
    // The counter and the empty list are both checked, so a warning, which leaves the error count
    // at 0, would still fail the test.
    EXPECT_NE(test.out.find("\"errors\": 0,"), std::string::npos) << test.out;
    EXPECT_NE(test.out.find("\"findings\": []"), std::string::npos) << test.out;
}

TEST_F(PackTeacherTool, CheckReportsLinesOfTheFileAsWrittenAndItsExitStatus) {
    // UTF-8 with a byte-order mark: line numbers are those an editor shows.
    dir_.Write("тест.ini", "\xEF\xBB\xBF; Тест\r\n[Questions]\r\nRandom=Yes\r\n[Вопрос]\r\nVopros=?\r\nTypeOtvet=1\r\n"
                           "KeyBoard=Луна\r\nBall=один\r\nMedia=рисунок.png\r\n");
    // The picture lies beside the definition but is not handed to build. So the definition has no
    // complaint about Media, while the built test lacks the file.
    dir_.Write("рисунок.png", "png");
    dir_.Write("warn.ini", "[q]\nVopros=?\nTypeOtvet=1\nKeyBoard=x\nBall=1\nVorpos=?\n");
    dir_.Write("player", "PLAYER");
    // Built with its errors, so that the built test can be checked too.
    ASSERT_EQ(Run({"build", P("тест.ini"), "--player", P("player"), "-o", P("тест.exe"), "--force"}).status, 0);

    const RunResult definition = Run({"check", P("тест.ini")});
    EXPECT_EQ(definition.status, 1);
    EXPECT_EQ(definition.out, P("тест.ini") + ":3: предупреждение: [Questions] Random: \"Yes\" не действует: плеер "
                                              "различает регистр букв. Сейчас вопросы идут по порядку, как в файле. "
                                              "Напишите Random=yes (вопросы задаются в случайном порядке, у каждого "
                                              "ученика своём)\n" +
                                  P("тест.ini") + ":8: ошибка: [Вопрос] Ball: \"один\" не является целым числом: ответ на "
                                                 "вопрос никогда не засчитывается\n");
    EXPECT_NE(definition.err.find("ошибок: 1, предупреждений: 1"), std::string::npos) << definition.err;

    const RunResult test = Run({"check", P("тест.exe")});
    EXPECT_EQ(test.status, 1);
    EXPECT_NE(test.out.find(P("тест.exe") + ":9: ошибка: [Вопрос] Media: файла \"рисунок.png\" нет в пакете теста"),
              std::string::npos)
        << test.out;

    const RunResult warnings = Run({"check", P("warn.ini")});
    EXPECT_EQ(warnings.status, 0) << "warnings alone pass";
    EXPECT_NE(warnings.out.find(":6: предупреждение: [q] Vorpos:"), std::string::npos) << warnings.out;

    // A text shorter than a package's trailer is a definition, not a broken package.
    dir_.Write("Test.ini", "[Questions]\n");
    // The text is only 12 bytes long. It must be read as a definition and get the finding about
    // missing questions.
    const RunResult small = Run({"check", P("Test.ini")});
    EXPECT_EQ(small.status, 1);
    EXPECT_EQ(small.out, P("Test.ini") + ":1: ошибка: в определении нет ни одного вопроса: тест не запустится\n");
    EXPECT_EQ(Run({"check", dir_.Path().string()}).status, 1) << "a folder";

    // Status 2 is for a wrong command line: no file, an unknown option, or two files. A file that
    // is absent is bad input and gives 1, the same status as a definition with errors.
    EXPECT_EQ(Run({"check"}).status, 2);
    EXPECT_EQ(Run({"check", P("warn.ini"), "--strict"}).status, 2);
    EXPECT_EQ(Run({"check", P("тест.exe"), P("рисунок.png")}).status, 2);
    EXPECT_EQ(Run({"check", P("absent.ini")}).status, 1);
    EXPECT_EQ(Run({"check", "--help"}).status, 0);
}

TEST_F(PackTeacherTool, NewWritesADefinitionThatChecksCleanAndBuilds) {
    const RunResult made = Run({"new", "Физика", "-o", P("Физика.ini")});
    ASSERT_EQ(made.status, 0) << made.err;
    // What the tool writes must satisfy its own check: no findings on standard output and zero
    // counts on standard error.
    const RunResult check = Run({"check", P("Физика.ini")});
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out, "");
    EXPECT_NE(check.err.find("ошибок: 0, предупреждений: 0"), std::string::npos) << check.err;
    dir_.Write("player", "PLAYER");
    // Built without --force, which a definition with errors would need.
    EXPECT_EQ(Run({"build", P("Физика.ini"), "--player", P("player"), "-o", P("Физика")}).status, 0);

    // Every setting is there, set or as a comment; the active ones are the
    // sensible defaults.
    const std::string text = ReadWholeFile(dir_.Path() / fs::u8path("Физика.ini"));
    // Walks the tool's own key table, so a key added to the Questions section must also appear in
    // the template of new.
    for (const DefinitionKey& key : DefinitionKeys()) {
        if (key.section != KeySection::Questions) continue;
        // The line break in front ties the match to the start of a line, so a key whose name ends
        // in another key's name cannot be mistaken for it.
        const bool set = text.find("\n" + std::string(key.name) + "=") != std::string::npos;
        const bool offered = text.find("\n;" + std::string(key.name) + "=") != std::string::npos;
        // Exactly one of the two must hold. A key that is missing fails, and so does one that is
        // both set and offered as a comment.
        EXPECT_TRUE(set != offered) << key.name;
    }
    // The active settings are matched with their values, up to the line end. TypeOtvet must appear
    // with 0, 1 and 2, so the template shows a question of each of these types. The settings with
    // a semicolon are offered but not active.
    for (const char* line : {"\nNazad=yes\n", "\nProtocol=da\n", "\nFormat=TXT\n", "\nOtmetka=5\n", "\nTypeOtvet=0\n",
                             "\nTypeOtvet=1\n", "\nTypeOtvet=2\n", "\n;GeneralTime=", "\n;PassTest=", "\n;Parol=",
                             "\n;AutoSavePath="})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    // The second run must fail and leave the bytes alone, because a teacher may have edited the
    // file since. Comparing with the text read earlier shows that nothing was rewritten.
    const RunResult again = Run({"new", "Физика", "-o", P("Физика.ini")});
    EXPECT_EQ(again.status, 1) << "an existing definition is never replaced";
    EXPECT_EQ(ReadWholeFile(dir_.Path() / fs::u8path("Физика.ini")), text);
    EXPECT_EQ(Run({"new"}).status, 2);
    // A title with a slash counts as a wrong command line, not as a path into another folder.
    EXPECT_EQ(Run({"new", "a/b"}).status, 2);
}

TEST_F(PackTeacherTool, HelpFormatPrintsEveryKey) {
    const RunResult help = Run({"help", "format"});
    ASSERT_EQ(help.status, 0);
    for (const DefinitionKey& key : DefinitionKeys()) {
        // Keys with another kind of naming have no fixed name that could be looked for in the
        // text.
        if (key.naming != KeyNaming::Exact) continue;
        EXPECT_NE(help.out.find("    " + std::string(key.name) + " — "), std::string::npos) << key.name;
    }
    EXPECT_NE(help.out.find("PassTest — пароль для начала теста"), std::string::npos);
    EXPECT_NE(help.out.find("Parol — пароль для выхода"), std::string::npos);
    EXPECT_EQ(Run({"help", "check"}).status, 0);
    // An unknown topic is a usage error, while the name of a subcommand is a valid topic.
    EXPECT_EQ(Run({"help", "nothing"}).status, 2);
}

TEST_F(PackTeacherTool, LogDecodesALogFileBackIntoTheReport) {
    const std::string report = testing::ReportText(
        {"15.12.2026", "10:20:30", "Астрономия", "Астрономия", "Иванов", "10А", "7", "3", "12", "3,40", "-"},
        "РЕЗУЛЬТАТ: ЗАЧТЕНО!");
    // ScrambleLog works in place, so the report is copied first and the original stays for the
    // comparison.
    std::string log = report;
    ScrambleLog(log.data(), static_cast<long long>(log.size()));
    dir_.Write("Астрономия_Иванов.qzl", log);

    const RunResult plain = Run({"log", P("Астрономия_Иванов.qzl")});
    EXPECT_EQ(plain.status, 0) << plain.err;
    // Without --utf8 the decoded bytes must come out unchanged, with no conversion of the encoding
    // or the line ends.
    EXPECT_EQ(plain.out, report) << "Windows-1251, CR LF, as the player writes the text report";
    EXPECT_EQ(plain.err, "");

    // With --utf8 the same report is converted, and -o sends it to a file instead of standard
    // output.
    ASSERT_EQ(Run({"log", P("Астрономия_Иванов.qzl"), "--utf8", "-o", P("отчёт.txt")}).status, 0);
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / fs::u8path("отчёт.txt")), cp1251::ToUtf8(report));

    // The input is the text just decoded, not a scrambled log. The tool says so on standard error,
    // yet the run succeeds.
    const RunResult already = Run({"log", P("отчёт.txt"), "-o", P("again.txt")});
    EXPECT_EQ(already.status, 0);
    EXPECT_NE(already.err.find("не похож на журнал"), std::string::npos) << already.err;

    EXPECT_EQ(Run({"log"}).status, 2);
    EXPECT_EQ(Run({"log", P("absent.qzl")}).status, 1);
}

// The files of a folder with their bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // The map orders the entries by name, so two snapshots compare equal whatever order the
    // directory is read in. A file added, removed or changed makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = testing::ReadBytes(entry.path());
    return files;
}

TEST_F(PackTeacherTool, GatherWritesOneSheetFromAFolderOfStatements) {
    // What automatic saving leaves after the demo test was taken by four
    // students: statements, and reports in the format the test chose.
    const fs::path folder = dir_.Path() / fs::u8path("10А");
    fs::create_directories(folder);
    // Binary mode keeps the CR LF line ends and the Windows-1251 bytes as they are. The temporary
    // stream is destroyed at the end of the statement, so the file is complete before the tool
    // runs.
    const auto save = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / fs::u8path(name), std::ios::binary) << bytes;
    };
    const auto cells = [](const std::string& name, const std::string& mark) {
        return std::array<std::string, 11>{"15.12.2026", "10:20:30", "Астрономия", "Астрономия", name, "10А", "7",
                                           "3", "12", mark, "Петрова Анна Сергеевна"};
    };
    const std::array<std::string, 2> captions = {"Ф.И.О", "Группа"};
    // A statement and its report share the name before the extension. Сидоров has a plain text
    // report, Андреева a scrambled log, and Борисов none, so his result stays unknown.
    save("Астрономия_Сидоров.htm", testing::StatementPage(captions, cells("Сидоров", "4,00")));
    save("Астрономия_Сидоров.txt", testing::ReportText(cells("Сидоров", "4,00"), "РЕЗУЛЬТАТ: ЗАЧТЕНО!"));
    save("Астрономия_Андреева.htm", testing::StatementPage(captions, cells("Андреева", "2,50")));
    std::string log = testing::ReportText(cells("Андреева", "2,50"), "РЕЗУЛЬТАТ: НЕЗАЧТЕНО!");
    ScrambleLog(log.data(), static_cast<long long>(log.size()));
    save("Астрономия_Андреева.qzl", log);
    save("Астрономия_Борисов.htm", testing::StatementPage(captions, cells("Борисов", "5,00")));
    save("заметки.htm", "<html><body>Не ведомость</body></html>");
    std::string damaged = testing::StatementPage(captions, cells("Петров", "3,00"));
    // Half of a page still looks like a statement, so it must be reported as damaged, unlike the
    // unrelated page above, which is reported as no statement at all.
    save("Астрономия_Петров.htm", damaged.substr(0, damaged.size() / 2));
    // Taken before the first run, so that it covers both gather runs that follow.
    const auto before = Snapshot(folder);

    const RunResult csv = Run({"gather", Utf8(folder), "-o", P("10А.csv")});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.err.find("заметки.htm: пропущен: не ведомость Quizora"), std::string::npos) << csv.err;
    EXPECT_NE(csv.err.find("Астрономия_Петров.htm: пропущен: ведомость повреждена"), std::string::npos) << csv.err;
    const std::string sheet = testing::ReadBytes(dir_.Path() / fs::u8path("10А.csv"));
    const std::string tail = ";10А;7;3;12;";
    // The rows are sorted by name, not in the order of saving. The verdict column is there because
    // two rows have a verdict, and the note column because Борисов has a note. Rows without a note
    // end in an empty cell, hence the semicolon before the line break. The two skipped files get
    // no row.
    EXPECT_EQ(sheet,
              "\xEF\xBB\xBF"
              "Дата;Время;Дисциплина;Тема;Ф.И.О;Группа;Верные ответы;Неверные ответы;Баллы;Оценка;Преподаватель;Зачёт;"
              "Замечание\r\n"
              "15.12.2026;10:20:30;Астрономия;Астрономия;Андреева" + tail + "2,50;Петрова Анна Сергеевна;не зачтено;\r\n"
              "15.12.2026;10:20:30;Астрономия;Астрономия;Борисов" + tail +
                  "5,00;Петрова Анна Сергеевна;;неполная попытка: нет отчёта (.txt или .qzl)\r\n"
              "15.12.2026;10:20:30;Астрономия;Астрономия;Сидоров" + tail + "4,00;Петрова Анна Сергеевна;зачтено;\r\n");

    // Without -o: a page named after the folder, beside it.
    const RunResult html = Run({"gather", Utf8(folder)});
    ASSERT_EQ(html.status, 0) << html.err;
    const std::string page = testing::ReadBytes(dir_.Path() / fs::u8path("10А.html"));
    // Андреева failed and Сидоров passed. Борисов has no report and is not counted, which gives 1
    // of 2.
    EXPECT_NE(page.find("Зачтено: 1 из 2"), std::string::npos);
    EXPECT_NE(page.find("<svg "), std::string::npos);

    EXPECT_EQ(Snapshot(folder), before) << "nothing in the folder changes";
    // An output inside the folder being gathered is refused as a usage error, so a sheet cannot
    // end up among the statements it is made from.
    EXPECT_EQ(Run({"gather", Utf8(folder), "-o", Utf8(folder / "sheet.html")}).status, 2);
    EXPECT_EQ(Run({"gather"}).status, 2);
    EXPECT_EQ(Run({"gather", P("absent")}).status, 1);

    const fs::path empty = dir_.Path() / "empty";
    fs::create_directories(empty);
    // A folder without statements is not a failure: the tool says so on standard error and exits
    // with 0.
    const RunResult none = Run({"gather", Utf8(empty), "-o", P("empty.csv")});
    EXPECT_EQ(none.status, 0);
    EXPECT_NE(none.err.find("нет ни одной ведомости"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir_.Path() / "empty.csv")) << "the sheet is still written";
}

// A disk that filled up or a player stopped while saving leaves half of an
// attempt; a forged file tells another result than its other half. Gather
// shows each with a note, never leaves one out.
TEST_F(PackTeacherTool, GatherListsIncompleteAndDisagreeingAttemptsWithANote) {
    const fs::path folder = dir_.Path() / "11B";
    fs::create_directories(folder);
    const auto save = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(folder / fs::u8path(name), std::ios::binary) << bytes;
    };
    const auto cells = [](const std::string& name, const std::string& mark) {
        return std::array<std::string, 11>{"15.12.2026", "10:20:30", "Физика", "Физика", name, "11Б", "7",
                                           "3", "12", mark, "Петрова"};
    };
    const std::array<std::string, 2> captions = {"Ф.И.О", "Группа"};
    // A report with no statement beside it.
    save("Физика_Андреева.txt", testing::ReportText(cells("Андреева", "2,50"), "РЕЗУЛЬТАТ: НЕЗАЧТЕНО!"));
    save("Физика_Борисов.htm", testing::StatementPage(captions, cells("Борисов", "5,00")));
    // Statement and report of one attempt with different marks, 5,00 against 2,50.
    save("Физика_Жуков.htm", testing::StatementPage(captions, cells("Жуков", "5,00")));
    std::string log = testing::ReportText(cells("Жуков", "2,50"), "РЕЗУЛЬТАТ: НЕЗАЧТЕНО!");
    ScrambleLog(log.data(), static_cast<long long>(log.size()));
    save("Физика_Жуков.qzl", log);
    save("Физика_Сидоров.htm", testing::StatementPage(captions, cells("Сидоров", "4,00")));
    save("Физика_Сидоров.txt", testing::ReportText(cells("Сидоров", "4,00"), "РЕЗУЛЬТАТ: ЗАЧТЕНО!"));
    // Unlike the unrelated .htm page in the test above, a .txt file that is no report is passed
    // over in silence.
    save("заметки.txt", "не отчёт");

    const RunResult csv = Run({"gather", Utf8(folder), "-o", P("11B.csv")});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Each note appears on standard error after the name of the file concerned, and the same text
    // stands in the last column of the sheet.
    for (const char* warning : {"Физика_Андреева.txt: неполная попытка: нет ведомости (.htm), строка взята из отчёта",
                                "Физика_Борисов.htm: неполная попытка: нет отчёта (.txt или .qzl)",
                                "Физика_Жуков.htm: отчёт Физика_Жуков.qzl расходится с ведомостью: Оценка"})
        EXPECT_NE(csv.err.find(warning), std::string::npos) << warning << "\n" << csv.err;
    EXPECT_EQ(csv.err.find("заметки"), std::string::npos) << "a text that is no report is none of gather's business";
    const std::string sheet = testing::ReadBytes(dir_.Path() / "11B.csv");
    // The row taken from a report has no date, time, discipline or teacher, so those cells are
    // empty. The leading line break in the pattern proves that the first three are. The verdict is
    // still filled, since it comes from the report itself.
    EXPECT_NE(sheet.find("\r\n;;;Физика;Андреева;11Б;7;3;12;2,50;;не зачтено;неполная попытка: нет ведомости (.htm), "
                         "строка взята из отчёта\r\n"),
              std::string::npos)
        << sheet;
    // When the two halves disagree, the row shows the statement's mark of 5,00 and leaves the
    // verdict empty, although the report says failed.
    EXPECT_NE(sheet.find(";Жуков;11Б;7;3;12;5,00;Петрова;;отчёт Физика_Жуков.qzl расходится с ведомостью: Оценка\r\n"),
              std::string::npos)
        << sheet;
    EXPECT_NE(sheet.find(";Сидоров;11Б;7;3;12;4,00;Петрова;зачтено;\r\n"), std::string::npos) << sheet;
    // Андреева, Борисов, Жуков and Сидоров: the incomplete and the disagreeing attempts count as
    // well, but the notes file does not.
    EXPECT_NE(csv.out.find("попыток 4"), std::string::npos) << csv.out;

    const RunResult html = Run({"gather", Utf8(folder), "-o", P("11B.html")});
    ASSERT_EQ(html.status, 0) << html.err;
    const std::string page = testing::ReadBytes(dir_.Path() / "11B.html");
    EXPECT_NE(page.find("<th>Замечание</th>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"note\">неполная попытка: нет отчёта (.txt или .qzl)</td>"), std::string::npos);
}

}  // namespace
}  // namespace quizora

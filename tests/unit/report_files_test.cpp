/*
 * Covers what happens to an attempt's results once it is completed: the text report, its scrambled
 * log form, saving through a dialog, and automatic saving of report and statement into a folder.
 * Complete builds a fixed attempt and runs the completion, which itself does the automatic save,
 * so that save needs program.resultSettings filled in beforehand; some tests call AutoSave
 * directly afterwards instead. Messages and dialogs are read from the platform object, and written
 * files are read back from a temporary folder. Later tests add files of earlier attempts,
 * leftovers of stopped players and, through fork, many players at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "package/scramble.h"
#include "platform/staged_file.h"
#include "results/report_files.h"
#include "results/statement.h"
#include "support/program_fixture.h"
#include "support/recorded_answers.h"
#include "support/temp_dir.h"
#include "results/completion.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;

// The two files of one attempt.
struct SavedAttempt {
    // Raw bytes as they stand on disk, so comparisons notice a change of encoding or line ending.
    std::string report, statement;
};

class ReportFiles : public testing::ProgramFixture {
protected:
    testing::TempDir dir;

    // A completed attempt of two questions, one answered, by "Иванов И.И." of group "11".
    void Complete(const std::string& fio = "Иванов И.И.", const std::string& group = "11") {
        // The attempt is replaced after loading and before names and answers are entered, so
        // repeated calls in one test do not add to each other. Question 2 gets no answer, and the
        // report counts it among the wrong ones.
        LoadTest("[Questions]\n[q]\n", "Физика.qz");
        program.attempt = {};
        program.attempt.EnterFullName(C(fio));
        program.attempt.EnterGroup(C(group));
        program.attempt.SetQuestions({"q1", "q2"});
        testing::AddProtocolHead(program.attempt, "Физика");
        testing::RecordAnswerTo(program.attempt, 1, true, 67, 2);
        CompleteTest(program, false);
    }

    static constexpr const char* ExpectedReport =
        "Результаты тестирования по тесту: Физика\r\n"
        "\r\n"
        "Ф.И.О = Иванов И.И.\r\n"
        "Группа = 11\r\n"
        "\r\n"
        "Вопрос № 1 = верно ( 67% ) [2]\r\n"
        "\r\n"
        "Количество вопросов = 2\r\n"
        "Верные ответы = 1\r\n"
        "Неверные ответы = 1\r\n"
        "\r\n"
        "Количество баллов = 2\r\n"
        "Баллы в процентах = 33 %\r\n"
        "\r\n"
        "ОЦЕНКА = 1,65\r\n";

    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(testing::Utf8(entry.path().filename()));
        // directory_iterator gives no fixed order, so the names are sorted to make the lists
        // comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ReportFiles, TextReportIsEveryLineWithCrLfInWindows1251) {
    Complete();
    EXPECT_EQ(TextReport(program.attempt.Protocol()), C(ExpectedReport));
}

TEST_F(ReportFiles, LogFileIsTheScrambledTextReport) {
    // The formula below can fall under zero and then wraps round to a byte: for 0xDF, 255 - 223 -
    // 60 = -28, which is 0xE4. The empty text adds just its line ending, the bytes 0xB6 0xB9.
    for (const std::string& line : {std::string("Ab"), std::string(), C("Я")}) program.attempt.AddProtocolText(line);
    // 255 - b - 0x3C for every byte: "A" 0x41, "b" 0x62, CR, LF, "Я" 0xDF.
    EXPECT_EQ(LogFile(program.attempt.Protocol()), std::string("\x82\x61\xB6\xB9\xB6\xB9\xE4\xB6\xB9"));

    Complete();
    std::string bytes = LogFile(program.attempt.Protocol());
    ASSERT_EQ(bytes.size(), TextReport(program.attempt.Protocol()).size());
    // Scrambling is its own inverse, since 255 - (255 - b - 60) - 60 = b, so the same call turns
    // the log back into the report.
    ScrambleLog(bytes.data(), static_cast<long long>(bytes.size()));
    EXPECT_EQ(bytes, C(ExpectedReport));
}

TEST_F(ReportFiles, SaveOnRequestFollowsTheFormat) {
    // TXT and QZL must match exactly. An empty format counts as TXT, while the other spellings,
    // txt and qzl included, mean that no dialog opens and nothing is saved.
    const struct {
        const char* format;
        const char* filter;  // empty: no dialog
        const char* extension;
        bool log;
    } cases[] = {
        {"", "(Txt Files *.txt)|*.txt", "txt", false},
        {"TXT", "(Txt Files *.txt)|*.txt", "txt", false},
        {"QZL", "Quizora Log Files|*.qzl", "qzl", true},
        {"txt", "", "", false},
        {"qzl", "", "", false},
        {"HTML", "", "", false},
    };
    Complete();
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        platform.saveDialogs.clear();
        platform.messages.clear();
        program.resultSettings.reportFormat = c.format;
        // Numbered, not named by format: Windows names ignore letter case.
        const fs::path file = dir.Path() / ("report-" + std::to_string(++caseNumber) + ".out");
        // The list is replaced in each round, so a path that a case without a dialog did not use
        // cannot reach the next case.
        platform.savePaths = {file};
        SaveReportClick(program);
        if (*c.filter == '\0') {
            EXPECT_TRUE(platform.saveDialogs.empty());
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_FALSE(fs::exists(file));
            continue;
        }
        ASSERT_EQ(platform.saveDialogs.size(), 1u);
        EXPECT_EQ(platform.saveDialogs[0].first, c.filter);
        EXPECT_EQ(platform.saveDialogs[0].second, c.extension);
        EXPECT_EQ(testing::ReadBytes(file), c.log ? LogFile(program.attempt.Protocol()) : C(ExpectedReport));
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(U(platform.messages[0].text), "Отчет успешно сохранен!");
        EXPECT_EQ(platform.messages[0].icon, MessageIcon::Information);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    }
}

TEST_F(ReportFiles, SaveOnRequestCancelledOrFailing) {
    Complete();
    SaveReportClick(program);  // cancelled
    EXPECT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_TRUE(platform.messages.empty());

    const fs::path file = dir.Path() / "missing" / "report.txt";
    platform.savePaths = {file};
    SaveReportClick(program);
    // The list holds this one file, which also shows that the cancelled call before reported no
    // error.
    EXPECT_EQ(platform.fileErrors, std::vector<fs::path>{file});
    EXPECT_TRUE(platform.messages.empty());
    // Unlike the automatic save, saving by hand does not create a missing folder.
    EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
}

TEST_F(ReportFiles, AutoSaveWritesReportAndStatementIntoTheFolder) {
    const std::string folder = dir.Path().string();
    // A folder given without a separator gets a backslash added in the setting itself; one that
    // already ends in either separator is left alone.
    const struct {
        std::string autoSaveDir;
        std::string kept;  // AutoSaveDir afterwards
    } cases[] = {
        {folder, folder + "\\"},
        {folder + "\\", folder + "\\"},
        {folder + "/", folder + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.autoSaveDir);
        program.personalData = {};
        program.attempt = {};
        program.result = {};
        program.resultSettings = {};
        // Files of the last round must go, or this round's names would get a number such as (2).
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        program.resultSettings.autoSaveFolder = c.autoSaveDir;
        Complete();
        EXPECT_EQ(program.resultSettings.autoSaveFolder, c.kept);
        EXPECT_EQ(Files(), (std::vector<std::string>{"Физика_Иванов И.И..htm", "Физика_Иванов И.И..txt"}));
        EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Иванов И.И..txt")), C(ExpectedReport));
        EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Иванов И.И..htm")), StatementText(program.result));
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ReportFiles, AutoSaveOfALogFile) {
    program.resultSettings.reportFormat = "QZL";
    program.resultSettings.autoSaveFolder = dir.Path().string();
    Complete();
    EXPECT_EQ(Files(), (std::vector<std::string>{"Физика_Иванов И.И..htm", "Физика_Иванов И.И..qzl"}));
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Иванов И.И..qzl")), LogFile(program.attempt.Protocol()));
}

TEST_F(ReportFiles, AutoSaveWithAnotherFormatWritesNothing) {
    Complete();
    // The format is compared exactly here too. An unknown one stops the statement as well, though
    // that file's own extension does not depend on the format.
    for (const char* format : {"txt", "Qzl", "DOC"}) {
        program.resultSettings.reportFormat = format;
        program.resultSettings.autoSaveFolder = dir.Path().string();
        AutoSave(program);
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(ReportFiles, NamesWithPathCharactersStayInTheFolder) {
    Complete();
    // Both parts of the file name are free text, so separators in them could lead out of the
    // folder. The values are set after Complete, which would replace the full name, and AutoSave
    // is then called directly.
    program.testName = C("..\\Физ/ика");
    program.attempt.EnterFullName(C("a\\b/c:d*e?f\"g<h>i|j\tk . л"));
    program.resultSettings.autoSaveFolder = dir.Path().string();
    AutoSave(program);
    EXPECT_EQ(Files(), (std::vector<std::string>{".._Физ_ика_a_b_c_d_e_f_g_h_i_j_k . л.htm",
                                                 ".._Физ_ика_a_b_c_d_e_f_g_h_i_j_k . л.txt"}));
    // Control bytes below 0x20 become underscores, while 0x7F, the blank and 0x98 pass unchanged.
    EXPECT_EQ(SafeFileNamePart(std::string("\x01\x1F\x7F \x98", 5)), std::string("__\x7F \x98"));
}

TEST_F(ReportFiles, AutoSaveCreatesTheMissingFolderAndItsParents) {
    int caseNumber = 0;
    for (const std::string ending : {"", "\\", "/"}) {
        SCOPED_TRACE(ending);
        // The number gives each round a folder that does not exist yet.
        const fs::path folder =
            dir.Path() / testing::U8Path("Результаты") / std::to_string(++caseNumber) / testing::U8Path("10А");
        program.personalData = {};
        program.attempt = {};
        program.result = {};
        program.resultSettings = {};
        program.resultSettings.autoSaveFolder = C(testing::Utf8(folder)) + ending;
        Complete();
        EXPECT_EQ(testing::ReadBytes(folder / testing::U8Path("Физика_Иванов И.И..txt")), C(ExpectedReport));
        EXPECT_TRUE(fs::exists(folder / testing::U8Path("Физика_Иванов И.И..htm")));
    }
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ReportFiles, AutoSaveShortensALongNameToFitTheFileSystem) {
    Complete();
    program.resultSettings.autoSaveFolder = dir.Path().string();
    std::string longName;
    for (int i = 0; i < 30; ++i) longName += C("Щербакова ");  // 300 Cyrillic letters and blanks
    program.attempt.EnterFullName(longName);
    AutoSave(program);
    const auto files = Files();
    ASSERT_EQ(files.size(), 2u);
    for (const auto& name : files) {
        // The cut is made in the student's name, from its end; the test name and the extension
        // survive.
        EXPECT_TRUE(name.starts_with("Физика_Щербакова Щербакова ")) << name;
        EXPECT_LE(FileNameUnits(C(name)), MaxFileNameUnits) << name;
    }
    EXPECT_TRUE(files[0].ends_with(".htm") && files[1].ends_with(".txt"));

    // A test name too long by itself keeps its ending, which tells tests apart.
    std::string longTest;
    for (int i = 0; i < 30; ++i) longTest += C("Физика ") + std::to_string(i);
    // This time the test name is cut before its ending, and nothing of the student's name is left
    // after the underscore.
    const std::string base = AutoSaveBaseName(longTest + C(" часть 2"), C("Иванов"));
    EXPECT_TRUE(base.ends_with(C(" часть 2_"))) << U(base);
    EXPECT_LE(FileNameUnits(base + ".txt"), MaxFileNameUnits);
    EXPECT_EQ(AutoSaveBaseName(C("Физика"), C("Иванов")), C("Физика_Иванов"));
}

TEST_F(ReportFiles, AFailedAutoSaveTellsTheStudentOnceAndTheButtonsStillSave) {
    // A file stands where a folder of the path should be.
    dir.Write("plain file", "x");
    // Creating a folder below a plain file must fail, whatever rights the test runs with.
    program.resultSettings.autoSaveFolder = (dir.Path() / "plain file" / "results").string();
    Complete();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(U(platform.messages[0].text),
              "Результаты тестирования не удалось сохранить автоматически. Сохраните их кнопками "
              "\"Сохранить отчет\" и \"Создать ведомость\" в окне результатов.");
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::Ok);
    // The results window is on the screen when the message comes.
    EXPECT_TRUE(program.result.shown);
    EXPECT_GE(windows.refreshes, 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"plain file"});
    // The failed save leaves the protocol intact, which the save by hand below depends on.
    EXPECT_EQ(TextReport(program.attempt.Protocol()), C(ExpectedReport));

    platform.savePaths = {dir.Path() / "by hand.txt"};
    SaveReportClick(program);
    EXPECT_EQ(testing::ReadBytes(dir.Path() / "by hand.txt"), C(ExpectedReport));
}

// A Windows folder where there are no drive letters is no folder "D:"
// beside wherever the test was started: the student is told, as for any
// folder that cannot be used.
TEST_F(ReportFiles, ADriveLetterWhereThereAreNoneIsAFolderThatCannotBeUsed) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has drive letters";
#else
    // Where there are no drive letters, such a path reads as relative to the current folder.
    // Working inside dir makes a wrongly created D: folder show up in Files().
    const fs::path started = fs::current_path();
    fs::current_path(dir.Path());
    program.resultSettings.autoSaveFolder = C("D:\\Результаты\\9А");
    Complete();
    // Restored before the checks, because a failed ASSERT leaves the test at once and later tests
    // would run in the wrong folder.
    fs::current_path(started);

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(U(platform.messages[0].text).find("не удалось сохранить автоматически"), std::string::npos);
    // The message is evaluated only when the check fails, so Files()[0] never looks into an empty
    // list.
    EXPECT_TRUE(Files().empty()) << Files()[0];
    platform.savePaths = {dir.Path() / "by hand.txt"};
    SaveReportClick(program);
    EXPECT_EQ(testing::ReadBytes(dir.Path() / "by hand.txt"), C(ExpectedReport));
#endif
}

// Each attempt keeps its own report and statement; a number, the same for
// both, tells the later ones apart.
TEST_F(ReportFiles, AutoSaveNeverReplacesAnotherAttemptsFiles) {
    const std::string earlier = "earlier attempt";
    dir.Write("Физика_Иванов И.И..txt", earlier);
    dir.Write("Физика_Иванов И.И..htm", earlier);
    // A lone statement left of a third attempt still takes its number.
    dir.Write("Физика_Иванов И.И. (3).htm", earlier);
    // The first new attempt finds the plain name used and takes (2). The second finds (2) used,
    // and (3) used by the lone statement, so it takes (4).
    for (int attempt = 0; attempt < 2; ++attempt) {
        program.personalData = {};
        program.attempt = {};
        program.result = {};
        program.resultSettings = {};
        program.resultSettings.autoSaveFolder = dir.Path().string();
        Complete();
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"Физика_Иванов И.И. (2).htm", "Физика_Иванов И.И. (2).txt",
                                                 "Физика_Иванов И.И. (3).htm", "Физика_Иванов И.И. (4).htm",
                                                 "Физика_Иванов И.И. (4).txt", "Физика_Иванов И.И..htm",
                                                 "Физика_Иванов И.И..txt"}));
    for (const char* name : {"Физика_Иванов И.И..txt", "Физика_Иванов И.И..htm", "Физика_Иванов И.И. (3).htm"})
        EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path(name)), earlier) << name;
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Иванов И.И. (4).txt")), C(ExpectedReport));
    // program.result belongs to the last completion, so it is compared with number 4 and not with
    // number 2.
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Иванов И.И. (4).htm")), StatementText(program.result));

    // A log file of an earlier attempt counts as its report too.
    fs::remove_all(dir.Path());
    fs::create_directories(dir.Path());
    dir.Write("Физика_Иванов И.И..qzl", earlier);
    program.personalData = {};
    program.attempt = {};
    program.result = {};
    program.resultSettings = {};
    program.resultSettings.autoSaveFolder = dir.Path().string();
    Complete();
    EXPECT_EQ(Files(), (std::vector<std::string>{"Физика_Иванов И.И. (2).htm", "Физика_Иванов И.И. (2).txt",
                                                 "Физика_Иванов И.И..qzl"}));
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(ReportFiles, AnotherStudentsLinkForTheFolderIsRefusedAndNamedInTheMessage) {
#ifdef _WIN32
    GTEST_SKIP() << "links to folders need rights a student does not have on Windows";
#else
    // Another student made the class folder first, as a link into their own.
    const fs::path theirs = dir.Path() / "theirs";
    fs::create_directories(theirs);
    fs::create_directory_symlink(theirs, dir.Path() / "10A");
    // lchown changes the link itself; chown would follow it and change the target folder.
    if (lchown((dir.Path() / "10A").c_str(), 4242, 4242) != 0) GTEST_SKIP() << "giving a link to another user needs root";
    const std::string message = "Результаты тестирования не удалось сохранить автоматически в папку \"" +
                                (dir.Path() / "10A").string() +
                                "\": она создана не вами (это ссылка, файл или папка другого пользователя). Сохраните "
                                "их кнопками \"Сохранить отчет\" и \"Создать ведомость\" в окне результатов.";
    // The link is tried as the last part, with a separator after it, and as the parent of a folder
    // still to be made. The message names the link each time, not the full setting.
    for (const std::string folder : {"10A", "10A/", "10A\\math"}) {
        SCOPED_TRACE(folder);
        program.personalData = {};
        program.attempt = {};
        program.result = {};
        program.resultSettings = {};
        platform.messages.clear();
        program.resultSettings.autoSaveFolder = dir.Path().string() + "/" + folder;
        Complete();
        EXPECT_TRUE(fs::is_empty(theirs)) << "nothing is saved through the link";
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(U(platform.messages[0].text), message);
    }
#endif
}

// A player stopped while saving leaves its complete files under temporary
// names; the next save into the folder keeps them as its attempt's files.
TEST_F(ReportFiles, AttemptsLeftInTemporaryFilesAreKeptByTheNextSave) {
    // Earlier attempts, saved elsewhere to have their files' bytes.
    const auto attemptFiles = [&](const std::string& fio) {
        // This folder goes out of scope on return, after the bytes have been copied into the
        // result.
        testing::TempDir elsewhere;
        program.personalData = {};
        program.attempt = {};
        program.result = {};
        program.resultSettings = {};
        program.resultSettings.autoSaveFolder = elsewhere.Path().string();
        Complete(fio, "12");
        return SavedAttempt{testing::ReadBytes(elsewhere.Path() / testing::U8Path("Физика_" + fio + ".txt")),
                            testing::ReadBytes(elsewhere.Path() / testing::U8Path("Физика_" + fio + ".htm"))};
    };
    const SavedAttempt petrov = attemptFiles("Петров П.П.");
    const SavedAttempt sidorov = attemptFiles("Сидоров С.С.");
    // Петров's player stopped before either file had its name, Сидоров's
    // between the two; a third stopped half-way through writing; a fourth
    // temporary file is no attempt's; a fifth is being saved right now.
    dir.Write(TemporarySaveName(1), petrov.report);
    // The temporary names say nothing of the student, so the next save has to work out the final
    // names from the contents.
    dir.Write(TemporarySaveName(2), petrov.statement);
    dir.Write("Физика_Сидоров С.С..txt", sidorov.report);
    // The report already has its name, so this statement must join it without a number.
    dir.Write(TemporarySaveName(3), sidorov.statement);
    // Without its last five bytes the report ends in "= 1" instead of "= 1,65" and a line ending,
    // so it looks nearly whole but must not be taken for a finished report.
    dir.Write(TemporarySaveName(4), petrov.report.substr(0, petrov.report.size() - 5));
    dir.Write(TemporarySaveName(5), "a picture");
    // Written some time ago: a file a save has only just written may still be moved by it.
    for (int number = 1; number <= 5; ++number)
        fs::last_write_time(dir.Path() / TemporarySaveName(number), fs::file_time_type::clock::now() - std::chrono::hours(1));
    // Stays alive to the end of the test, since its destructor removes a file not yet placed. It
    // holds a whole report, so its contents alone would qualify it; it must be left because its
    // save is still going on.
    const StagedFile beingSaved(dir.Path(), petrov.report);

    program.personalData = {};
    program.attempt = {};
    program.result = {};
    program.resultSettings = {};
    program.resultSettings.autoSaveFolder = dir.Path().string();
    Complete();
    const auto files = Files();
    EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& name) { return name.starts_with(".quizora-"); }), 3)
        << "the cut, the foreign and the live temporary files stay";
    // Names starting with a dot sort before the Cyrillic ones, so the first three entries are the
    // temporary files counted above.
    EXPECT_EQ(std::vector<std::string>(files.begin() + 3, files.end()),
              (std::vector<std::string>{"Физика_Иванов И.И..htm", "Физика_Иванов И.И..txt", "Физика_Петров П.П..htm",
                                        "Физика_Петров П.П..txt", "Физика_Сидоров С.С..htm", "Физика_Сидоров С.С..txt"}));
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Петров П.П..txt")), petrov.report);
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Петров П.П..htm")), petrov.statement);
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Сидоров С.С..htm")), sidorov.statement);
    EXPECT_EQ(testing::ReadBytes(dir.Path() / testing::U8Path("Физика_Иванов И.И..txt")), C(ExpectedReport));
    EXPECT_TRUE(platform.messages.empty());
}

#ifndef _WIN32  // the crowd is made with fork
// Each attempt of a class saving at the same moment into one folder: every
// report keeps its own statement under one number.
std::map<std::string, SavedAttempt> SavedPairs(const fs::path& folder) {
    // Keyed by file name without extension, so a report and a statement under one number meet in
    // one entry. If one of them is missing, its string stays empty.
    std::map<std::string, SavedAttempt> pairs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = testing::Utf8(entry.path().filename());
        const std::string stem = name.substr(0, name.size() - 4);
        // A file of another kind gets an entry of its own, which raises the number of pairs and
        // fails the count in the test.
        if (name.ends_with(".txt")) pairs[stem].report = testing::ReadBytes(entry.path());
        else if (name.ends_with(".htm")) pairs[stem].statement = testing::ReadBytes(entry.path());
        else pairs["stray file " + name];
    }
    return pairs;
}
#endif

TEST_F(ReportFiles, AClassFinishingAtOnceKeepsEveryAttemptWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "the crowd of players is made of processes with fork";
#else
    constexpr int Players = 30;
    const struct {
        const char* name;
        int names;           // students share this many names, in turn
        int millisecondsApart;  // between one player's finish and the next
    } cases[] = {
        {"same name at the same moment", 1, 0},
        {"two names at the same moment", 2, 0},
        {"same name 10 ms apart", 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir.Path() / c.name;
        fs::create_directories(folder);
        int release[2];
        // The pipe is a starting gate: nothing is written to it, and closing it lets the waiting
        // players go together.
        ASSERT_EQ(pipe(release), 0);
        std::vector<pid_t> players;
        for (int player = 0; player < Players; ++player) {
            // Each child works on its own copy of program and platform, so the parent learns of
            // its work just through the exit status and the files.
            const pid_t pid = fork();
            if (pid == 0) {
                // Every player waits for the pipe to close, then finishes its
                // attempt as completion does; the group tells attempts apart.
                close(release[1]);
                // read returns 0 once no process holds the write end open. Each child therefore
                // closes its own copy before waiting; otherwise it would hold itself back for
                // good.
                char byte;
                while (read(release[0], &byte, 1) > 0) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(player * c.millisecondsApart));
                program.resultSettings.autoSaveFolder = folder.string();
                // With one name the players are all called the same; with two, even numbers get
                // the first name and odd ones the second. The group, g0 to g29, is unique within a
                // case.
                Complete(player % c.names == 0 ? "Иванов И.И." : "Петров П.П.", "g" + std::to_string(player));
                // _exit ends the child here, before it could fork players of its own or go on with
                // the checks; a shown message turns into status 1.
                _exit(platform.messages.empty() ? 0 : 1);
            }
            players.push_back(pid);
        }
        close(release[0]);
        close(release[1]);
        int failed = 0;
        for (const pid_t pid : players) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A player killed by a signal counts as failed too.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        EXPECT_EQ(failed, 0) << "a player was told its results were not saved";
        const auto pairs = SavedPairs(folder);
        EXPECT_EQ(pairs.size(), static_cast<std::size_t>(Players));
        std::set<std::string> groups;
        for (const auto& [stem, attempt] : pairs) {
            // The group in the report and in the statement: the same attempt's.
            const std::string report = U(attempt.report), statement = U(attempt.statement);
            const std::string key = "Группа = ";
            const auto at = report.find(key);
            ASSERT_NE(at, std::string::npos) << stem;
            // Takes what stands between the key and the end of its line: "Группа = g7" followed by
            // CR gives g7.
            const std::string group = report.substr(at + key.size(), report.find('\r', at) - at - key.size());
            EXPECT_NE(statement.find("<TD>" + group + "</TD>"), std::string::npos) << stem << ": " << group;
            EXPECT_TRUE(groups.insert(group).second) << group << " saved twice";
        }
        EXPECT_EQ(groups.size(), static_cast<std::size_t>(Players)) << "every attempt is kept";
    }
#endif
}

TEST(StagedFile, TakesOnlyAFreeNameAndLeavesNothingWhenNotPlaced) {
    testing::TempDir dir;
    dir.Write("taken.txt", "earlier");
    {
        StagedFile file(dir.Path(), "new");
        EXPECT_FALSE(file.PlaceExclusively(dir.Path() / "taken.txt"));
        EXPECT_EQ(testing::ReadBytes(dir.Path() / "taken.txt"), "earlier");
        ASSERT_TRUE(file.PlaceExclusively(dir.Path() / "free.txt"));
        // TakeBack frees the name but keeps the contents staged, so the same object can still be
        // placed under another name below.
        file.TakeBack();
        EXPECT_FALSE(fs::exists(dir.Path() / "free.txt"));
        ASSERT_TRUE(file.PlaceExclusively(dir.Path() / "other.txt"));
    }
    // Read after the object is gone: a placed file outlives it.
    EXPECT_EQ(testing::ReadBytes(dir.Path() / "other.txt"), "new");
    { StagedFile never(dir.Path(), "lost"); }
    // The second object was never placed, so nothing of it may be left, and the name that was
    // taken back must be missing as well.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path())) names.push_back(testing::Utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"other.txt", "taken.txt"})) << "no temporary file is left";
}

}  // namespace
}  // namespace quizora

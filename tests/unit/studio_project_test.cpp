// The editor's project: saving, media copied beside the definition, the
// findings of quizora-pack check, and builds through quizora-pack build.
#include <gtest/gtest.h>

#include "cli.h"
#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/definition_keys.h"
#include "package/package_writer.h"
#include "package/package_archive.h"
#include "studio_project.h"
#include "temp_dir.h"

namespace quizora::studio {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::U8Path;

// Looks for a rule by its exact identifier and ignores the other findings, so a test does not
// depend on how many the checker reports.
bool HasRule(const std::vector<checker::Finding>& findings, const std::string& rule) {
    for (const auto& finding : findings) {
        if (finding.rule == rule) return true;
    }
    return false;
}

// Puts rule and message into one string per finding, so that a failed comparison prints what the
// checker said and not just two numbers.
std::vector<std::string> Rules(const std::vector<checker::Finding>& findings) {
    std::vector<std::string> rules;
    for (const auto& finding : findings) rules.push_back(finding.rule + " " + finding.message);
    return rules;
}

TEST(StudioProject, MediaAreCopiedBesideTheDefinitionAndFoundByTheChecker) {
    TempDir dir;
    StudioProject project;
    auto& document = project.Document();
    const int q = document.AddQuestion(AnswerMode::Typed);
    document.SetQuestionValue(q, keys::Vopros, "?");
    document.SetQuestionValue(q, keys::KeyBoard, "x");
    // The picture starts one level above the test's future folder, so finding it beside the
    // definition later proves that a copy was made.
    const auto picture = dir.Write("outside.png", "PNG");
    // A new test has no folder yet.
    EXPECT_THROW(project.AddMedia(picture), pack::InputError);

    fs::create_directories(dir.Path() / "test");
    // SaveAs gives the project its folder, which AddMedia needs as its target. The folder itself
    // has to exist already, hence the line above.
    project.SaveAs(dir.Path() / "test" / U8Path("Тест.ini"));
    EXPECT_EQ(testing::ReadBytes(dir.Path() / "test" / U8Path("Тест.ini")), document.Bytes());
    // The test's name is the file name without its extension, held in Windows-1251 although the
    // path is made from UTF-8.
    EXPECT_EQ(project.TestName(), cp1251::FromUtf8("Тест"));

    document.SetQuestionValue(q, keys::Media, "outside.png");
    // At this point the definition names the picture but the test's folder does not hold it, which
    // the checker counts as a finding.
    const auto before = project.Check();
    EXPECT_EQ(project.AddMedia(picture), "outside.png");
    EXPECT_TRUE(fs::exists(dir.Path() / "test" / "outside.png"));
    const auto after = project.Check();
    // Compared as "fewer" and not as zero, because this small test may have other findings that
    // the copied file does not settle.
    EXPECT_LT(after.size(), before.size()) << ::testing::PrintToString(Rules(before));
    EXPECT_EQ(project.UsedMedia(), std::vector<fs::path>{dir.Path() / "test" / "outside.png"});
}

TEST(StudioProject, BuildsTheCurrentTextAsQuizoraPackBuildDoes) {
    TempDir dir;
    const auto player = dir.Write("player", "PLAYER-BYTES");
    StudioProject project;
    const int q = project.Document().AddQuestion(AnswerMode::Typed);
    project.Document().SetQuestionValue(q, keys::Vopros, cp1251::FromUtf8("Столица?"));
    project.SaveAs(dir.Path() / U8Path("География.ini"));
    // Set after SaveAs on purpose: the file on disk lacks this answer, so finding it in the built
    // test shows that Build takes the text in memory.
    project.Document().SetQuestionValue(q, keys::KeyBoard, cp1251::FromUtf8("Москва"));  // not saved

    const auto output = dir.Path() / "test.exe";
    project.Build(output, player);
    const std::string bytes = testing::ReadBytes(output);
    // The player's 12 bytes open the output unchanged, and the package is loaded from that same
    // file.
    EXPECT_EQ(bytes.substr(0, 12), "PLAYER-BYTES");
    PackageArchive package;
    package.LoadFromFile(output);
    ASSERT_EQ(package.Count(), 1);
    // The entry keeps the definition's base name with the extension .qz; the output's own name,
    // test.exe, plays no part in it.
    EXPECT_EQ(package.Items(0).Name, cp1251::FromUtf8("География.qz"));
    ScrambledDefinition definition;
    definition.LoadFromStream(package.Items(0).DataStream());
    // The definition is read back by section and key, with an empty default, so a lost answer
    // would show as an empty string.
    EXPECT_EQ(definition.ReadString(project.Document().QuestionName(q), "KeyBoard", ""), cp1251::FromUtf8("Москва"));

    // A built test opens again: its definition and media go into a new
    // folder under its name inside the chosen one.
    const std::string saved = testing::ReadBytes(dir.Path() / U8Path("География.ini"));
    StudioProject reopened;
    ASSERT_TRUE(StudioProject::IsTestExecutable(output));
    EXPECT_FALSE(StudioProject::IsTestExecutable(player));
    reopened.OpenTest(output, dir.Path());
    // The new folder takes its name from the packed definition and not from test.exe. Without that
    // extra level the unpacked file would land on the .ini already in the chosen folder.
    EXPECT_EQ(reopened.File(), dir.Path() / U8Path("География") / U8Path("География.ini"));
    EXPECT_EQ(reopened.Document().QuestionValue(0, keys::KeyBoard), cp1251::FromUtf8("Москва"));
    EXPECT_EQ(testing::ReadBytes(dir.Path() / U8Path("География.ini")), saved)
        << "the definition beside it stays as it was";
}

// A test with errors is not built; a trial's automatic saving goes into
// the folder the editor gives it, never into the class's folder.
TEST(StudioProject, ABuildRefusesErrorsAndATrialSavesIntoTheEditorsFolder) {
    TempDir dir;
    const auto player = dir.Write("player", "PLAYER-BYTES");
    StudioProject project;
    const int q = project.Document().AddQuestion(AnswerMode::Typed);
    project.Document().SetQuestionValue(q, keys::Vopros, "?");
    // The empty answer is the single error this test relies on, and the message below counts it as
    // 1.
    project.Document().SetQuestionValue(q, keys::KeyBoard, "");
    project.SaveAs(dir.Path() / "t.ini");
    try {
        project.Build(dir.Path() / "t", player);
        ADD_FAILURE() << "a test whose question has no right answer was built";
    } catch (const pack::InputError& error) {
        EXPECT_NE(std::string(error.what()).find("Тест не собран: проверка нашла ошибок: 1"), std::string::npos)
            << error.what();
    }
    // The refusal comes before any output is left behind, so a failed build cannot be mistaken for
    // a finished one.
    EXPECT_FALSE(fs::exists(dir.Path() / "t"));

    // Gives the question a right answer, so that the builds below pass the check.
    project.Document().SetQuestionValue(q, keys::KeyBoard, "x");
    const std::string classFolder = cp1251::FromUtf8("/школа/9А");
    project.Document().SetSetting(keys::AutoSavePath, classFolder);
    const fs::path scratch = dir.Path() / U8Path("проба") / U8Path("Результаты пробы");
    const auto savesInto = [&](const fs::path& test) {
        PackageArchive package;
        package.LoadFromFile(test);
        ScrambledDefinition definition;
        definition.LoadFromStream(package.Items(0).DataStream());
        return definition.ReadString(keys::Questions, keys::AutoSavePath, "<none>");
    };
    project.BuildTrial(dir.Path() / "trial", player, scratch);
    EXPECT_EQ(savesInto(dir.Path() / "trial"), cp1251::FromUtf8(pack::ShowPath(scratch)));
    EXPECT_EQ(project.Document().Setting(keys::AutoSavePath), classFolder) << "the test itself keeps its folder";
    // An ordinary build follows the trial on the same project, to show that the replaced folder
    // went into the trial's package alone.
    project.Build(dir.Path() / "t", player);
    EXPECT_EQ(savesInto(dir.Path() / "t"), classFolder);

    // A test that does not save by itself does not in a trial either.
    project.Document().RemoveSetting(keys::AutoSavePath);
    // This writes to the same path as the first trial, so the new file must replace the old one
    // for the missing key to show.
    project.BuildTrial(dir.Path() / "trial", player, scratch);
    EXPECT_EQ(savesInto(dir.Path() / "trial"), "<none>");
}

TEST(StudioProject, ACraftedTestOpensIntoNothingAndNamesEveryCause) {
    TempDir dir;
    // Items are numbered from 0, so the messages below speak of items 1 and 2. T.qz opens as
    // T.ini, and T.INI differs from that name in letter case alone, which already counts as a
    // clash.
    const auto test = dir.Write("crafted.exe", BuildPackagedFile("MZ", {DefinitionEntry("T.qz", "[Q]\r\n"),
                                                                        {".bashrc", "rm -rf ~"},
                                                                        {"T.INI", "x"}}));
    dir.Write(".bashrc", "the teacher's own");
    StudioProject project;
    try {
        project.OpenTest(test, dir.Path());
        ADD_FAILURE() << "opened";
    } catch (const pack::InputError& error) {
        // Both causes are looked for in one exception: the unpacking does not stop reporting at
        // the first bad entry.
        const std::string message = error.what();
        EXPECT_NE(message.find("тест не распакован: \".bashrc\" (элемент 1): скрытое имя"), std::string::npos) << message;
        EXPECT_NE(message.find("\"T.INI\" (элемент 2) совпадает"), std::string::npos) << message;
    }
    // The entries are judged before anything is written, so the file already there keeps its text
    // and the folder T is not even created.
    EXPECT_EQ(testing::ReadBytes(dir.Path() / ".bashrc"), "the teacher's own");
    EXPECT_FALSE(fs::exists(dir.Path() / "T"));
}

// A program is opened as a test or refused, never read as a definition
// (a damaged test of megabytes once took a minute to show as text, and
// saving it lost its right to run).
TEST(StudioProject, AProgramIsNeverOpenedAsText) {
    TempDir dir;
    // The literal is split after \x7F because a hex escape takes every hex digit that follows, and
    // the E of ELF would be read as part of it.
    const std::string whole = BuildPackagedFile("\x7F" "ELF player", {DefinitionEntry("T.qz", "[Q]\r\n")});
    // The damaged case drops the 8 bytes at positions 12 to 19. The program's own text is 11 bytes
    // long, so its start stays recognisable while the package after it is broken.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"damaged", whole.substr(0, 12) + whole.substr(20), "тест повреждён"},
        {"test", whole, "это собранный тест"},
        {"player", "\x7F" "ELF player without a test", "это программа без теста"},
        {"player.exe", "MZ\x90", "это программа без теста"},
    };
    for (const auto& c : cases) {
        const auto file = dir.Write(c.name, c.bytes);
        EXPECT_TRUE(StudioProject::IsProgramFile(file)) << c.name;
        StudioProject project;
        try {
            project.Open(file);
            ADD_FAILURE() << c.name << " opened as text";
        } catch (const pack::InputError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.name << ": " << error.what();
        }
        // A new project is made for each case, so an empty path means that the refused file left
        // no trace in it.
        EXPECT_TRUE(project.File().empty());
    }
    // The letters MZ mark a program when they begin the file; here they begin a later line, and
    // the file is still a definition.
    EXPECT_FALSE(StudioProject::IsProgramFile(dir.Write("T.ini", "[Q]\r\nMZ=1\r\n")));
}

#ifndef _WIN32
// Left out on Windows, where the standard library's permissions do not express separate rights for
// owner, group and others.
TEST(StudioProject, SavingKeepsAPrivateDefinitionPrivate) {
    TempDir dir;
    const auto file = dir.Write("T.ini", "[Q]\r\nVopros=?\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    StudioProject project;
    project.Open(file);
    project.Document().SetQuestionValue(0, keys::Vopros, "!");
    project.Save();
    // Compared exactly, so a save that gave the group or others a right to read would fail here.
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(testing::ReadBytes(file), "[Q]\r\nVopros=!\r\n");
}
#endif

// The project is never saved here: Check works on the text in memory and needs no file.
TEST(StudioProject, FindingsAreThoseOfQuizoraPackCheck) {
    StudioProject project;
    const int q = project.Document().AddQuestion(AnswerMode::Choice);
    project.Document().SetQuestionValue(q, keys::Ball, "abc");
    const auto findings = project.Check();
    EXPECT_TRUE(HasRule(findings, "ball-invalid")) << ::testing::PrintToString(Rules(findings));
    for (const auto& finding : findings) {
        if (finding.rule == "ball-invalid") {
            // The finding carries a line of the definition's text, and QuestionOfLine must lead
            // from it back to the index that AddQuestion returned.
            EXPECT_EQ(project.Document().QuestionOfLine(finding.line), q);
        }
    }
}

}  // namespace
}  // namespace quizora::studio

namespace quizora::studio {
namespace {

TEST(StudioProject, AnAikenBankIsImportedAsANewDefinitionAndOpened) {
    testing::TempDir dir;
    // The two questions mark their variants differently, "A." and "A)", and a blank line parts
    // them. The second has ANSWER: A, so its variant at index 0 must be the right one.
    const auto bank = dir.Write("bank.txt", "2 + 2 =\nA. 3\nB. 4\nANSWER: B\n\nСтолица Франции?\nA) Париж\nB) Лион\nANSWER: A\n");
    StudioProject project;
    const auto losses = project.Import(bank, dir.Path() / "bank.ini");
    EXPECT_TRUE(losses.empty()) << ::testing::PrintToString(losses);
    EXPECT_EQ(project.File(), dir.Path() / "bank.ini");
    ASSERT_EQ(project.Document().QuestionCount(), 2);
    const auto second = project.Document().Question(1);
    ASSERT_EQ(second.variants.size(), 2u);
    EXPECT_TRUE(second.variants[0].right);
    // The imported text is already in bank.ini, so the project opens with nothing left to save.
    EXPECT_FALSE(project.Document().Modified());
}

#ifdef QUIZORA_HAVE_PUGIXML
// Notepad's "Юникод": UTF-16 with its mark, told by its content as the
// guide promises.
TEST(StudioProject, AUtf16MoodleXmlBankIsImported) {
    testing::TempDir dir;
    std::string bytes = "\xFF\xFE";
    for (const char16_t c : std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<quiz><question "
                                           u"type=\"shortanswer\"><questiontext><text>Столица?</text></questiontext>"
                                           u"<answer fraction=\"100\"><text>Париж</text></answer></question></quiz>")) {
        // The low byte goes first, as the mark FF FE announces: the letter П, U+041F, becomes 1F
        // 04.
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    const auto bank = dir.Write("bank.xml", bytes);
    StudioProject project;
    project.Import(bank, dir.Path() / "bank.ini");
    ASSERT_EQ(project.Document().QuestionCount(), 1);
    EXPECT_EQ(project.Document().QuestionValue(0, keys::KeyBoard), cp1251::FromUtf8("Париж"));
}
#endif

// A file that cannot be opened says why, in the teacher's words, and what
// was open stays open.
TEST(StudioProject, AFileThatCannotBeOpenedSaysWhyAndLeavesWhatWasOpen) {
    TempDir dir;
    StudioProject project;
    const auto open = dir.Write("open.ini", "[Questions]\r\n[Q1]\r\nKeyBoard=a\r\n");
    project.Open(open);
    fs::create_directories(dir.Path() / "folder");
    // The texts with zero bytes are given a length, 8 and 16, because a string made from a plain
    // literal would end at its first zero.
    const struct {
        const char* name;
        std::string bytes;  // empty: not written
        const char* why;
    } cases[] = {
        {"Нет такого.ini", "", "файл не найден"},
        {"folder", "", "это папка"},
        {"utf16.ini", std::string("\xFF\xFE[\0Q\0]\0", 8), "UTF-16"},
        {"picture.ini", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "двоичные данные"},
        {"letter.ini", "Дорогие коллеги!\nТест будет в пятницу.\n", "нет ни одного раздела"},
    };
    // One project serves all the cases, so each refusal must leave open.ini in place for the next.
    for (const auto& c : cases) {
        const fs::path file = dir.Path() / U8Path(c.name);
        if (!c.bytes.empty()) dir.Write(c.name, c.bytes);
        try {
            project.Open(file);
            ADD_FAILURE() << c.name << " was opened";
        } catch (const pack::InputError& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(c.why), std::string::npos) << text;
            EXPECT_NE(text.find(c.name), std::string::npos) << text;
            EXPECT_TRUE(cp1251::IsValidUtf8(text)) << text;
        }
        EXPECT_EQ(project.File(), open) << c.name;
        // The count is checked as well as the path, since a failed load could keep the file's name
        // and still lose its questions.
        EXPECT_EQ(project.Document().QuestionCount(), 1) << c.name;
    }
    // An empty file and one in UTF-8 with its mark are definitions.
    EXPECT_NO_THROW(project.Open(dir.Write("empty.ini", "")));
    EXPECT_NO_THROW(project.Open(dir.Write("bom.ini", "\xEF\xBB\xBF[Questions]\n")));
}

TEST(StudioProject, AMediumNeedsASavedTestAndSaysSoInUtf8) {
    TempDir dir;
    StudioProject project;
    const auto picture = dir.Write("outside.png", "PNG");
    try {
        project.AddMedia(picture);
        ADD_FAILURE() << "a medium was added to a test never saved";
    } catch (const pack::InputError& error) {
        // The whole text is compared with a UTF-8 literal, so a message in Windows-1251 would fail
        // even with the right words.
        EXPECT_EQ(std::string(error.what()), "Сначала сохраните тест: медиафайлы копируются в его папку");
    }
}

}  // namespace
}  // namespace quizora::studio

// The editor's project: saving, media copied beside the definition, the
// findings of quizora-pack check, and builds through quizora-pack build.
#include <gtest/gtest.h>

#include "cli.h"
#include "package/cp1251.h"
#include "package/crypt_mem_ini_file.h"
#include "package/definition_keys.h"
#include "package/rda_file.h"
#include "studio_project.h"
#include "temp_dir.h"

namespace quizora::studio {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::U8Path;

bool HasRule(const std::vector<pack::Finding>& findings, const std::string& rule) {
    for (const auto& finding : findings) {
        if (finding.rule == rule) return true;
    }
    return false;
}

std::vector<std::string> Rules(const std::vector<pack::Finding>& findings) {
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
    const auto picture = dir.Write("outside.png", "PNG");
    // A new test has no folder yet.
    EXPECT_THROW(project.AddMedia(picture), pack::InputError);

    fs::create_directories(dir.Path() / "test");
    project.SaveAs(dir.Path() / "test" / U8Path("Тест.ini"));
    EXPECT_EQ(testing::ReadBytes(dir.Path() / "test" / U8Path("Тест.ini")), document.Bytes());
    EXPECT_EQ(project.TestName(), cp1251::FromUtf8("Тест"));

    document.SetQuestionValue(q, keys::Media, "outside.png");
    const auto before = project.Check();
    EXPECT_EQ(project.AddMedia(picture), "outside.png");
    EXPECT_TRUE(fs::exists(dir.Path() / "test" / "outside.png"));
    const auto after = project.Check();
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
    project.Document().SetQuestionValue(q, keys::KeyBoard, cp1251::FromUtf8("Москва"));  // not saved

    const auto output = dir.Path() / "test.exe";
    project.Build(output, player);
    const std::string bytes = testing::ReadBytes(output);
    EXPECT_EQ(bytes.substr(0, 12), "PLAYER-BYTES");
    TRDAFile package;
    package.LoadFromFile(output);
    ASSERT_EQ(package.Count(), 1);
    EXPECT_EQ(package.Items(0).Name, cp1251::FromUtf8("География.qz"));
    TCryptMemIniFile definition;
    definition.LoadFromStream(package.Items(0).DataStream());
    EXPECT_EQ(definition.ReadString(project.Document().QuestionName(q), "KeyBoard", ""), cp1251::FromUtf8("Москва"));

    // A built test opens again: its definition and media go into a folder.
    StudioProject reopened;
    ASSERT_TRUE(StudioProject::IsTestExecutable(output));
    EXPECT_FALSE(StudioProject::IsTestExecutable(player));
    reopened.OpenTest(output, dir.Path() / "unpacked");
    EXPECT_EQ(reopened.File(), dir.Path() / "unpacked" / U8Path("География.ini"));
    EXPECT_EQ(reopened.Document().QuestionValue(0, keys::KeyBoard), cp1251::FromUtf8("Москва"));
}

// A test with errors is not built; a trial's automatic saving goes into
// the folder the editor gives it, never into the class's folder.
TEST(StudioProject, ABuildRefusesErrorsAndATrialSavesIntoTheEditorsFolder) {
    TempDir dir;
    const auto player = dir.Write("player", "PLAYER-BYTES");
    StudioProject project;
    const int q = project.Document().AddQuestion(AnswerMode::Typed);
    project.Document().SetQuestionValue(q, keys::Vopros, "?");
    project.Document().SetQuestionValue(q, keys::KeyBoard, "");
    project.SaveAs(dir.Path() / "t.ini");
    try {
        project.Build(dir.Path() / "t", player);
        ADD_FAILURE() << "a test whose question has no right answer was built";
    } catch (const pack::InputError& error) {
        EXPECT_NE(std::string(error.what()).find("Тест не собран: проверка нашла ошибок: 1"), std::string::npos)
            << error.what();
    }
    EXPECT_FALSE(fs::exists(dir.Path() / "t"));

    project.Document().SetQuestionValue(q, keys::KeyBoard, "x");
    const std::string classFolder = cp1251::FromUtf8("/школа/9А");
    project.Document().SetSetting(keys::AutoSavePath, classFolder);
    const fs::path scratch = dir.Path() / U8Path("проба") / U8Path("Результаты пробы");
    const auto savesInto = [&](const fs::path& test) {
        TRDAFile package;
        package.LoadFromFile(test);
        TCryptMemIniFile definition;
        definition.LoadFromStream(package.Items(0).DataStream());
        return definition.ReadString(keys::Questions, keys::AutoSavePath, "<none>");
    };
    project.BuildTrial(dir.Path() / "trial", player, scratch);
    EXPECT_EQ(savesInto(dir.Path() / "trial"), cp1251::FromUtf8(pack::ShowPath(scratch)));
    EXPECT_EQ(project.Document().Setting(keys::AutoSavePath), classFolder) << "the test itself keeps its folder";
    project.Build(dir.Path() / "t", player);
    EXPECT_EQ(savesInto(dir.Path() / "t"), classFolder);

    // A test that does not save by itself does not in a trial either.
    project.Document().RemoveSetting(keys::AutoSavePath);
    project.BuildTrial(dir.Path() / "trial", player, scratch);
    EXPECT_EQ(savesInto(dir.Path() / "trial"), "<none>");
}

TEST(StudioProject, FindingsAreThoseOfQuizoraPackCheck) {
    StudioProject project;
    const int q = project.Document().AddQuestion(AnswerMode::Choice);
    project.Document().SetQuestionValue(q, keys::Ball, "abc");
    const auto findings = project.Check();
    EXPECT_TRUE(HasRule(findings, "ball-invalid")) << ::testing::PrintToString(Rules(findings));
    for (const auto& finding : findings) {
        if (finding.rule == "ball-invalid") {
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
    const auto bank = dir.Write("bank.txt", "2 + 2 =\nA. 3\nB. 4\nANSWER: B\n\nСтолица Франции?\nA) Париж\nB) Лион\nANSWER: A\n");
    StudioProject project;
    const auto losses = project.Import(bank, dir.Path() / "bank.ini");
    EXPECT_TRUE(losses.empty()) << ::testing::PrintToString(losses);
    EXPECT_EQ(project.File(), dir.Path() / "bank.ini");
    ASSERT_EQ(project.Document().QuestionCount(), 2);
    const auto second = project.Document().Question(1);
    ASSERT_EQ(second.variants.size(), 2u);
    EXPECT_TRUE(second.variants[0].right);
    EXPECT_FALSE(project.Document().Modified());
}

}  // namespace
}  // namespace quizora::studio

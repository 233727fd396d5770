// The editor speaks in its own terms: findings name a question by its number
// and a field by its label, help texts name fields and choices, and every
// text reaches the screen as UTF-8.
#include <gtest/gtest.h>

#include "checker/definition_checker.h"
#include "editor_terms.h"
#include "package/cp1251.h"
#include "package/definition_key_table.h"
#include "settings_table.h"
#include "shown_text.h"
#include "studio_project.h"

namespace quizora::studio {
namespace {

// Key names of the player's table as a definition spells them.
std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (const auto& key : DefinitionKeys()) {
        if (key.naming == KeyNaming::Exact) names.emplace_back(key.name);
    }
    return names;
}

// A key name standing as a word of its own in `text`.
std::string KeyNameIn(const std::string& text) {
    for (const auto& name : KeyNames()) {
        for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            const auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
            const bool before = at > 0 && isName(text[at - 1]);
            const bool after = at + name.size() < text.size() && isName(text[at + name.size()]);
            if (!before && !after) return name;
        }
    }
    return {};
}

TEST(EditorTerms, KeysAndCodesBecomeFieldsAndChoices) {
    const struct {
        TermsOf terms;
        const char* text;
        const char* shown;
    } cases[] = {
        {TermsOf::Question, "нет ключа Ball (баллы за вопрос): ответ на вопрос никогда не засчитывается",
         "не заполнено поле «Баллы» (баллы за вопрос): ответ на вопрос никогда не засчитывается"},
        {TermsOf::Question, "в вопросе с вводом ответа (TypeOtvet=1) варианты не показываются",
         "в вопросе с вводом ответа («Режим ответа»: «Ввод ответа») варианты не показываются"},
        {TermsOf::Question, "\"x\" не является целым числом: на этом вопросе тестирование остановится (Time)",
         "\"x\" не является целым числом: на этом вопросе тестирование остановится («Своё время»)"},
        {TermsOf::Settings, "При GeneralTime=da — минуты на весь тест. При GeneralTime=net — секунды.",
         "При «Ограничение времени»: «на весь тест» — минуты на весь тест. При «Ограничение времени»: «на "
         "каждый вопрос» — секунды."},
        {TermsOf::Settings, "Сколько вопросов задать при KolvoType=0 (с Random=yes — вперемешку).",
         "Сколько вопросов задать при «Как выбирать вопросы»: «случайные, сколько указано» (с «Перемешать "
         "вопросы»: «перемешивать» — вперемешку)."},
        // A value that is no choice stays as it is written.
        {TermsOf::Settings, "ZachetOptions=x", "«Зачёт» = x"},
        // Words that only look like keys stay.
        {TermsOf::Settings, "Timer и BallS", "Timer и BallS"},
    };
    for (const auto& c : cases) EXPECT_EQ(InEditorTerms(c.text, c.terms), c.shown) << c.text;
}

// What the teacher reads on the Settings page names no key and no code.
TEST(EditorTerms, SettingsHelpTextsNameNoKey) {
    for (const auto& field : SettingFields()) {
        const std::string shown = InEditorTerms(field.help, TermsOf::Settings);
        EXPECT_EQ(KeyNameIn(shown), "") << field.key << ": " << shown;
        EXPECT_EQ(shown.find("[Questions]"), std::string::npos) << field.key << ": " << shown;
    }
}

// A finding names its question by number and its field by the form's label;
// the file's line and key go to the details.
TEST(EditorTerms, AFindingSaysWhereInTheEditorsWords) {
    checker::Finding finding;
    finding.line = 12;
    finding.section = "Вопрос4";
    finding.key = "Time";
    finding.message = "\"пять\" не является целым числом: на этом вопросе тестирование остановится";
    FindingText text = DescribeFinding(finding, 3);
    EXPECT_EQ(text.where, "Вопрос 4, поле «Своё время»");
    EXPECT_EQ(text.details, "строка 12, [Вопрос4] Time");

    finding.section = "Questions";
    finding.key = "Parol";
    text = DescribeFinding(finding, -1);
    EXPECT_EQ(text.where, "Настройки, поле «Пароль для выхода»");

    finding.section = "Themes";
    finding.key = "Механика";
    EXPECT_EQ(DescribeFinding(finding, -1).where, "Темы, тема «Механика»");

    // Every finding of a broken definition reads without a key name.
    StudioProject project;
    auto& document = project.Document();
    document.SetSetting("GeneralTime", "net");
    document.AddQuestion(AnswerMode::Choice);
    const int typed = document.AddQuestion(AnswerMode::Typed);
    document.SetQuestionValue(typed, "Ball", "x");
    document.SetQuestionValue(typed, "Time", "пять");
    const auto findings = project.Check();
    ASSERT_GE(findings.size(), 3u);
    for (const auto& f : findings) {
        const FindingText shown = DescribeFinding(f, document.QuestionOfLine(f.line));
        EXPECT_EQ(KeyNameIn(shown.where + " " + shown.what), "") << shown.where << ": " << shown.what;
    }
}

TEST(ShownText, EveryTextReachesTheScreenAsUtf8) {
    EXPECT_EQ(ShownText("Сохраните тест"), "Сохраните тест");
    // The core's Windows-1251 is converted, never shown as an empty box.
    EXPECT_EQ(ShownText(cp1251::FromUtf8("Сначала сохраните тест…")), "Сначала сохраните тест…");
    EXPECT_EQ(ShownText("plain ASCII"), "plain ASCII");
}

}  // namespace
}  // namespace quizora::studio

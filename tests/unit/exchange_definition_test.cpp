/*
 * Exercises the conversion between question banks and definitions in both directions. The writer
 * tests build questions with Question, pass them through Write and compare the text, the media
 * list and the loss messages. The written text is UTF-8 and has to be turned into Windows-1251
 * before an IniFile parses it. What the format cannot carry must appear as a loss, so whole lists
 * of loss lines are compared and an unexpected extra line fails as well. The reader test goes the
 * other way, from ini text through ReadDefinitionBank to the compact form of Describe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/definition_reader.h"
#include "exchange/definition_writer.h"
#include "package/cp1251.h"
#include "package/definition_keys.h"
#include "package/ini_file.h"
#include "support/bank_description.h"

namespace quizora::exchange {
namespace {

// The number is not taken from the position in the bank: tests with several questions pass it
// themselves, and the label built from it opens each loss line, as in "вопрос 2 «Пустой»".
BankQuestion Question(AnswerMode kind, std::string name, std::vector<Answer> answers, int number = 1) {
    BankQuestion question;
    question.mode = kind;
    question.name = std::move(name);
    question.number = number;
    // Uses question.name because the parameter has already been moved from.
    question.label = QuestionLabel(number, question.name, 0);
    question.text = {"Текст"};
    question.answers = std::move(answers);
    return question;
}

// The fixed source, format and discipline names reappear in the expected header comment and in the
// Discipline line, so a change here has to be made there too.
WrittenDefinition Write(const std::vector<BankQuestion>& questions, bool themes = false) {
    QuestionBank bank;
    bank.questions = questions;
    DefinitionOptions options;
    options.sourceName = "банк.gift";
    options.formatName = "GIFT";
    options.discipline = "Физика";
    options.themes = themes;
    return WriteDefinition(bank, options);
}

// The part of a definition from its first question section on, with LF.
std::string Sections(const std::string& text) {
    std::string plain;
    // The search starts at [Version] to pass over the sections before it, and the 2 skips the CR
    // LF so that the result opens with "[". A question section must follow, since npos + 2 would
    // wrap round to 1.
    for (const char c : text.substr(text.find("\r\n[", text.find("[Version]")) + 2)) {
        if (c != '\r') plain += c;
    }
    return plain;
}

TEST(DefinitionWriter, WritesEveryModeAsATeacherWould) {
    BankQuestion choice = Question(AnswerMode::Choice, "Выбор", {{"да", 100}, {"нет", 0}});
    choice.text = {"Строка 1", "Строка 2"};
    choice.feedback = "Потому что да.";
    choice.points = 2;
    // The blank in the name becomes "_" both in the Media line and in the list of files; the two
    // must agree for the definition to refer to the file that is written.
    choice.media = MediaFile{"рис 1.png", "png-bytes"};
    // Two right variants share the 100 percent, 50 each, and the wrong one takes 50 off. That is
    // exactly the scoring a definition expresses, so TrueOtvet=1,3 carries it without a loss.
    BankQuestion many = Question(AnswerMode::Choice, "Несколько", {{"a", 50}, {"b", -50}, {"c", 50}}, 2);
    many.singleAnswer = false;
    const BankQuestion typed = Question(AnswerMode::Typed, "Ввод", {{"Париж", 100}}, 3);
    const BankQuestion order = Question(AnswerMode::Ordering, "Порядок", {{"один", 0}, {"два", 0}, {"три", 0}}, 4);

    const WrittenDefinition written = Write({choice, many, typed, order});
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(written.losses.empty()) << LossLines(written.losses).front();
    EXPECT_EQ(written.questionCount, 4);
    EXPECT_TRUE(written.text.starts_with("; Тест импортирован из банк.gift (GIFT) командой quizora-pack import.\r\n"));
    EXPECT_NE(written.text.find("[Questions]\r\nDiscipline=Физика\r\nRandom=yes\r\n"), std::string::npos);
    EXPECT_NE(written.text.find("\r\nKolvoType=2\r\n"), std::string::npos);
    EXPECT_NE(written.text.find("[Version]\r\nVersion=3\r\n"), std::string::npos);
    EXPECT_EQ(written.text.find("[Themes]"), std::string::npos);
    EXPECT_EQ(Sections(written.text),
              "[Выбор]\nTypeOtvet=0\nVopros=Строка 1#Строка 2\nNumberOtvet=2\n1=да\n2=нет\nTrueOtvet=1\nBall=2\n"
              "Media=рис_1.png\nObver=Потому что да.\n\n"
              "[Несколько]\nTypeOtvet=0\nVopros=Текст\nNumberOtvet=3\n1=a\n2=b\n3=c\nTrueOtvet=1,3\nBall=1\nMedia=\n\n"
              "[Ввод]\nTypeOtvet=1\nVopros=Текст\nKeyBoard=Париж\nBall=1\nMedia=\n\n"
              "[Порядок]\nTypeOtvet=2\nVopros=Текст\nNumberOtvet=3\n1=один\n2=два\n3=три\nStr=один#два#три#\nBall=1\nMedia=\n");
    ASSERT_EQ(written.media.size(), 1u);
    EXPECT_EQ(written.media[0].name, "рис_1.png");
    EXPECT_EQ(written.media[0].data, "png-bytes");
}

// Section names are compared without regard to letter case, Cyrillic included, so "ВОПРОС" clashes
// with "Вопрос" and gets "(2)". The unnamed first question takes "Вопрос 1" from its number, which
// leaves "Вопрос 1 (2)" for the last one. "Questions" would be read as the section of settings and
// gets a suffix of its own.
TEST(DefinitionWriter, MakesSectionNamesUniqueAndSafe) {
    std::vector<BankQuestion> questions;
    int number = 0;
    for (const char* name : {"", "Questions", "Вопрос", "ВОПРОС", "[x]", ";y", "две\nстроки", "Вопрос 1"})
        questions.push_back(Question(AnswerMode::Typed, name, {{"a", 100}}, ++number));
    const WrittenDefinition written = Write(questions);
    // Reading the names back through the parser shows that they survive as sections; a leading "["
    // or ";" or a line break would not show up in a mere search of the text.
    IniFile ini;
    ini.SetText(cp1251::FromUtf8(written.text));
    std::vector<std::string> names;
    for (const auto& section : QuestionSections(ini)) names.push_back(cp1251::ToUtf8(section));
    EXPECT_EQ(names, (std::vector<std::string>{"Вопрос 1", "Questions (вопрос)", "Вопрос", "ВОПРОС (2)", "x]", "y",
                                               "две строки", "Вопрос 1 (2)"}));
}

TEST(DefinitionWriter, NamesEveryScoringItCannotExpress) {
    struct Case {
        const char* title;
        bool single;
        std::vector<Answer> answers;
        const char* loss;  // empty: none
    };
    // With n right variants, each is worth 100/n in a definition, and in a multiple response each
    // marked wrong one costs the same. So 50, 50, 0 loses something, as the wrong variant would
    // now take 50 off, while 33.33333 passes for a third because the comparison allows for
    // rounding.
    const Case cases[] = {
        {"one right, wrong ones worth nothing", true, {{"a", 100}, {"b", 0}}, ""},
        {"a third each, written to five places", false, {{"a", 33.33333}, {"b", 33.33333}, {"c", 33.33333}, {"d", -33.33333}}, ""},
        {"partial credit for a second-best variant: it counts as wrong, the best one keeps its full credit", true,
         {{"a", 100}, {"b", 50}, {"c", 0}}, "частичная оценка «b» (50%) не выражается: этот вариант засчитывается как неверный"},
        {"two fully right variants in a single-answer question", true, {{"a", 100}, {"b", 100}, {"c", 0}},
         "оценка вариантов (100%, 100%, 0%) не выражается: здесь каждый верный вариант даёт 50%, неверный - 0"},
        {"a penalty in a single-answer question", true, {{"a", 100}, {"b", -25}},
         "оценка вариантов (100%, -25%) не выражается: здесь каждый верный вариант даёт 100%, неверный - 0"},
        {"multiple response whose wrong variants cost nothing", false, {{"a", 50}, {"b", 50}, {"c", 0}},
         "оценка вариантов (50%, 50%, 0%) не выражается: здесь каждый верный вариант даёт 50%, каждый отмеченный неверный "
         "снимает 50%"},
    };
    for (const auto& c : cases) {
        BankQuestion question = Question(AnswerMode::Choice, "Q", c.answers);
        question.singleAnswer = c.single;
        const auto lines = LossLines(Write({question}).losses);
        // The prefix is the label of question 1 named Q, added here so that the table holds only
        // the reason. A case with a loss must give exactly one line.
        if (*c.loss == '\0') EXPECT_TRUE(lines.empty()) << c.title;
        else EXPECT_EQ(lines, std::vector<std::string>{"вопрос 1 «Q»: " + std::string(c.loss)}) << c.title;
    }
}

TEST(DefinitionWriter, NamesWhatATypedAnswerLoses) {
    // KeyBoard holds one answer, here the first worth 100 percent. "Париж" is reported as lost,
    // but "Lutece" is not: at 0 percent it was no accepted answer to begin with.
    BankQuestion question = Question(AnswerMode::Typed, "Q", {{"Paris*", 100}, {"Париж", 100}, {"Lutece", 0}});
    question.caseSensitive = true;
    const WrittenDefinition written = Write({question});
    EXPECT_NE(written.text.find("KeyBoard=Paris*\r\n"), std::string::npos);
    EXPECT_EQ(LossLines(written.losses),
              std::vector<std::string>{"вопрос 1 «Q»: принимается только ответ «Paris*»; другие ответы не перенесены: "
                                       "«Париж» (100%); знак «*» в ответе «Paris*» не подставляет текст: ответ надо ввести "
                                       "буквально; регистр букв в ответе различаться не будет"});
    // Without an answer at 100 percent the partial one is written and earns full points, so the
    // message has to name both the answer and its 50 percent.
    const WrittenDefinition partial = Write({Question(AnswerMode::Typed, "Q", {{"почти", 50}})});
    EXPECT_NE(partial.text.find("KeyBoard=почти\r\n"), std::string::npos);
    EXPECT_EQ(LossLines(partial.losses),
              std::vector<std::string>{"вопрос 1 «Q»: нет ответа на 100%: принимается ответ «почти» (50%) на полный балл"});
}

// A source of a million answers or characters gets a message of a few
// lines, not one naming each of them.
TEST(DefinitionWriter, KeepsItsMessagesShortWhateverTheSourceHolds) {
    std::vector<Answer> answers;
    // Of the twelve answers a0 is written and eleven are left over: ten are named, a1 to a10, and
    // the last is only counted, "и ещё 1".
    for (int i = 0; i < 12; ++i) answers.push_back({"a" + std::to_string(i), 100});
    EXPECT_EQ(LossLines(Write({Question(AnswerMode::Typed, "Q", answers)}).losses),
              std::vector<std::string>{"вопрос 1 «Q»: принимается только ответ «a0»; другие ответы не перенесены: «a1» (100%), "
                                       "«a2» (100%), «a3» (100%), «a4» (100%), «a5» (100%), «a6» (100%), «a7» (100%), «a8» "
                                       "(100%), «a9» (100%), «a10» (100%) и ещё 1"});
    // Ten characters outside Windows-1251: eight are named with their code points, the other two
    // are covered by "и другие".
    const BankQuestion foreign = Question(AnswerMode::Typed, "Q", {{"αβγδεζηθικ", 100}});
    EXPECT_EQ(LossLines(Write({foreign}).losses),
              std::vector<std::string>{"вопрос 1 «Q»: символы «α» (U+03B1), «β» (U+03B2), «γ» (U+03B3), «δ» (U+03B4), «ε» "
                                       "(U+03B5), «ζ» (U+03B6), «η» (U+03B7), «θ» (U+03B8) и другие не входят в кодировку "
                                       "Windows-1251 и заменены на «?»"});
}

TEST(DefinitionWriter, SkipsWhatCannotBeAskedAndNamesLostCharacters) {
    // A choice without a right variant has nothing to put into TrueOtvet and is skipped. An
    // ordering question needs no percentages, since its order is the answer, and is skipped only
    // when it has no items.
    const BankQuestion noRight = Question(AnswerMode::Choice, "Без верного", {{"a", 0}, {"b", 0}}, 1);
    const BankQuestion noAnswer = Question(AnswerMode::Ordering, "Пустой", {}, 2);
    // "#" separates lines in Vopros and items in Str, so left as it is "C#" would split into two
    // items. It becomes "№", which Windows-1251 has, whereas the emoji becomes "?".
    BankQuestion hashes = Question(AnswerMode::Ordering, "Знаки", {{"C#", 0}, {"😀", 0}}, 3);
    hashes.text = {"Задача #1 ∑"};
    BankQuestion fraction = Question(AnswerMode::Typed, "Полбалла", {{"a", 100}}, 4);
    fraction.points = 0.5;
    const WrittenDefinition written = Write({noRight, noAnswer, hashes, fraction});
    // The skipped questions are left out of the count but keep their numbers, so the messages go
    // on with 3 and 4.
    EXPECT_EQ(written.questionCount, 2);
    EXPECT_NE(written.text.find("Vopros=Задача №1 ?\r\n"), std::string::npos);
    EXPECT_NE(written.text.find("Str=C№#?#\r\n"), std::string::npos);
    EXPECT_NE(written.text.find("Ball=1\r\n"), std::string::npos);
    EXPECT_EQ(LossLines(written.losses),
              (std::vector<std::string>{
                  "вопрос 1 «Без верного»: пропущен: нет ни одного верного варианта",
                  "вопрос 2 «Пустой»: пропущен: нет ни одного варианта ответа",
                  "вопрос 3 «Знаки»: знак «#» в тексте вопроса заменён на «№»: в определении он разделяет строки; знак «#» в "
                  "элементе порядка заменён на «№»: в определении он разделяет строки; символы «∑» (U+2211), «😀» (U+1F600) "
                  "не входят в кодировку Windows-1251 и заменены на «?»",
                  "вопрос 4 «Полбалла»: баллы 0.5 записаны как 1: баллы вопроса - целое число"}));
}

// The theme is the last part of the category path, compared without regard to letter case and
// written in its first spelling: A and C together give "Механика=2". A question without a category
// goes under "Без темы" as soon as another question has one.
TEST(DefinitionWriter, ThemesComeFromCategoriesAndAskPerThemeOnlyWhenAsked) {
    BankQuestion a = Question(AnswerMode::Typed, "A", {{"a", 100}}, 1);
    a.category = "$course$/top/Физика/Механика";
    BankQuestion b = Question(AnswerMode::Typed, "B", {{"b", 100}}, 2);
    BankQuestion c = Question(AnswerMode::Typed, "C", {{"c", 100}}, 3);
    c.category = "$course$/top/механика";
    BankQuestion d = Question(AnswerMode::Typed, "D", {{"d", 100}}, 4);
    // In [Themes] the name stands to the left of "=", so a name containing that sign would be cut
    // short there; it is written as "a-b" and the change reported.
    d.category = "x/a=b";
    const WrittenDefinition plain = Write({a, b, c, d});
    EXPECT_NE(plain.text.find("[A]\r\nTheme=Механика\r\n"), std::string::npos);
    EXPECT_NE(plain.text.find("[B]\r\nTheme=Без темы\r\n"), std::string::npos);
    EXPECT_EQ(plain.text.find("[Themes]"), std::string::npos);
    EXPECT_NE(plain.text.find("KolvoType=2"), std::string::npos);

    const WrittenDefinition themed = Write({a, b, c, d}, true);
    EXPECT_NE(themed.text.find("\r\nKolvoType=1\r\n"), std::string::npos);
    EXPECT_NE(themed.text.find("[Themes]\r\nМеханика=2\r\nБез темы=1\r\na-b=1\r\n"), std::string::npos) << themed.text;
    EXPECT_EQ(LossLines(themed.losses),
              std::vector<std::string>{"вопрос 4 «D»: тема «a=b» записана как «a-b»: в имени темы нельзя «=», а в начале - «;» и «[»"});

    // With no category in the whole bank there is nothing to divide by, so even a request for
    // themes writes no Theme line. This is told as a note, not as a loss of some question.
    const WrittenDefinition none = Write({b}, true);
    EXPECT_EQ(none.text.find("Theme="), std::string::npos);
    EXPECT_EQ(none.notes, std::vector<std::string>{"в источнике нет категорий: раздел [Themes] не записан, задаются все вопросы"});
}

// Names are compared after the path is removed and without regard to letter case. A and B hold the
// same bytes and share pic.PNG, the first spelling; C has other bytes under that name and becomes
// pic-2.png, as one file would otherwise overwrite the other on Windows.
TEST(DefinitionWriter, SharesOneMediaFileAndRenamesDifferentOnesOfOneName) {
    BankQuestion a = Question(AnswerMode::Typed, "A", {{"a", 100}}, 1);
    a.media = MediaFile{"../../etc/pic.PNG", "one"};
    BankQuestion b = Question(AnswerMode::Typed, "B", {{"b", 100}}, 2);
    b.media = MediaFile{"C:\\x\\pic.png", "one"};
    BankQuestion c = Question(AnswerMode::Typed, "C", {{"c", 100}}, 3);
    c.media = MediaFile{"pic.png", "two"};
    BankQuestion d = Question(AnswerMode::Typed, "D", {{"d", 100}}, 4);
    d.media = MediaFile{"notes.pdf", "pdf"};
    const WrittenDefinition written = Write({a, b, c, d});
    ASSERT_EQ(written.media.size(), 2u);
    EXPECT_EQ(written.media[0].name, "pic.PNG");
    EXPECT_EQ(written.media[1].name, "pic-2.png");
    EXPECT_NE(written.text.find("[B]\r\nTypeOtvet=1\r\nVopros=Текст\r\nKeyBoard=b\r\nBall=1\r\nMedia=pic.PNG\r\n"), std::string::npos);
    // A file of a kind the player cannot show is dropped, but the Media line is still written,
    // empty: a missing key would carry over the file of the question before.
    EXPECT_NE(written.text.find("[D]\r\nTypeOtvet=1\r\nVopros=Текст\r\nKeyBoard=d\r\nBall=1\r\nMedia=\r\n"), std::string::npos);
    EXPECT_EQ(LossLines(written.losses),
              std::vector<std::string>{"вопрос 4 «D»: файл «notes.pdf» не перенесён: плеер показывает только JPG, GIF, BMP, "
                                       "PNG, играет WAV, MP3, WMA и MPG"});
}

// Both kinds of slash end a folder part, dots other than the one before the extension become "_"
// or are dropped at the start, and a name with nothing left becomes "media". The emoji is replaced
// as one character, not as four bytes.
TEST(SafeMediaName, KeepsOnlyABareNameOfSafeCharacters) {
    EXPECT_EQ(SafeMediaName("../../a b?.jpg"), "a_b_.jpg");
    EXPECT_EQ(SafeMediaName("..\\Рисунок ё.PNG"), "Рисунок_ё.PNG");
    EXPECT_EQ(SafeMediaName(".hidden.png"), "hidden.png");
    EXPECT_EQ(SafeMediaName("photo.2024.05.jpg"), "photo_2024_05.jpg");
    EXPECT_EQ(SafeMediaName(".."), "media");
    EXPECT_EQ(SafeMediaName("😀.gif"), "_.gif");
    EXPECT_EQ(SafeMediaName(std::string(200, 'a') + ".jpeg").size(), 80u);
    // Windows would open these as devices; the names written are those of saved reports.
    EXPECT_EQ(SafeMediaName("CON.png"), "CON_.png");
    // The device name is looked for in the part before the extension and in any letter case, so
    // "nul.jpg" is changed too. COM10 is no device name and stays.
    EXPECT_EQ(SafeMediaName("pictures/nul.jpg"), "nul_.jpg");
    EXPECT_EQ(SafeMediaName("COM1.wav"), "COM1_.wav");
    EXPECT_EQ(SafeMediaName("Aux"), "Aux_");
    EXPECT_EQ(SafeMediaName("COM10.wav"), "COM10.wav");
    EXPECT_EQ(SafeMediaName("a."), "a");
}

// A key a question lacks carries over from the question before, in the
// order of the text, as the player shows an unshuffled test: «Три» and
// «Четыре» take the text of «Два» (version 3), «Четыре» the mode and "Str"
// of «Три».
TEST(DefinitionReader, ReadsQuestionsAsThePlayerDoes) {
    IniFile ini;
    ini.SetText(cp1251::FromUtf8(
        "[Questions]\n[Version]\nVersion=3\n"
        "[Один]\nTheme=Т1\nVopros=a#b##c\nNumberOtvet=3\n1=x\n2=y\n3=z\nTrueOtvet=3, 1\nBall=2\nMedia=p.png\nObver=o\n"
        "[Два]\nTypeOtvet=1\nVopros=q\nKeyBoard=K\nBall=x\n"
        "[Три]\nTypeOtvet=2\nNumberOtvet=2\n1=b\n2=a\nStr=a#b#\nBall=1\nMedia=none.png\n"
        "[Четыре]\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=2\nBall=1\nMedia=\n"));
    // An empty optional means the file was not found. The question is then read without media and
    // a message names the file, as for "none.png"; an empty Media line asks for no file and gives
    // no message.
    const QuestionBank bank = ReadDefinitionBank(ini, [](const std::string& name) -> std::optional<std::string> {
        if (name == "p.png") return "png";
        return std::nullopt;
    });
    // For «Один» TrueOtvet names 3 and 1, so x and z get 50 each and y, being wrong, gets -50.
    // «Три» lists b before a, but its items follow Str, "a#b#". «Четыре» stays an ordering
    // question, so its TrueOtvet has no effect.
    EXPECT_EQ(testing::Describe(bank),
              "choiceN «Один» a|b|c [ x=50 y=-50 z=50 ] fb:o cat:$course$/top/Т1 media:p.png points:2\n"
              "typed «Два» q [ K=100 ] cat:$course$/top/Т1 media:p.png\n"
              "order «Три» q [ a=0 b=0 ] cat:$course$/top/Т1\n"
              "order «Четыре» q [ a=0 b=0 ] cat:$course$/top/Т1\n"
              "! вопрос 2 «Два»: нет целых баллов (Ball): плеер не засчитывает такой вопрос; записан 1 балл\n"
              "! вопрос 3 «Три»: медиафайл «none.png» не найден\n");
}

}  // namespace
}  // namespace quizora::exchange

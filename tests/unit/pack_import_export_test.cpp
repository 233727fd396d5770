// quizora-pack import and export, run as a teacher would run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/bank_format.h"
#include "exchange/base64.h"
#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/definition_keys.h"
#include "package/package_writer.h"
#include "package/package_archive.h"
#include "support/pack_fixture.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

// Runs quizora-pack import and export over GIFT, Aiken and Moodle XML banks and compares the
// definitions that come out. Each test writes its input into the temporary folder, runs the
// commands, then reads back the files, exit status and messages. Definitions are compared through
// QuestionKeys, which flattens each question into one line of text, so the layout of the file does
// not count; IniKeys does the same starting from UTF-8 text. ExpectChecksClean passes a written
// definition through check, and LoadBuiltDefinition reads the definition out of a built test.
class PackImportExport : public testing::PackFixture {
protected:
    // Checks a definition with quizora-pack check: no finding at all.
    void ExpectChecksClean(const std::string& definition) {
        const RunResult check = Run({"check", P(definition)});
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        // Standard output has to stay empty, while the closing count of errors and warnings goes
        // to the error stream even when both are zero.
        EXPECT_EQ(check.out, "") << check.out;
        EXPECT_NE(check.err.find("ошибок: 0, предупреждений: 0"), std::string::npos) << check.err;
    }

    // The definition item of a built test, parsed.
    static void LoadBuiltDefinition(const std::filesystem::path& test, PackageArchive& package, ScrambledDefinition& ini) {
        package.LoadFromFile(test);
        // A fatal assertion needs a function returning void, which is why the results come back
        // through reference parameters. It also leaves before Items(0) is touched in an empty
        // package.
        ASSERT_GT(package.Count(), 0);
        // The definition is expected as the first item of the package, ahead of the media.
        ini.LoadFromStream(package.Items(0).DataStream());
    }
};

// Every key of every question section, as the player reads them. With
// `asShown`, the items of an ordering question are sorted: the player
// shuffles them before it shows them, so only "Str" tells their order.
std::string QuestionKeys(const IniFile& ini, bool asShown = false) {
    std::string text;
    for (const auto& section : QuestionSections(ini)) {
        text += "[" + cp1251::ToUtf8(section) + "]";
        // The fixed list sets the order of the output, so two definitions that store the same keys
        // in a different order compare equal.
        for (const auto key : {keys::Theme, keys::TypeOtvet, keys::Vopros, keys::NumberOtvet, keys::TrueOtvet,
                               keys::KeyBoard, keys::Str, keys::Ball, keys::Media, keys::Obver}) {
            // A key that is absent prints nothing, while one that is present but empty prints as
            // "Media=", so the comparison tells the two apart.
            if (ini.ValueExists(section, key)) text += " " + std::string(key) + "=" + cp1251::ToUtf8(ini.ReadString(section, key, ""));
        }
        std::vector<std::string> variants;
        // Variants are stored under the keys 1 to NumberOtvet. A typed question has no
        // NumberOtvet, reads as 0 and lists none.
        for (int k = 1; k <= ini.ReadInteger(section, keys::NumberOtvet, 0); ++k)
            variants.push_back(cp1251::ToUtf8(ini.ReadString(section, std::to_string(k), "")));
        // Type 2 is the ordering question. Sorting makes two definitions equal when they differ
        // only in how the items were mixed, while Str, added above, still has to match.
        if (asShown && ini.ReadInteger(section, keys::TypeOtvet, 0) == 2) std::sort(variants.begin(), variants.end());
        // The numbers are given after sorting, so with asShown they are positions in the sorted
        // list and not the keys in the file.
        for (std::size_t k = 0; k < variants.size(); ++k) text += " " + std::to_string(k + 1) + "=" + variants[k];
        text += "\n";
    }
    return text;
}

std::string IniKeys(const std::string& utf8Definition, bool asShown = false) {
    IniFile ini;
    // The parsed definition holds Windows-1251 text, and QuestionKeys turns every value back to
    // UTF-8, so the text is converted before it is parsed.
    ini.SetText(cp1251::FromUtf8(utf8Definition));
    return QuestionKeys(ini, asShown);
}

// Two categories with two questions each, covering one right answer with feedback, several right
// answers with penalties for wrong ones, true or false, and a typed answer.
const char* const GiftBank =
    "// Банк для 7 класса\n"
    "$CATEGORY: $course$/top/Физика/Механика\n\n"
    "::Сила::Единица силы в СИ? {=ньютон ~джоуль ~ватт ####Сила измеряется в ньютонах.}\n\n"
    "::Векторы::Какие величины векторные? {~%50%скорость ~%50%сила ~%-50%масса ~%-50%время}\n\n"
    "$CATEGORY: $course$/top/Физика/Оптика\n\n"
    "::Свет::Свет распространяется прямолинейно. {T}\n\n"
    "::Прибор::Как называется прибор для измерения силы? {=динамометр}\n";

// The first question marks its variants with a bracket and the second with a full stop; both forms
// have to be read.
const char* const AikenBank =
    "Какая планета самая большая?\nA) Марс\nB) Юпитер\nC) Земля\nANSWER: B\n\n"
    "Ближайшая к Солнцу планета?\nA. Меркурий\nB. Венера\nANSWER: A\n";

// The picture is embedded as base64 in the question that shows it, and the ordering question gives
// each item its place through the fraction: 1, 2, 3. The names Линза and Радуга become the section
// names that the test looks up.
std::string XmlBank() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
           "<question type=\"category\"><category><text>$course$/top/Оптика</text></category></question>\n"
           "<question type=\"multichoice\"><name><text>Линза</text></name>\n"
           "<questiontext format=\"html\"><text><![CDATA[<p>Какая линза собирает лучи?</p><img src=\"@@PLUGINFILE@@/линза.png\">]]></text>\n"
           "<file name=\"линза.png\" path=\"/\" encoding=\"base64\">" + exchange::EncodeBase64("PNG-bytes") + "</file></questiontext>\n"
           "<defaultgrade>2</defaultgrade><single>true</single>\n"
           "<answer fraction=\"100\"><text>выпуклая</text></answer><answer fraction=\"0\"><text>вогнутая</text></answer></question>\n"
           "<question type=\"ordering\"><name><text>Радуга</text></name><questiontext><text>Расставьте цвета радуги</text></questiontext>\n"
           "<answer fraction=\"1\"><text>красный</text></answer><answer fraction=\"2\"><text>оранжевый</text></answer>"
           "<answer fraction=\"3\"><text>жёлтый</text></answer></question>\n"
           "</quiz>\n";
}

TEST_F(PackImportExport, ImportedBanksCheckCleanAndBuildIntoTests) {
    dir_.Write("player", "PLAYER");
    dir_.Write("Механика.gift", GiftBank);
    dir_.Write("Планеты.txt", AikenBank);
    const RunResult gift = Run({"import", P("Механика.gift"), "-o", P("gift/Механика.ini"), "--themes"});
    EXPECT_EQ(gift.status, 0) << gift.err;
    // A bank that converts without loss leaves the error stream empty; the path and the count go
    // to standard output.
    EXPECT_EQ(gift.err, "");
    EXPECT_EQ(gift.out, P("gift/Механика.ini") + ": вопросов 4\n");
    ExpectChecksClean("gift/Механика.ini");
    const std::string definition = testing::ReadBytes(dir_.Path() / testing::U8Path("gift/Механика.ini"));
    // The counts follow the two categories, two questions in each, and the theme names come
    // without the leading $course$/top/Физика. Lines end in CRLF.
    EXPECT_NE(definition.find("[Themes]\r\nМеханика=2\r\nОптика=2\r\n"), std::string::npos) << definition;

    const RunResult aiken = Run({"import", P("Планеты.txt"), "-o", P("Планеты.ini")});
    EXPECT_EQ(aiken.status, 0) << aiken.err;
    ExpectChecksClean("Планеты.ini");
    // Aiken questions have no names, so the sections are numbered. The answer letter becomes a
    // variant number: B is the second letter, hence TrueOtvet=2. With no grade in the format, Ball
    // is 1.
    EXPECT_EQ(IniKeys(testing::ReadBytes(dir_.Path() / testing::U8Path("Планеты.ini"))),
              "[Вопрос 1] TypeOtvet=0 Vopros=Какая планета самая большая? NumberOtvet=3 TrueOtvet=2 Ball=1 Media= 1=Марс "
              "2=Юпитер 3=Земля\n"
              "[Вопрос 2] TypeOtvet=0 Vopros=Ближайшая к Солнцу планета? NumberOtvet=2 TrueOtvet=1 Ball=1 Media= 1=Меркурий "
              "2=Венера\n");

    const RunResult build = Run({"build", P("gift/Механика.ini"), "--player", P("player"), "-o", P("Механика.exe")});
    ASSERT_EQ(build.status, 0) << build.err;
    PackageArchive package;
    ScrambledDefinition ini;
    LoadBuiltDefinition(dir_.Path() / testing::U8Path("Механика.exe"), package, ini);
    EXPECT_EQ(QuestionSections(ini).size(), 4u);
    // Section names inside a built test are Windows-1251, so the name is converted for the lookup
    // and the value converted back. The single GIFT answer has become the typed answer in
    // KeyBoard.
    EXPECT_EQ(cp1251::ToUtf8(ini.ReadString(cp1251::FromUtf8("Прибор"), "KeyBoard", "")), "динамометр");
}

TEST_F(PackImportExport, MoodleXmlMediaGoIntoTheMediaFolderAndIntoTheTest) {
    dir_.Write("player", "PLAYER");
    dir_.Write("Оптика.xml", XmlBank());
    const RunResult import = Run({"import", P("Оптика.xml"), "-o", P("Оптика.ini"), "--media", P("медиа")});
    ASSERT_EQ(import.status, 0) << import.err;
    // The media folder must hold the decoded bytes, not the base64 text of the bank.
    EXPECT_EQ(testing::ReadBytes(dir_.Path() / testing::U8Path("медиа/линза.png")), "PNG-bytes");
    const std::string definition = testing::ReadBytes(dir_.Path() / testing::U8Path("Оптика.ini"));
    // The definition keeps the bare file name, without the folder given to --media, so the picture
    // is handed to build separately below.
    EXPECT_NE(definition.find("Media=линза.png\r\n"), std::string::npos);
    const RunResult build =
        Run({"build", P("Оптика.ini"), P("медиа/линза.png"), "--player", P("player"), "-o", P("Оптика.exe")});
    ASSERT_EQ(build.status, 0) << build.err;
    EXPECT_EQ(build.err, "");
    PackageArchive package;
    ScrambledDefinition ini;
    LoadBuiltDefinition(dir_.Path() / testing::U8Path("Оптика.exe"), package, ini);
    PackageItem* picture = nullptr;
    // Looking the picture up by the very value of Media proves that the name in the definition and
    // the name in the package agree.
    ASSERT_TRUE(package.Find(ini.ReadString(cp1251::FromUtf8("Линза"), "Media", ""), picture));
    EXPECT_EQ(picture->DataStream().View(), "PNG-bytes");
    // Str ends every item with "#", the last one included, in the order given by the fractions.
    EXPECT_EQ(cp1251::ToUtf8(ini.ReadString(cp1251::FromUtf8("Радуга"), "Str", "")), "красный#оранжевый#жёлтый#");

    // Without --media the files go beside the definition, which then checks clean.
    ASSERT_EQ(Run({"import", P("Оптика.xml"), "-o", P("рядом/Оптика.ini")}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / testing::U8Path("рядом/линза.png")));
    ExpectChecksClean("рядом/Оптика.ini");
}

// A definition holding every answer mode, as a teacher wrote it.
const char* const EveryModeDefinition =
    "[Questions]\r\nKolvoType=2\r\n[Version]\r\nVersion=3\r\n"
    "[Одиночный]\r\nTheme=Механика\r\nTypeOtvet=0\r\nVopros=Первая строка#Вторая строка\r\nNumberOtvet=3\r\n"
    "1=ньютон\r\n2=джоуль\r\n3=ватт\r\nTrueOtvet=1\r\nBall=2\r\nMedia=рис.png\r\nObver=Сила в ньютонах.\r\n"
    "[Множественный]\r\nTheme=Механика\r\nTypeOtvet=0\r\nVopros=Какие векторные?\r\nNumberOtvet=4\r\n"
    "1=скорость\r\n2=масса\r\n3=сила\r\n4=время\r\nTrueOtvet=1,3\r\nBall=3\r\nMedia=\r\n"
    "[Три из пяти]\r\nTheme=Механика\r\nTypeOtvet=0\r\nVopros=Какие - металлы?\r\nNumberOtvet=5\r\n"
    "1=железо\r\n2=медь\r\n3=сера\r\n4=цинк\r\n5=кислород\r\nTrueOtvet=1,2,4\r\nBall=1\r\nMedia=\r\n"
    "[Да или нет]\r\nTheme=Оптика\r\nTypeOtvet=0\r\nVopros=Свет - это волна?\r\nNumberOtvet=2\r\n1=Верно\r\n2=Неверно\r\n"
    "TrueOtvet=2\r\nBall=1\r\nMedia=\r\nObver=И волна, и частица.\r\n"
    "[Ввод]\r\nTheme=Оптика\r\nTypeOtvet=1\r\nVopros=Прибор для измерения силы?\r\nKeyBoard=динамометр\r\nBall=1\r\nMedia=\r\n"
    "[Порядок]\r\nTheme=Оптика/Цвет\r\nTypeOtvet=2\r\nVopros=Цвета радуги по порядку\r\nNumberOtvet=3\r\n1=красный\r\n"
    "2=оранжевый\r\n3=жёлтый\r\nStr=красный#оранжевый#жёлтый#\r\nBall=2\r\nMedia=звук.wav\r\n";

TEST_F(PackImportExport, ExportedQuestionsImportBackUnchanged) {
    dir_.Write("player", "PLAYER");
    // The teacher's file is written in Windows-1251, while import writes UTF-8; the commands have
    // to read both.
    dir_.Write("Физика.ini", cp1251::FromUtf8(EveryModeDefinition));
    dir_.Write("рис.png", "PNG");
    dir_.Write("звук.wav", "RIFF");
    // Taken from the source text itself, so neither build nor export has a part in the expected
    // value.
    const std::string original = IniKeys(EveryModeDefinition);

    // From the definition, and from the test built of it.
    ASSERT_EQ(Run({"build", P("Физика.ini"), P("рис.png"), P("звук.wav"), "--player", P("player"), "-o", P("Физика.exe")}).status, 0);
    for (const std::string source : {"Физика.ini", "Физика.exe"}) {
        // Each source gets its own bank and folder, so the second pass cannot succeed on files
        // left by the first. The names also bring spaces and Cyrillic into the paths.
        const std::string folder = "из " + source;
        const RunResult exported = Run({"export", P(source), "-o", P(folder + ".xml")});
        ASSERT_EQ(exported.status, 0) << exported.err;
        // Without --themes the Theme key of each question still has to come back, because the
        // original text compared below contains it.
        const RunResult imported = Run({"import", P(folder + ".xml"), "-o", P(folder + "/Физика.ini")});
        ASSERT_EQ(imported.status, 0) << imported.err;
        const std::string back = testing::ReadBytes(dir_.Path() / testing::U8Path(folder + "/Физика.ini"));
        // The comparison is made without asShown, so the items of the ordering question must
        // return in their stored order too, also from the built test.
        EXPECT_EQ(IniKeys(back), original) << source;
        // No --media was given, so the files are expected beside the imported definition.
        EXPECT_EQ(testing::ReadBytes(dir_.Path() / testing::U8Path(folder + "/рис.png")), "PNG");
        EXPECT_EQ(testing::ReadBytes(dir_.Path() / testing::U8Path(folder + "/звук.wav")), "RIFF");
        ExpectChecksClean(folder + "/Физика.ini");
    }
}

// The demo test's questions, media included, go out to Moodle XML and come
// back the same: the round trip a teacher makes through another system.
TEST_F(PackImportExport, TheDemoTestGoesOutAndComesBackTheSame) {
    const std::filesystem::path demo = std::filesystem::path(QUIZORA_SOURCE_DIR) / "demo";
    // The demo definition is read as UTF-8, the form that IniKeys takes.
    const std::string definition = testing::ReadBytes(demo / testing::U8Path("Астрономия.ini"));
    dir_.Write("Астрономия.ini", definition);
    // The media are copied beside the definition, where export has to find them.
    for (const char* media : {"saturn.png", "mars.wav", "orbit.mpg"}) dir_.Write(media, testing::ReadBytes(demo / "media" / media));
    const RunResult exported = Run({"export", P("Астрономия.ini"), "-o", P("банк.xml")});
    ASSERT_EQ(exported.status, 0) << exported.err;
    const RunResult imported = Run({"import", P("банк.xml"), "-o", P("обратно/Астрономия.ini")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Both sides are compared as shown to the pupil, so the ordering items may be stored in
    // another sequence as long as Str and the set of items are the same.
    EXPECT_EQ(IniKeys(testing::ReadBytes(dir_.Path() / testing::U8Path("обратно/Астрономия.ini")), true), IniKeys(definition, true));
    for (const char* media : {"saturn.png", "mars.wav", "orbit.mpg"})
        EXPECT_EQ(testing::ReadBytes(dir_.Path() / testing::U8Path("обратно") / media), testing::ReadBytes(demo / "media" / media))
            << media;
    ExpectChecksClean("обратно/Астрономия.ini");
}

TEST_F(PackImportExport, GiftCarriesWhatItCanAndNamesTheRest) {
    dir_.Write("Физика.ini", cp1251::FromUtf8(EveryModeDefinition));
    dir_.Write("рис.png", "PNG");
    dir_.Write("звук.wav", "RIFF");
    const RunResult exported = Run({"export", P("Физика.ini"), "-o", P("Физика.gift")});
    // Status 1 means that something was left out, not that nothing was written: the import below
    // reads the resulting file.
    EXPECT_EQ(exported.status, 1);
    // The whole text is compared, so the three questions that lose nothing must not be mentioned.
    // Question 1 loses two things, joined in one warning, and question 6 is dropped whole, so its
    // sound file and points get no warning of their own.
    EXPECT_EQ(exported.err,
              "quizora-pack: предупреждение: " + P("Физика.ini") + ": вопрос 1 «Одиночный»: медиафайл «рис.png» не записан: "
              "в GIFT нет файлов; баллы (2) не записаны: в GIFT их нет, при импорте будет 1\n"
              "quizora-pack: предупреждение: " + P("Физика.ini") + ": вопрос 2 «Множественный»: баллы (3) не записаны: в GIFT "
              "их нет, при импорте будет 1\n"
              "quizora-pack: предупреждение: " + P("Физика.ini") + ": вопрос 6 «Порядок»: пропущен: в GIFT нет вопросов на "
              "упорядочивание (выгрузите в Moodle XML)\n");

    const RunResult imported = Run({"import", P("Физика.gift"), "-o", P("back.ini")});
    ASSERT_EQ(imported.status, 0) << imported.err;
    std::string expected = IniKeys(EveryModeDefinition);
    // The ordering question is the last section, so cutting the text at its heading removes it and
    // nothing else.
    expected = expected.substr(0, expected.find("[Порядок]"));
    // Each replacement changes the first match only: the first question loses its picture and its
    // 2 points become 1, and the 3 points of the second become 1. If a text were missing, replace
    // would throw instead of letting the test pass unnoticed.
    for (const auto& [from, to] : {std::pair{"Ball=2 Media=рис.png", "Ball=1 Media="}, std::pair{"Ball=3", "Ball=1"}})
        expected.replace(expected.find(from), std::string(from).size(), to);
    EXPECT_EQ(IniKeys(testing::ReadBytes(dir_.Path() / "back.ini")), expected);
}

TEST_F(PackImportExport, BadInputIsNamedByLineOrQuestion) {
    struct Case {
        const char* title;
        std::string source;
        std::vector<std::string> extra;  // arguments after the output
        int status;
        std::string message;  // a part of the error output
        bool written;         // whether a definition was written
    };
    // Status 1 covers both a bank read in part, where a definition is still written, and one that
    // gives nothing; status 2 is for wrong arguments. The UTF-32 text is built with an explicit
    // length of 12, because its zero bytes would otherwise end the string after two characters.
    const std::vector<Case> cases = {
        {"damaged XML", "<quiz>\n<question type=\"truefalse\">\n<name><text>x</name>\n</quiz>", {}, 1,
         "bank: строка 3: XML повреждён: закрывающий тег не совпадает с открывающим или отсутствует", false},
        {"an unterminated brace", "::A::Q {=a ~b}\n\n::B::Вопрос {=c ~d\n", {}, 1,
         "bank: вопрос 2 «B» (строка 3): пропущен: не закрыта фигурная скобка «{» из строки 3\n", true},
        {"Aiken without ANSWER", "Q1\nA) a\nB) b\nANSWER: A\n\nQ2\nA) c\nB) d\n", {}, 1,
         "bank: вопрос 2 (строка 6): пропущен: после вариантов нет строки «ANSWER: буква»\n", true},
        {"an image that does not decode",
         "<quiz><question type=\"shortanswer\"><name><text>Q</text></name><questiontext><text>q</text>"
         "<file name=\"a.png\" encoding=\"base64\">%%%</file></questiontext><answer fraction=\"100\"><text>a</text></answer>"
         "</question></quiz>", {}, 1, "bank: вопрос 1 «Q» (строка 1): файл «a.png» не декодируется из base64: не перенесён\n", true},
        {"UTF-32 text", std::string("\xFF\xFE\0\0Q\0\0\0{\0\0\0", 12), {"--format", "gift"}, 1,
         "bank: файл в кодировке UTF-32 или не текстовый; сохраните его как текст в UTF-8\n", false},
        {"nothing recognisable", "просто текст\n", {}, 1, "bank: формат не распознан", false},
        {"nothing that can be asked", "::A::Эссе {}\n", {}, 1, "bank: ни один вопрос не перенесён; определение не записано", false},
        {"an unknown format", "x", {"--format", "docx"}, 2, "неизвестный формат docx", false},
    };
    for (const auto& c : cases) {
        // The file name has no extension, so the format must be recognised from the content unless
        // --format names it.
        dir_.Write("bank", c.source);
        // Clears the result of the case before, so that the existence check below speaks for this
        // case alone. Removing a file that is not there is no error.
        std::filesystem::remove(dir_.Path() / "out.ini");
        std::vector<std::string> arguments = {"import", P("bank"), "-o", P("out.ini")};
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        const RunResult run = Run(arguments);
        EXPECT_EQ(run.status, c.status) << c.title;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.title << ": " << run.err;
        EXPECT_EQ(std::filesystem::exists(dir_.Path() / "out.ini"), c.written) << c.title;
        // When damaged questions are skipped, those that remain must still form a definition
        // without findings.
        if (c.written) ExpectChecksClean("out.ini");
    }
    // A missing output and an output extension that names no known format are both errors in the
    // arguments, hence status 2.
    EXPECT_EQ(Run({"import", P("bank")}).status, 2);
    EXPECT_EQ(Run({"export", P("bank"), "-o", P("out.docx")}).status, 2);
}

TEST_F(PackImportExport, MediaNeverLandOutsideTheMediaFolder) {
    std::string xml = "<quiz>";
    int n = 0;
    // The names try parent folders in both slash styles, an absolute path, a bare ".." and a
    // leading dot.
    for (const char* name : {"../../escape.png", "/tmp/absolute.png", "..\\win.png", "..", ".hidden.gif"}) {
        // Each question carries one file whose content is its own name, and the counter gives the
        // questions the distinct names Q1 to Q5.
        xml += "<question type=\"shortanswer\"><name><text>Q" + std::to_string(++n) +
               "</text></name><questiontext><text>q</text><file name=\"" + name + "\" encoding=\"base64\">" +
               exchange::EncodeBase64(name) + "</file></questiontext><answer fraction=\"100\"><text>a</text></answer></question>";
    }
    dir_.Write("bank.xml", xml + "</quiz>");
    const RunResult run = Run({"import", P("bank.xml"), "-o", P("out/def.ini"), "--media", P("out/media")});
    EXPECT_EQ(run.status, 1) << run.err;  // ".." has no kind of media
    // Lists the whole temporary folder, so a file dropped anywhere in it outside out/media would
    // show up as an extra entry.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.Path()))
        names.push_back(testing::Utf8(std::filesystem::relative(entry.path(), dir_.Path()).generic_u8string()));
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::sort(names.begin(), names.end());
    // Five names leave four files: each path is cut to its last part, .hidden.gif loses its dot,
    // and ".." yields nothing. The two text files hold the captured output of the run.
    EXPECT_EQ(names, (std::vector<std::string>{"bank.xml", "out", "out/def.ini", "out/media", "out/media/absolute.png",
                                               "out/media/escape.png", "out/media/hidden.gif", "out/media/win.png",
                                               "stderr.txt", "stdout.txt"}));
}

TEST_F(PackImportExport, ABigBankImportsWhole) {
    std::string gift;
    constexpr int Questions = 10000;
    for (int i = 1; i <= Questions; ++i) {
        // A new category starts at 1, 1001 and so on up to 9001, and the division numbers them 0
        // to 9, which makes ten themes of 1000 questions.
        if (i % 1000 == 1) gift += "$CATEGORY: $course$/top/Тема " + std::to_string(i / 1000) + "\n\n";
        // The right answer is the next number and the wrong ones lie on either side of it:
        // question 7 has 8 as right, 7 and 9 as wrong.
        gift += "::В" + std::to_string(i) + "::Сколько будет " + std::to_string(i) + " + 1? {=" + std::to_string(i + 1) +
                " ~" + std::to_string(i) + " ~" + std::to_string(i + 2) + " ####Просто прибавьте единицу.}\n\n";
    }
    dir_.Write("big.gift", gift);
    const RunResult run = Run({"import", P("big.gift"), "-o", P("big.ini"), "--themes"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, P("big.ini") + ": вопросов " + std::to_string(Questions) + "\n");
    IniFile ini;
    // The written file is UTF-8 and is converted before parsing, as IniKeys does.
    ini.SetText(cp1251::FromUtf8(testing::ReadBytes(dir_.Path() / "big.ini")));
    EXPECT_EQ(QuestionSections(ini).size(), static_cast<std::size_t>(Questions));
    // The last theme covers questions 9001 to 10000, so a count of 1000 shows that the end of the
    // bank was not cut off.
    EXPECT_EQ(ini.ReadString("Themes", cp1251::FromUtf8("Тема 9"), ""), "1000");
}

}  // namespace
}  // namespace quizora

/*
 * Checks how ini text is parsed and looked up, how a scrambled definition is loaded from a package
 * item, and how section and media names are sorted into kinds. The parsing tests hand a text to
 * SetText and read it back by section and key, with a default such as "-" that tells an absent key
 * from an empty one. The scrambled tests go through a stream instead and end in the same reads.
 * Each test builds its own objects, so the tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/definition_keys.h"
#include "package/package_writer.h"
#include "package/package_archive.h"

namespace quizora {
namespace {

// The list starts with a leftover entry, so a ReadSections that appended instead of replacing
// would fail the comparisons made through this helper, the one for an empty text included.
std::vector<std::string> Sections(const IniFile& ini) {
    std::vector<std::string> list{"stale"};
    ini.ReadSections(list);
    return list;
}

TEST(MemIniFile, ParsesLinesByTheRules) {
    IniFile ini;
    // The text mixes "\r\n", a lone "\r" and a lone "\n" as line ends, and puts spaces inside the
    // brackets and around the key and the value. The reads below expect those spaces to be
    // trimmed.
    ini.SetText(
        "orphan=before any section\r\n"
        "[ Questions ]\r"
        "  Lauch  =  guard  \n"
        "; Kolvo=7\r\n"
        "\t\r\n"
        "no equals sign here\n"
        "Empty=\n"
        "Eq=a=b\n"
        "[1]\n"
        "Vopros=first\n"
        "Vopros=second\n");
    EXPECT_EQ(Sections(ini), (std::vector<std::string>{"Questions", "1"}));
    EXPECT_EQ(ini.ReadString("questions", "LAUCH", "-"), "guard");
    EXPECT_EQ(ini.ReadString("Questions", "Kolvo", "-"), "-");  // comment
    EXPECT_EQ(ini.ReadString("Questions", "orphan", "-"), "-");  // before the first section
    EXPECT_EQ(ini.ReadString("Questions", "no equals sign here", "-"), "-");
    EXPECT_EQ(ini.ReadString("Questions", "Empty", "-"), "");  // present but empty
    // The line splits at its first equals sign, so the rest of the line, further equals signs
    // included, is the value.
    EXPECT_EQ(ini.ReadString("Questions", "Eq", "-"), "a=b");
    EXPECT_EQ(ini.ReadString("1", "Vopros", "-"), "second");  // the last key wins
    EXPECT_EQ(ini.ReadString("absent", "Vopros", "-"), "-");
}

TEST(MemIniFile, DuplicateSectionsAreListedAndTheLastIsFound) {
    IniFile ini;
    // The two names differ in case alone. Both are listed as spelt, but a look-up settles on the
    // last one and doesn't merge them: y stands in the first section, so reading it gives the
    // default.
    ini.SetText("[A]\nx=1\ny=only in first\n[a]\nx=2\n");
    EXPECT_EQ(Sections(ini), (std::vector<std::string>{"A", "a"}));
    EXPECT_EQ(ini.ReadString("A", "x", ""), "2");
    EXPECT_EQ(ini.ReadString("A", "y", "-"), "-");
}

TEST(MemIniFile, CyrillicNamesMatchAcrossCase) {
    IniFile ini;
    // Names are matched as CP1251 bytes. Ё and ё lie outside the unbroken runs of the other
    // Cyrillic letters in that code page, so folding case by one fixed range would miss them.
    ini.SetText(cp1251::FromUtf8("[Тема Ёлки]\nВопрос=да\n"));
    EXPECT_EQ(ini.ReadString(cp1251::FromUtf8("тема ёлки"), cp1251::FromUtf8("ВОПРОС"), ""), cp1251::FromUtf8("да"));
}

// What the reads find is what tools that report on a text are told they
// find, in small sections and in large ones (those go through an index).
TEST(MemIniFile, FindEntryIsTheLookUpOfEveryRead) {
    // With filler 0 the section holds 4 entries, with filler 100 it holds 204. The filler keys
    // come twice, as k7 and later as K7, so the index too must ignore case and keep the last
    // entry: k7 reads "last 7".
    for (const int filler : {0, 100}) {
        std::string text = "[Вопрос]\nkey=in the first\n[ВОПРОС]\n";
        for (int k = 0; k < filler; ++k) text += "k" + std::to_string(k) + "=" + std::to_string(k) + "\n";
        text += "Ёлка=1\nёлка=2\nПусто=\nKEY2=a\n";
        for (int k = 0; k < filler; ++k) text += "K" + std::to_string(k) + "=last " + std::to_string(k) + "\n";
        IniFile ini;
        ini.SetText(cp1251::FromUtf8(text));
        const IniFile::Section* section = ini.FindSection(cp1251::FromUtf8("вопрос"));
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section, &ini.Sections().back());  // the last section of the name
        const std::string names[] = {"ЁЛКА", "ёлка", "пусто", "key2", "key", "k7", "K99", "нет"};
        for (const std::string& name : names) {
            const std::string key = cp1251::FromUtf8(name);
            const IniFile::Entry* entry = ini.FindEntry(*section, key);
            // FindEntry, ValueExists and ReadString must agree on every name, including those with
            // no entry: "нет" in both rounds, and k7 and K99 when there is no filler.
            EXPECT_EQ(entry != nullptr, ini.ValueExists(section->name, key)) << name << " among " << filler;
            EXPECT_EQ(entry ? std::string(entry->value) : "-", ini.ReadString(section->name, key, "-"))
                << name << " among " << filler;
        }
        EXPECT_EQ(ini.FindEntry(*section, cp1251::FromUtf8("ЁЛКА"))->value, "2");
        EXPECT_EQ(ini.FindEntry(*section, "key"), nullptr);  // only in the earlier section of the name
        EXPECT_EQ(ini.FindSection("absent"), nullptr);
    }
}

TEST(MemIniFile, ReadsIntegersAndFlags) {
    IniFile ini;
    // Both 0x and $ mark hexadecimal, so 0x1F is 31 and $10 is 16. A value that is a number only
    // at its start, like 12abc, counts as no number and gives the default 5, not 12.
    ini.SetText("[Q]\nhex=0x1F\ndollar=$10\nword=12abc\ntwo=2\nzero=0\ntext=yes\nneg=-4\n");
    EXPECT_EQ(ini.ReadInteger("Q", "hex", 0), 31);
    EXPECT_EQ(ini.ReadInteger("Q", "dollar", 0), 16);
    EXPECT_EQ(ini.ReadInteger("Q", "word", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Q", "missing", 5), 5);
    EXPECT_EQ(ini.ReadInteger("Q", "neg", 5), -4);
    EXPECT_TRUE(ini.ReadBool("Q", "two", false));
    EXPECT_FALSE(ini.ReadBool("Q", "zero", true));
    // The same text is read with both defaults, which shows that a word such as "yes" isn't
    // understood as a flag but falls back to the default. Numbers do decide: 2 is true and 0 is
    // false against opposite defaults.
    EXPECT_TRUE(ini.ReadBool("Q", "text", true));
    EXPECT_FALSE(ini.ReadBool("Q", "text", false));
}

TEST(MemIniFile, NulByteEndsTheText) {
    IniFile ini;
    // The explicit length carries the bytes past the embedded NUL into the string; built from the
    // bare literal, it would end at x=1 and the test would prove nothing.
    ini.SetText(std::string("[A]\nx=1\0\n[B]\ny=2\n", 18));
    EXPECT_EQ(Sections(ini), std::vector<std::string>{"A"});
    EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
}

TEST(MemIniFile, EmptyTextHasNoSections) {
    IniFile ini;
    ini.SetText("");
    EXPECT_TRUE(Sections(ini).empty());
}


// What the tools read: each section's own key lines and line numbers, over
// every kind of line end; a second text replaces the first entirely.
TEST(MemIniFile, SectionsHoldTheirKeyLinesWithLineNumbers) {
    IniFile ini;
    // This first text must leave no trace: its [A] and x=1 would otherwise turn up in the result
    // with line numbers 1 and 2.
    ini.SetText("[A]\nx=1");
    ini.SetText("lost\r[A]\r\nx=1\ry\n\n[B]\r\r\n[C]\nz = 3\r\nw=4");
    std::vector<std::tuple<std::string, int, std::vector<std::pair<std::string, int>>, std::vector<int>>> parsed;
    for (const auto& section : ini.Sections()) {
        std::vector<std::pair<std::string, int>> entries;
        for (const auto& entry : section.entries)
            entries.emplace_back(std::string(entry.key) + "=" + std::string(entry.value), entry.line);
        parsed.emplace_back(std::string(section.name), section.line, entries, section.linesWithoutKey);
    }
    using Entries = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(parsed, (decltype(parsed){{"A", 2, Entries{{"x=1", 3}}, {4}},
                                        {"B", 6, Entries{}, {}},
                                        {"C", 8, Entries{{"z=3", 9}, {"w=4", 10}}, {}}}));
    EXPECT_EQ(ini.LinesBeforeFirstSection(), std::vector<int>{1});
}
TEST(CryptMemIniFile, LoadsTheScrambledItemWithoutChangingIt) {
    const std::string plain = "[Questions]\nKolvo=3\n";
    MemoryStream stream(BuildPackagedFile("", {DefinitionEntry("t.qz", plain)}));
    PackageArchive package;
    package.LoadFromStream(stream);
    // A copy of the stored bytes is the baseline for the comparison after loading.
    const std::string stored(package.Items(0).DataStream().View());
    EXPECT_NE(stored, plain);

    ScrambledDefinition ini;
    package.Items(0).DataStream().Seek(3);  // a reader left the stream elsewhere
    // Loading must start from the beginning of the item although its stream stands at byte 3, and
    // must unscramble a copy, since the item's bytes are compared with the baseline afterwards.
    ini.LoadFromStream(package.Items(0).Data);
    EXPECT_EQ(ini.ReadString("Questions", "Kolvo", ""), "3");
    EXPECT_EQ(package.Items(0).DataStream().View(), stored);
    ini.UpdateFile();  // writes nothing, anywhere
}

TEST(CryptMemIniFile, UnscrambleIsItsOwnInverse) {
    std::string bytes;
    // All 256 byte values go through, so a value that didn't come back after two passes would
    // show. The middle check rules out a function that does nothing.
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    std::string copy = bytes;
    ScrambledDefinition::Unscramble(copy.data(), copy.size());
    EXPECT_NE(copy, bytes);
    ScrambledDefinition::Unscramble(copy.data(), copy.size());
    EXPECT_EQ(copy, bytes);
}

TEST(CryptMemIniFile, RandomBytesParseIntoWhateverTheyForm) {
    std::string noise;
    std::uint32_t state = 12345;
    for (int i = 0; i < 4096; ++i) {
        // A generator with a fixed seed gives the same noise on every run. The unsigned arithmetic
        // wraps by definition, and the top byte is taken because the low bits of such a generator
        // repeat quickly.
        state = state * 1103515245u + 12345u;
        noise += static_cast<char>(state >> 24);
    }
    MemoryStream stream(noise);
    ScrambledDefinition ini;
    EXPECT_NO_THROW(ini.LoadFromStream(stream));
    EXPECT_EQ(ini.ReadString("Questions", "Kolvo", "default"), "default");
}

TEST(DefinitionKeys, QuestionListDropsTheFirstReservedSectionsOnly) {
    IniFile ini;
    // The first [questions], [VERSION] and [Themes] are dropped whatever their case. The second
    // [Questions] and [Themes] stay in the list as if they were questions, in their place in the
    // text.
    ini.SetText("[1]\n[questions]\n[2]\n[VERSION]\n[Themes]\n[3]\n[Questions]\n[Themes]\n");
    EXPECT_EQ(QuestionSections(ini), (std::vector<std::string>{"1", "2", "3", "Questions", "Themes"}));
}

// For "a.b.jpg" the text after the first dot is "b.jpg", which is no known kind, so the file is
// None although it ends in .jpg. The comparison ignores case, and a name that is empty or has no
// dot is None too.
TEST(DefinitionKeys, MediaKindsByTheTextAfterTheFirstDot) {
    const struct {
        const char* name;
        MediaKind kind;
    } cases[] = {
        {"1.JPG", MediaKind::Picture}, {"a.jpeg", MediaKind::Picture}, {"x.Gif", MediaKind::Picture},
        {"b.bmp", MediaKind::Picture}, {"c.png", MediaKind::Picture},  {"s.wav", MediaKind::Sound},
        {"s.MP3", MediaKind::Sound},   {"s.wma", MediaKind::Sound},    {"v.mpg", MediaKind::Video},
        {"v.mpeg", MediaKind::None},   {"a.b.jpg", MediaKind::None},   {"noext", MediaKind::None},
        {"", MediaKind::None},         {"s.ogg", MediaKind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(MediaKindOf(c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace quizora

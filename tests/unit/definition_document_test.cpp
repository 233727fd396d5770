// The editor's document: byte-exact round trips, typed edits that touch
// only their lines, and undo and redo of each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "document/definition_document.h"
#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/scrambled_definition.h"
#include "package/definition_keys.h"
#include "package/package_writer.h"
#include "package/quizora_error.h"
#include "package/streams.h"
#include "temp_dir.h"

namespace quizora::document {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The demo files are read from the source tree, whose place is given to the code by a macro.
const fs::path Demo = fs::path(QUIZORA_SOURCE_DIR) / "demo";

// Reads in binary mode, so line ends come through untouched. A file that cannot be opened gives an
// empty string rather than an error.
std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// What the player reads of a document: the parse of its plain text.
std::string PlayerReads(const DefinitionDocument& document, std::string_view section, std::string_view key) {
    IniFile ini;
    ini.SetText(document.PlainText());
    return ini.ReadString(section, key, "<none>");
}

TEST(DefinitionDocumentRoundTrip, DemoDefinitionComesBackByteForByte) {
    const std::string bytes = FileBytes(Demo / testing::U8Path("Астрономия.ini"));
    // An unreadable file comes back empty, and an empty document would pass the round trip too, so
    // that is ruled out first.
    ASSERT_FALSE(bytes.empty());
    const auto document = DefinitionDocument::FromBytes(bytes);
    EXPECT_EQ(document.Lines().Encoding(), TextEncoding::Utf8);
    EXPECT_EQ(document.Bytes(), bytes);
    EXPECT_EQ(document.QuestionCount(), 10);
    EXPECT_FALSE(document.Modified());
}

TEST(DefinitionDocumentRoundTrip, TrickyTextsComeBackByteForByte) {
    const std::string cp = W("Вопрос").str();
    const std::string utf8 = cp1251::ToUtf8(cp);
    // Each text holds something a parser that rebuilt the file would lose: mixed or missing line
    // ends, blanks, comments, repeated sections and keys, stray lines, a byte-order mark. The last
    // one is given a length because a zero byte stands in its middle.
    const std::vector<std::string> texts = {
        "",
        "[Questions]\r\nRandom=yes\r\n",
        "[Questions]\nRandom=yes\n",
        "[Questions]\nRandom=yes",                              // no final line end
        "\r\n\r\n; comment\r\n  [Questions]  \r\n Key = v ; x \r\n\r\n",
        "[Questions]\r\nA=1\nB=2\rC=3\r\r\n",                  // mixed line ends
        "[" + cp + "]\r\nVopros=" + cp + "\r\nVopros=again\r\n[" + cp + "]\r\n",  // duplicates
        "\xEF\xBB\xBF[Questions]\r\nDiscipline=" + utf8 + "\r\n",                 // byte-order mark
        "[" + utf8 + "]\nVopros=\xF0\x9F\x98\x80 smile\n",     // a character Windows-1251 has not
        "stray line\n[Questions]\nno equals sign\nUnknown=kept\n\n\n",
        std::string("[Questions]\r\nA=1\0junk\r\n", 22),
    };
    for (const auto& text : texts) {
        const auto document = DefinitionDocument::FromBytes(text);
        EXPECT_EQ(document.Bytes(), text) << text;
    }
}

TEST(DefinitionDocumentRoundTrip, EncodingIsRecognisedAsQuizoraPackDoes) {
    const std::string cp = W("Тема").str();
    // The Windows-1251 bytes of this word do not form valid UTF-8, which is how the two encodings
    // can be told apart without a byte-order mark.
    EXPECT_EQ(DefinitionDocument::FromBytes("[Q]\nTheme=" + cp + "\n").Lines().Encoding(), TextEncoding::Cp1251);
    EXPECT_EQ(DefinitionDocument::FromBytes("[Q]\nTheme=" + cp1251::ToUtf8(cp) + "\n").Lines().Encoding(),
              TextEncoding::Utf8);
    EXPECT_EQ(DefinitionDocument::FromBytes("\xEF\xBB\xBF[Q]\n").Lines().Encoding(), TextEncoding::Utf8WithBom);
    // Inside, the text is Windows-1251 whatever the file's encoding.
    const auto document = DefinitionDocument::FromBytes("[Q]\nTheme=" + cp1251::ToUtf8(cp) + "\n");
    EXPECT_EQ(document.QuestionValue(0, keys::Theme), cp);
}

TEST(DefinitionDocumentEdits, ChangedValueKeepsTheLineStyleAndEncoding) {
    const std::string before = "; settings\r\n[Questions]\r\n  Time = 10  \r\nUnknown=x\r\n\r\n[Q1]\r\nVopros=a\r\n";
    auto document = DefinitionDocument::FromBytes(before);
    // Just the value between the blanks is replaced: the indent, the blanks round "=" and the two
    // trailing blanks stay.
    document.SetSetting(keys::Time, "15");
    EXPECT_EQ(document.Bytes(), "; settings\r\n[Questions]\r\n  Time = 15  \r\nUnknown=x\r\n\r\n[Q1]\r\nVopros=a\r\n");
    // A new key goes after the section's last key, spelt as the file's first key.
    document.SetSetting(keys::Random, "yes");
    EXPECT_EQ(document.Bytes(),
              "; settings\r\n[Questions]\r\n  Time = 15  \r\nUnknown=x\r\nRandom = yes\r\n\r\n[Q1]\r\nVopros=a\r\n");

    const std::string cp = W("Ответ").str();
    auto utf8 = DefinitionDocument::FromBytes("[Q]\nVopros=" + cp1251::ToUtf8(W("Был").str()) + "\n");
    // The caller passes Windows-1251 text; it is turned into the file's encoding when the bytes
    // are written.
    utf8.SetQuestionValue(0, keys::Vopros, cp);
    EXPECT_EQ(utf8.Bytes(), "[Q]\nVopros=" + cp1251::ToUtf8(cp) + "\n");
}

TEST(DefinitionDocumentEdits, DuplicateKeyChangesTheOneThePlayerReads) {
    // When a key is repeated the last line wins, so reading and setting both work on Ball=2 and
    // the first line is left alone. Changing the first would have no effect on what the player
    // reads.
    auto document = DefinitionDocument::FromBytes("[Q]\nBall=1\nBall=2\n");
    EXPECT_EQ(document.QuestionValue(0, keys::Ball), "2");
    document.SetQuestionValue(0, keys::Ball, "5");
    EXPECT_EQ(document.Bytes(), "[Q]\nBall=1\nBall=5\n");
    EXPECT_EQ(PlayerReads(document, "Q", "Ball"), "5");
    document.RemoveQuestionValue(0, keys::Ball);  // every line of the key
    EXPECT_EQ(document.Bytes(), "[Q]\n");
}

TEST(DefinitionDocumentEdits, SettingsSectionsAreMadeWhereTheyBelong) {
    auto document = DefinitionDocument::FromBytes("[Q1]\nVopros=a\n");
    document.SetSetting(keys::Random, "yes");
    document.SetThemeCount("T", "2");
    // Both sections are put before the first question, [Questions] ahead of [Themes], each
    // followed by a blank line. They are not questions, so the count stays 1.
    EXPECT_EQ(document.Bytes(), "[Questions]\nRandom=yes\n\n[Themes]\nT=2\n\n[Q1]\nVopros=a\n");
    EXPECT_EQ(document.QuestionCount(), 1);
    // The flag is carried by the Version key of the [Version] section, and switching it on has to
    // leave a 3 there for the player.
    document.SetVersion3(false);
    EXPECT_FALSE(document.Version3());
    document.SetVersion3(true);
    EXPECT_TRUE(document.Version3());
    EXPECT_EQ(PlayerReads(document, "Version", "Version"), "3");
}

TEST(DefinitionDocumentEdits, NoFinalLineEndStaysSo) {
    auto document = DefinitionDocument::FromBytes("[Questions]\r\nRandom=yes");
    document.SetSetting(keys::Nazad, "yes");
    // The line that used to be last gains a line end in the file's own style, and the new last
    // line goes without one.
    EXPECT_EQ(document.Bytes(), "[Questions]\r\nRandom=yes\r\nNazad=yes");
    document.AddQuestion(AnswerMode::Typed);
    const std::string bytes = document.Bytes();
    EXPECT_NE(bytes.back(), '\n');
    // The new section is set off by one blank line, also with \r\n ends, although the text before
    // it had no final line end.
    EXPECT_NE(bytes.find("Nazad=yes\r\n\r\n["), std::string::npos);
    // Two edits, two steps: the second undo must also take away the line end added after
    // Random=yes.
    document.Undo();
    document.Undo();
    EXPECT_EQ(document.Bytes(), "[Questions]\r\nRandom=yes");
}

TEST(DefinitionDocumentEdits, NewQuestionOfEachModeReadsAsThatMode) {
    DefinitionDocument document;
    for (const AnswerMode mode : {AnswerMode::Choice, AnswerMode::Typed, AnswerMode::Ordering}) {
        const int q = document.AddQuestion(mode);
        EXPECT_EQ(document.Question(q).mode, mode);
        // The keys the player would otherwise carry over are written.
        EXPECT_EQ(document.QuestionValue(q, keys::Media), "");
        EXPECT_EQ(document.QuestionValue(q, keys::Ball), "1");
    }
    EXPECT_EQ(document.QuestionCount(), 3);
    // New questions are named by a running number, which starts at 1 in an empty document.
    EXPECT_EQ(document.QuestionName(0), W("Вопрос1").str());
    EXPECT_EQ(document.QuestionName(2), W("Вопрос3").str());
    EXPECT_TRUE(document.QuestionValue(1, keys::KeyBoard).has_value());
    EXPECT_TRUE(document.QuestionValue(2, keys::Str).has_value());
    // In the middle, after question 0.
    EXPECT_EQ(document.AddQuestion(AnswerMode::Typed, 0), 1);
    EXPECT_EQ(document.QuestionName(1), W("Вопрос4").str());
    // Three line ends in a row would mean two blank lines between sections, left by an insert that
    // added its own next to one already there.
    EXPECT_EQ(document.Bytes().find("\r\n\r\n\r\n"), std::string::npos);
}

TEST(DefinitionDocumentEdits, ChoiceVariantsWriteCountTextsAndRightNumbers) {
    auto document =
        DefinitionDocument::FromBytes("[Q]\r\nTypeOtvet=0\r\nNumberOtvet=4\r\n1=a\r\n2=b\r\n3=c\r\n4=d\r\nTrueOtvet=4\r\n");
    // TrueOtvet counts variants from 1, so 4 marks the last of the four as right.
    EXPECT_EQ(document.Question(0).variants,
              (std::vector<Variant>{{"a", false}, {"b", false}, {"c", false}, {"d", true}}));
    // Going from four variants to three must also delete the line "4=d", not just lower
    // NumberOtvet. The right ones, first and third, are written as 1,3.
    document.SetVariants(0, {{"a", true}, {"B", false}, {"c", true}});
    EXPECT_EQ(document.Bytes(), "[Q]\r\nTypeOtvet=0\r\nNumberOtvet=3\r\n1=a\r\n2=B\r\n3=c\r\nTrueOtvet=1,3\r\n");
    document.SetVariants(0, {{"a", true}, {"B", false}, {"c", true}, {"d", false}, {"e", false}});
    EXPECT_EQ(document.Question(0).variants.size(), 5u);
    EXPECT_EQ(PlayerReads(document, "Q", "5"), "e");
    EXPECT_EQ(PlayerReads(document, "Q", "TrueOtvet"), "1,3");
}

TEST(DefinitionDocumentEdits, OrderingVariantsAreTheRightOrder) {
    // The numbered keys and Str disagree on purpose: b, a, c against a, b, c. Str holds the right
    // order, each entry closed by "#".
    auto document = DefinitionDocument::FromBytes("[Q]\nTypeOtvet=2\nNumberOtvet=3\n1=b\n2=a\n3=c\nStr=a#b#c#\n");
    const auto fields = document.Question(0);
    EXPECT_EQ(fields.mode, AnswerMode::Ordering);
    ASSERT_EQ(fields.variants.size(), 3u);
    EXPECT_EQ(fields.variants[0].text, "a");  // shown in the order of "Str"
    // The order of the list passed in becomes the right order. Str and the numbered keys are both
    // rewritten from it, so they agree afterwards; the right flags play no part in this mode.
    document.SetVariants(0, {{"c", false}, {"a", false}, {"b", false}});
    EXPECT_EQ(PlayerReads(document, "Q", "Str"), "c#a#b#");
    EXPECT_EQ(PlayerReads(document, "Q", "1"), "c");
}

TEST(DefinitionDocumentEdits, ModeChangeWritesTheAnswerKeyOfTheNewMode) {
    auto document = DefinitionDocument::FromBytes("[Q]\nTypeOtvet=0\nNumberOtvet=2\n1=x\n2=y\nTrueOtvet=2\n");
    // The variants already there are taken over in their present order, so x and y give the order
    // "x#y#".
    document.SetMode(0, AnswerMode::Ordering);
    EXPECT_EQ(PlayerReads(document, "Q", "TypeOtvet"), "2");
    EXPECT_EQ(PlayerReads(document, "Q", "Str"), "x#y#");
    document.SetMode(0, AnswerMode::Typed);
    EXPECT_EQ(PlayerReads(document, "Q", "KeyBoard"), "");
    // Each mode change is one step although it writes several keys, so two undos lead back to the
    // first text.
    document.Undo();
    document.Undo();
    EXPECT_EQ(document.Bytes(), "[Q]\nTypeOtvet=0\nNumberOtvet=2\n1=x\n2=y\nTrueOtvet=2\n");
}

TEST(DefinitionDocumentEdits, QuestionTextLineBreaksFollowVersion3) {
    // With the version 3 flag each "#" stands for one line break, so an empty line is "##"; \r\n
    // and \n are stored alike. Without the flag "#" is plain text and a line break can only be
    // stored as a blank.
    EXPECT_EQ(EditableQuestionText("a#b##c", true), "a\nb\n\nc");
    EXPECT_EQ(StoredQuestionText("a\r\nb\n\nc", true), "a#b##c");
    EXPECT_EQ(EditableQuestionText("a#b", false), "a#b");
    EXPECT_EQ(StoredQuestionText("a\nb", false), "a b");
    // A closing "#" does not add an empty entry, so both spellings give the same two entries.
    EXPECT_EQ(SplitOrder("a#b#"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(SplitOrder("a#b"), (std::vector<std::string>{"a", "b"}));
    // A value can never hold a line end, whatever the caller passes.
    auto document = DefinitionDocument::FromBytes("[Q]\nVopros=x\n");
    document.SetQuestionValue(0, keys::Vopros, "one\ntwo");
    EXPECT_EQ(document.Bytes(), "[Q]\nVopros=one two\n");
}

TEST(DefinitionDocumentEdits, DuplicateDeleteAndMoveKeepOtherLinesAsTheyAre) {
    const std::string start = "[Questions]\r\nRandom=yes\r\n\r\n[A]\r\nVopros=a ; note\r\n\r\n[B]\r\nVopros=b\r\n\r\n[C]\r\nVopros=c";
    auto document = DefinitionDocument::FromBytes(start);
    ASSERT_EQ(document.QuestionCount(), 3);

    // The copy goes right after its original and needs a name of its own, since a question is
    // known by its section. Its value keeps "; note", which belongs to the value and is not a
    // comment.
    EXPECT_EQ(document.DuplicateQuestion(0), 1);
    EXPECT_EQ(document.QuestionCount(), 4);
    EXPECT_EQ(document.QuestionValue(1, keys::Vopros), "a ; note");
    EXPECT_NE(document.QuestionName(1), "A");

    // The order A, copy, B, C becomes C, A, copy, B. C had no final line end, so moving it away
    // from the end must add one, or the next header would run into its last line.
    document.MoveQuestion(3, 0);  // C to the front
    EXPECT_EQ(document.QuestionName(0), "C");
    EXPECT_EQ(document.QuestionName(1), "A");
    EXPECT_EQ(document.QuestionName(3), "B");
    document.MoveQuestion(0, 3);  // and back to the end
    EXPECT_EQ(document.QuestionName(3), "C");
    // The last ten characters are exactly this line, which shows that the file again ends without
    // a line end.
    EXPECT_EQ(document.Bytes().substr(document.Bytes().size() - 10), "\r\nVopros=c");

    // Removes the copy. The bytes then equal the first text, so neither the duplicate nor the two
    // moves left blank lines behind.
    document.DeleteQuestion(1);
    EXPECT_EQ(document.QuestionCount(), 3);
    EXPECT_EQ(document.Bytes(), start);
}

TEST(DefinitionDocumentEdits, ThemesCountListedAndUsedOnes) {
    // T1 is listed in [Themes] and T2 is not, yet both must appear: listed themes first, then
    // those found in questions.
    auto document = DefinitionDocument::FromBytes("[Themes]\nT1=2\n[Q1]\nTheme=T1\n[Q2]\n[Q3]\nTheme=T2\n");
    const auto themes = document.Themes();
    ASSERT_EQ(themes.size(), 2u);
    EXPECT_EQ(themes[0].name, "T1");
    EXPECT_TRUE(themes[0].listed);
    EXPECT_EQ(themes[0].count, "2");
    EXPECT_EQ(themes[0].questions, 2);  // Q2 keeps the theme before
    EXPECT_EQ(themes[1].name, "T2");
    EXPECT_FALSE(themes[1].listed);
    document.SetThemeCount("T2", "1");
    // Removing a count takes away the [Themes] line and leaves the questions alone: Q1 still names
    // T1 at the end.
    document.RemoveThemeCount("T1");
    EXPECT_EQ(document.Bytes(), "[Themes]\nT2=1\n[Q1]\nTheme=T1\n[Q2]\n[Q3]\nTheme=T2\n");
}

// A renamed theme is renamed where it is written: its [Themes] key (count and
// place kept) and the "Theme" keys that name it; the questions that inherit
// it follow, and the player then counts and reads it under the new name.
// A theme written in another letter case is the same theme, as the player
// takes it: the [Themes] count and the questions meet under one row.
TEST(DefinitionDocumentEdits, ThemesIgnoreLetterCaseAsThePlayerDoes) {
    auto document = DefinitionDocument::FromBytes("[Themes]\nOptics=2\n[Q1]\nTheme=optics\n[Q2]\nTheme=OPTICS\n");
    const auto themes = document.Themes();
    ASSERT_EQ(themes.size(), 1u);
    // The name shown is the one in [Themes], whatever case the questions use.
    EXPECT_EQ(themes[0].name, "Optics");
    EXPECT_TRUE(themes[0].listed);
    EXPECT_EQ(themes[0].questions, 2);
}

TEST(DefinitionDocumentEdits, RenamedThemeIsRenamedWhereverItIsWritten) {
    // The theme t1x is there to catch a match on the start of a name, and the blank in "Theme= T1"
    // to catch a line rewritten whole instead of in its value. Q2 has no Theme key and must not
    // gain one.
    const std::string start =
        "[Themes]\r\nT0=1\r\nT1 = 2\r\n[Q1]\r\nTheme=T1\r\n[Q2]\r\n[Q3]\r\nTheme=t1x\r\n[Q4]\r\nTheme= T1\r\n";
    auto document = DefinitionDocument::FromBytes(start);
    document.RenameTheme("T1", "Optics");
    EXPECT_EQ(document.Bytes(), "[Themes]\r\nT0=1\r\nOptics = 2\r\n[Q1]\r\nTheme=Optics\r\n[Q2]\r\n[Q3]\r\n"
                                "Theme=t1x\r\n[Q4]\r\nTheme= Optics\r\n");
    const auto themes = document.Themes();
    ASSERT_EQ(themes.size(), 3u);
    EXPECT_EQ(themes[1].name, "Optics");
    EXPECT_EQ(themes[1].count, "2");
    // Q1 and Q4 name the theme and Q2 inherits it, which makes three.
    EXPECT_EQ(themes[1].questions, 3);  // Q2 inherits it from Q1
    EXPECT_EQ(PlayerReads(document, "Themes", "Optics"), "2");
    document.Undo();
    EXPECT_EQ(document.Bytes(), start);  // one step

    // Questions with no theme at all get one through the first of them.
    auto untitled = DefinitionDocument::FromBytes("[Q1]\n[Q2]\n[Q3]\nTheme=B\n");
    // The empty name stands for the questions before any theme is set. Writing the key in Q1 is
    // enough, as Q2 inherits it, while Q3 keeps its own theme B.
    untitled.RenameTheme("", "A");
    EXPECT_EQ(untitled.Bytes(), "[Q1]\nTheme=A\n[Q2]\n[Q3]\nTheme=B\n");
    EXPECT_EQ(untitled.Themes()[0].questions, 2);
}

TEST(DefinitionDocumentEdits, ThemeRenameRefusesNamesThatCannotStand) {
    using Problem = DefinitionDocument::RenameProblem;
    auto document = DefinitionDocument::FromBytes("[Themes]\nAlpha=1\n[Q1]\nTheme=Alpha\n[Q2]\nTheme=Beta\n");
    // A change of letter case alone is allowed, since the theme cannot clash with itself. Other
    // names are compared without regard to case, and Beta counts as taken although no [Themes]
    // line lists it. The last three could not be read back as the same key: "=" would end it
    // early, ";" starts a comment and a leading blank would be trimmed.
    const std::vector<std::pair<std::string, Problem>> cases = {
        {"Gamma", Problem::None},   {"ALPHA", Problem::None},     {"", Problem::Empty},
        {"  ", Problem::Empty},     {"beta", Problem::Taken},     {"Beta", Problem::Taken},
        {"a=b", Problem::NotAName}, {";note", Problem::NotAName}, {" Gamma", Problem::NotAName},
    };
    for (const auto& [name, problem] : cases) EXPECT_EQ(document.CheckThemeRename("Alpha", name), problem) << name;
    const std::string before = document.Bytes();
    // The name is checked before anything is written, so a refused rename leaves the bytes as they
    // were and no step to undo.
    EXPECT_THROW(document.RenameTheme("Alpha", "Beta"), std::invalid_argument);
    EXPECT_EQ(document.Bytes(), before);
    EXPECT_FALSE(document.CanUndo());
}

TEST(DefinitionDocumentEdits, QuestionOfLineFindsTheSection) {
    const auto document = DefinitionDocument::FromBytes("[Questions]\nA=1\n\n[Q1]\nVopros=x\n\n[Q2]\nVopros=y\n");
    EXPECT_EQ(document.QuestionOfLine(1), -1);
    EXPECT_EQ(document.QuestionOfLine(4), 0);
    EXPECT_EQ(document.QuestionOfLine(6), 0);
    EXPECT_EQ(document.QuestionOfLine(8), 1);
    EXPECT_EQ(document.QuestionOfLine(99), -1);
}

// Every kind of edit, undone, gives back the bytes before it; redone, the
// bytes after it.
TEST(DefinitionDocumentUndo, EveryEditUndoesAndRedoesExactly) {
    const std::string start = FileBytes(Demo / testing::U8Path("Астрономия.ini"));
    // Each edit has to change the demo definition, or the first check in the loop fails. The
    // indexes suit its ten questions, 9 being the last, and the theme edits need it to have at
    // least one theme.
    const std::vector<std::pair<std::string, std::function<void(DefinitionDocument&)>>> edits = {
        {"set setting", [](DefinitionDocument& d) { d.SetSetting(keys::Random, "yes"); }},
        {"remove setting", [](DefinitionDocument& d) { d.RemoveSetting(keys::Nazad); }},
        {"version", [](DefinitionDocument& d) { d.SetVersion3(false); }},
        {"add choice", [](DefinitionDocument& d) { d.AddQuestion(AnswerMode::Choice); }},
        {"add typed in the middle", [](DefinitionDocument& d) { d.AddQuestion(AnswerMode::Typed, 3); }},
        {"add ordering", [](DefinitionDocument& d) { d.AddQuestion(AnswerMode::Ordering); }},
        {"duplicate", [](DefinitionDocument& d) { d.DuplicateQuestion(9); }},
        {"delete", [](DefinitionDocument& d) { d.DeleteQuestion(4); }},
        {"move down", [](DefinitionDocument& d) { d.MoveQuestion(0, 9); }},
        {"move up", [](DefinitionDocument& d) { d.MoveQuestion(7, 2); }},
        {"text", [](DefinitionDocument& d) { d.SetQuestionValue(2, keys::Vopros, "x#y"); }},
        {"variants", [](DefinitionDocument& d) { d.SetVariants(1, {{"p", true}, {"q", false}}); }},
        {"mode", [](DefinitionDocument& d) { d.SetMode(1, AnswerMode::Typed); }},
        {"points", [](DefinitionDocument& d) { d.SetQuestionValue(0, keys::Ball, "7"); }},
        {"remove key", [](DefinitionDocument& d) { d.RemoveQuestionValue(0, keys::Obver); }},
        {"theme count", [](DefinitionDocument& d) { d.SetThemeCount("New", "1"); }},
        {"theme removed", [](DefinitionDocument& d) { d.RemoveThemeCount(d.Themes()[0].name); }},
        {"theme renamed", [](DefinitionDocument& d) { d.RenameTheme(d.Themes()[0].name, "Renamed"); }},
    };
    for (const auto& [name, edit] : edits) {
        // A document of its own for each edit, so a single undo has to lead back to the start.
        auto document = DefinitionDocument::FromBytes(start);
        edit(document);
        const std::string after = document.Bytes();
        EXPECT_NE(after, start) << name;
        EXPECT_TRUE(document.Modified()) << name;
        ASSERT_TRUE(document.CanUndo()) << name;
        document.Undo();
        EXPECT_EQ(document.Bytes(), start) << name;
        EXPECT_FALSE(document.Modified()) << name;
        document.Redo();
        EXPECT_EQ(document.Bytes(), after) << name;
        // Compares the document's own list of questions with one parsed from the bytes, which
        // would show a list left out of step with the text after a redo.
        EXPECT_EQ(document.QuestionCount(), DefinitionDocument::FromBytes(after).QuestionCount()) << name;
    }
}

TEST(DefinitionDocumentUndo, KeystrokesOfOneFieldUndoAsOneAndSavingSplitsThem) {
    auto document = DefinitionDocument::FromBytes("[Q]\nVopros=\n");
    // The last argument names the field being typed in. Changes in a row with the same name join
    // into one step, from "" to "abc".
    for (const std::string text : {"a", "ab", "abc"}) document.SetQuestionValue(0, keys::Vopros, text, "Q:Vopros");
    document.SetQuestionValue(0, keys::Ball, "2");
    // Ball was set without a field name, so it is a step of its own and the typed text is still
    // whole after this undo.
    document.Undo();
    EXPECT_EQ(document.QuestionValue(0, keys::Vopros), "abc");
    document.Undo();
    EXPECT_EQ(document.QuestionValue(0, keys::Vopros), "");
    EXPECT_FALSE(document.CanUndo());

    document.Redo();
    document.MarkSaved();
    EXPECT_FALSE(document.Modified());
    // The field name is the same as before, but a merge would move the saved step itself, and no
    // undo could then return to the text on disk.
    document.SetQuestionValue(0, keys::Vopros, "abcd", "Q:Vopros");  // not merged into the saved step
    EXPECT_TRUE(document.Modified());
    document.Undo();
    // Modified compares with the saved state, so undoing back to it clears the flag although a
    // step is still there to undo.
    EXPECT_FALSE(document.Modified());
    EXPECT_EQ(document.QuestionValue(0, keys::Vopros), "abc");
}

// Blanks typed at either end of a field are not written: the player trims
// them, and the file would only collect clutter.
TEST(DefinitionDocumentEdits, TypedBlanksAroundAValueAreNotWritten) {
    auto document = DefinitionDocument::FromBytes("[Questions]\r\nTime = 10\r\n[Q]\r\nVopros=a\r\n");
    // The first two texts both trim to the same word, so the second changes nothing; the third
    // also loses its leading blank and tab. All three share a field name and make one step.
    for (const std::string typed : {"Сколько ", "Сколько  ", " Сколько ног?\t"})
        document.SetQuestionValue(0, keys::Vopros, cp1251::FromUtf8(typed), "Q:Vopros");
    document.SetQuestionValue(0, keys::Ball, "2 ");
    document.SetSetting(keys::Time, " 15 ");
    EXPECT_EQ(cp1251::ToUtf8(document.Bytes()),
              "[Questions]\r\nTime = 15\r\n[Q]\r\nVopros=Сколько ног?\r\nBall = 2\r\n");  // spelt as the first key
    // A blank typed after the value the file holds changes nothing.
    const auto steps = document.CanUndo();
    document.SetQuestionValue(0, keys::Ball, "2  ");
    EXPECT_EQ(document.CanUndo(), steps);
    // Three steps are left: Time, Ball and the merged question text. If retyping Ball with blanks
    // had made a step, there would still be one to undo after these.
    document.Undo();
    document.Undo();
    document.Undo();
    EXPECT_FALSE(document.CanUndo());
}

// Every change tells the one notice the editor's views refresh from: edits,
// undo and redo, once each; an edit that changes nothing tells nothing.
TEST(DefinitionDocumentUndo, EveryChangeIsToldOnce) {
    auto document = DefinitionDocument::FromBytes("[Themes]\nA=1\n[Q]\nTheme=A\nBall=1\n");
    int told = 0;
    document.SetChangeNotice([&] { ++told; });
    // The same value again is no change, so no notice is sent.
    document.SetQuestionValue(0, keys::Ball, "1");
    EXPECT_EQ(told, 0);
    document.SetQuestionValue(0, keys::Ball, "2", "Q:Ball");
    // Notices follow changes and not undo steps: the views have to show 23 even though the step is
    // shared with 2.
    document.SetQuestionValue(0, keys::Ball, "23", "Q:Ball");  // merged into one step, told all the same
    EXPECT_EQ(told, 2);
    // The [Themes] key and the question's Theme key both change, but the notice must wait until
    // both are written, so that a view does not read a half-renamed theme.
    document.RenameTheme("A", "B");  // several lines, one change
    EXPECT_EQ(told, 3);
    document.Undo();
    document.Redo();
    EXPECT_EQ(told, 5);
    document.AddQuestion(AnswerMode::Typed);
    // The question just added stands after the first one, at index 1.
    document.DeleteQuestion(1);
    EXPECT_EQ(told, 7);
}

TEST(DefinitionDocumentUndo, AnEditThatChangesNothingLeavesNoStep) {
    auto document = DefinitionDocument::FromBytes("[Q]\nBall=1\n");
    // Two ways to do nothing: writing the value already there, and removing a key the question
    // does not have. Either one leaving a step would give the user an undo with no visible effect.
    document.SetQuestionValue(0, keys::Ball, "1");
    document.RemoveQuestionValue(0, keys::Media);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.Modified());
}

}  // namespace
}  // namespace quizora::document

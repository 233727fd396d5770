// The rules of `quizora-pack check`, through the checker's own functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "checker/definition_checker.h"
#include "findings_report.h"
#include "terminal_text.h"
#include "package/cp1251.h"
#include "package/package_archive.h"

namespace quizora::checker {

using pack::FindingsJson;
using pack::FormatFinding;
using pack::TerminalText;
namespace {

// A finding cut down to what the tables compare: how serious it is, which rule raised it and
// where. Message, section and key are left out, so rewording a message does not touch the tables;
// the tests further down check the wording.
struct Expected {
    char severity;  // 'E' error, 'W' warning
    std::string rule;
    // Counted from 1 over the whole definition, section headers, comments and blank lines
    // included.
    int line;
    // Compares all three fields. Comparing two vectors of Expected in EXPECT_EQ relies on it, and
    // that comparison also takes order and length into account.
    bool operator==(const Expected&) const = default;
};

// GoogleTest finds this operator through the namespace of Expected and uses it to print a failed
// comparison. A row then reads like "E ball-invalid @7" instead of a dump of bytes.
std::ostream& operator<<(std::ostream& out, const Expected& e) {
    return out << e.severity << " " << e.rule << " @" << e.line;
}

// Checks a definition written in UTF-8, with the media items `media`.
// Folders that exist on the checking computer: only "/tmp".
std::vector<Finding> Check(const std::string& definitionUtf8, const std::vector<std::string>& media = {}) {
    // CheckDefinition works on Windows-1251 bytes, so the text is converted first. The two lambdas
    // answer its questions about the world outside the definition: whether a media item is present
    // and whether a folder exists. With both answered from here, a result depends only on the
    // arguments.
    return CheckDefinition(
        cp1251::FromUtf8(definitionUtf8),
        [&](std::string_view name) {
            // The name arrives in the encoding of the definition, so each item is converted before
            // the comparison. SameItemName ignores letter case: the clean row with Media=Photo.JPG
            // is satisfied by the item "photo.jpg".
            return std::any_of(media.begin(), media.end(),
                               [&](const std::string& item) { return SameItemName(cp1251::FromUtf8(item), name); });
        },
        "в тесте",
        [](std::string_view path) -> std::optional<bool> {
            // No value means that this computer cannot tell, as for a path with a drive letter:
            // "D:\Результаты\9А" leads to autosave-other-system and not to
            // autosave-folder-missing. The test for an empty path comes first because path[0] may
            // not be read on an empty view.
            if (path.empty() || path[0] != '/') return std::nullopt;
            // The answer is fixed and the disk is not asked. "/tmp" exists and gives a clean row,
            // while "/нет/такой/папки" gives autosave-folder-missing, on whatever computer the
            // tests run.
            return path == "/tmp";
        });
}

// Keeps the findings in the order the checker returned them, so the tables fix that order as well.
// Two findings on one line must be listed in the sequence the checker gives.
std::vector<Expected> Summary(const std::vector<Finding>& findings) {
    std::vector<Expected> summary;
    // Anything that is not an error becomes 'W', the only other letter the tables use.
    for (const auto& f : findings) summary.push_back({f.severity == Severity::Error ? 'E' : 'W', f.rule, f.line});
    return summary;
}

// Spells the findings out in full, one per line, as the command would print them for a file called
// t.ini. The table tests attach it to a failure, where the short summary would not show the
// message; the test of guesses searches this text itself.
std::string Explain(const std::vector<Finding>& findings) {
    std::string text;
    for (const auto& f : findings) text += FormatFinding("t.ini", f) + "\n";
    return text;
}

// A check-list question that checks clean: six lines.
const std::string Choice = "Vopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nBall=1\n";

// A question with one variant more than the player shows, every one present.
std::string TooManyVariants() {
    std::string question = "[q]\nVopros=?\nNumberOtvet=1001\n";
    // Every variant has a text of its own, v1 to v1001. A gap would add variant-missing and a
    // repeated text would add variant-duplicate, and the rows expect one finding only.
    for (int k = 1; k <= 1001; ++k) question += std::to_string(k) + "=v" + std::to_string(k) + "\n";
    // The remaining keys make the question complete, so no other rule has anything to report.
    return question + "TrueOtvet=1\nBall=1\n";
}

struct Case {
    // Printed when the row fails. In Cases a name opens with the rule it exercises, or with
    // "clean" where no finding may appear; in Seeded it is a free title.
    const char* name;
    std::string definition;
    // Names of the items that count as packed with the test. An empty list makes any named picture
    // missing: Media=photo.jpg then gives media-missing. The media-kind rows list their file on
    // purpose, so that only its ending is at fault.
    std::vector<std::string> media;
    // The complete list, in the checker's order. An empty list demands that the definition checks
    // clean, so a finding that is merely superfluous fails the row too.
    std::vector<Expected> expected;
};

// One row per rule (a rule that covers several keys has a row per key),
// and a few rows that must stay clean.
const std::vector<Case> Cases = {
    {"clean", "[Questions]\n[q]\n" + Choice, {}, {}},
    {"clean: hexadecimal points, separators in TrueOtvet, media name with other letter case",
     "[q]\nVopros=?\nNumberOtvet=3\n1=a\n2=b\n3=c\nTrueOtvet=x1;;2\nBall=$A\nMedia=Photo.JPG\n", {"photo.jpg"}, {}},
    {"clean: version 3 question text, typed answer, ordering",
     "[Version]\nVersion=3\n[q]\nVopros=a#b\nTypeOtvet=1\nKeyBoard=Луна\nBall=1\n"
     "[r]\nVopros=?\nTypeOtvet=2\nNumberOtvet=2\n1=a\n2=b\nStr=b#a#\nBall=1\n",
     {}, {}},

    // Errors
    {"no-questions", "[Questions]\nKolvoType=2\n[Version]\nVersion=3\n", {}, {{'E', "no-questions", 1}}},
    {"numberotvet-invalid", "[q]\nVopros=?\nNumberOtvet=два\nTrueOtvet=1\nBall=1\n", {}, {{'E', "numberotvet-invalid", 3}}},
    {"numberotvet-not-positive", "[q]\nVopros=?\nTypeOtvet=2\nNumberOtvet=0\nStr=\nBall=1\n", {},
     {{'E', "numberotvet-not-positive", 4}}},
    {"trueotvet-no-digit", "[q]\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=первый\nBall=1\n", {},
     {{'E', "trueotvet-no-digit", 6}}},
    {"trueotvet-no-such-variant", "[q]\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1,3\nBall=1\n", {},
     {{'E', "trueotvet-no-such-variant", 6}}},
    {"trueotvet-leading-zero", "[q]\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=01\nBall=1\n", {},
     {{'E', "trueotvet-leading-zero", 6}}},
    {"trueotvet-duplicate", "[q]\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1;1\nBall=1\n", {},
     {{'E', "trueotvet-duplicate", 6}}},
    {"ball-invalid", "[q]\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nBall=1.5\n", {}, {{'E', "ball-invalid", 7}}},
    {"str-mismatch", "[q]\nVopros=?\nTypeOtvet=2\nNumberOtvet=2\n1=a\n2=b\nStr=b#a\nBall=1\n", {},
     {{'E', "str-mismatch", 7}}},
    {"typed-no-answer", "[q]\nVopros=?\nTypeOtvet=1\nBall=1\n", {}, {{'E', "typed-no-answer", 1}}},
    {"not-a-number: Kolvo", "[Questions]\nKolvo=десять\n[q]\n" + Choice, {}, {{'E', "not-a-number", 2}}},
    {"not-a-number: Time", "[Questions]\nTime=10 мин\n[q]\n" + Choice, {}, {{'E', "not-a-number", 2}}},
    {"not-a-number: Otmetka", "[Questions]\nOtmetka=пять\n[q]\n" + Choice, {}, {{'E', "not-a-number", 2}}},
    {"not-a-number: Zachet", "[Questions]\nZachet=60%\n[q]\n" + Choice, {}, {{'E', "not-a-number", 2}}},
    {"not-a-number: ZachetBalls", "[Questions]\nZachetBalls=десять\n[q]\n" + Choice, {}, {{'E', "not-a-number", 2}}},
    {"not-a-number: a question's Time under per-question limits",
     "[Questions]\nGeneralTime=net\nTime=30\n[q]\n" + Choice + "[r]\n" + Choice + "Time=полминуты\n", {},
     {{'E', "not-a-number", 18}}},
    {"theme-count-not-number", "[Questions]\nKolvoType=1\n[Themes]\nA=два\n[q]\n" + Choice + "Theme=A\n", {},
     {{'E', "theme-count-not-number", 4}}},
    {"theme-first-count-missing", "[Questions]\nKolvoType=1\n[Themes]\n[q]\n" + Choice + "Theme=A\n", {},
     {{'E', "theme-first-count-missing", 3}}},
    {"theme-count-not-positive",
     "[Questions]\nKolvoType=1\n[Themes]\nA=0\nB=1\n[q]\n" + Choice + "Theme=A\n[r]\n" + Choice + "Theme=B\n", {},
     {{'E', "theme-count-not-positive", 4}}},
    {"theme-count-too-large",
     "[Questions]\nKolvoType=1\n[Themes]\nA=2\nB=1\n[q]\n" + Choice + "Theme=A\n[r]\n" + Choice + "Theme=B\n", {},
     {{'E', "theme-count-too-large", 4}}},
    {"no-themes", "[Questions]\nKolvoType=1\n[q]\n" + Choice, {}, {{'E', "no-themes", 2}}},
    {"media-missing", "[q]\n" + Choice + "Media=photo.jpg\n", {}, {{'E', "media-missing", 8}}},
    {"media-kind: an ending never shown", "[q]\n" + Choice + "Media=sound.ogg\n", {"sound.ogg"}, {{'E', "media-kind", 8}}},
    {"media-kind: the kind is what follows the first dot", "[q]\n" + Choice + "Media=a.b.jpg\n", {"a.b.jpg"},
     {{'E', "media-kind", 8}}},

    // Warnings
    {"reserved-case: Random", "[Questions]\nRandom=Yes\n[q]\n" + Choice, {}, {{'W', "reserved-case", 2}}},
    {"reserved-case: Protocol", "[Questions]\nProtocol=Da\n[q]\n" + Choice, {}, {{'W', "reserved-case", 2}}},
    {"reserved-case: Format", "[Questions]\nFormat=txt\n[q]\n" + Choice, {}, {{'W', "reserved-case", 2}}},
    {"reserved-case: GeneralTime", "[Questions]\nGeneralTime=Net\n[q]\n" + Choice, {}, {{'W', "reserved-case", 2}}},
    {"reserved-case: ZachetOptions", "[Questions]\nZachetOptions=Procent\nZachet=60\n[q]\n" + Choice, {},
     {{'W', "reserved-case", 2}}},
    {"overall-time-missing", "[Questions]\nGeneralTime=da\n[q]\n" + Choice, {}, {{'W', "overall-time-missing", 2}}},
    {"verdict-no-threshold", "[Questions]\nZachetOptions=balls\nZachetBalls=0\n[q]\n" + Choice, {},
     {{'W', "verdict-no-threshold", 2}}},
    {"zachetballs-unreachable", "[Questions]\nZachetBalls=2\nZachetOptions=balls\n[q]\n" + Choice, {}, {{'W', "zachetballs-unreachable", 2}}},
    {"zachet-over-100", "[Questions]\nZachet=120\nZachetOptions=procent\n[q]\n" + Choice, {}, {{'W', "zachet-over-100", 2}}},
    {"kolvo-no-effect", "[Questions]\nKolvo=2\n[q]\n" + Choice, {}, {{'W', "kolvo-no-effect", 2}}},
    {"duplicate-section", "[q]\n" + Choice + "[Q]\n" + Choice, {}, {{'W', "duplicate-section", 8}}},
    {"duplicate-key", "[q]\n" + Choice + "ball=2\n", {}, {{'W', "duplicate-key", 8}}},
    {"theme-case",
     "[Questions]\nKolvoType=1\n[Themes]\nЗвёзды=2\n[q]\n" + Choice + "Theme=Звёзды\n[r]\n" + Choice + "Theme=ЗВЁЗДЫ\n",
     {}, {{'W', "theme-case", 20}}},
    {"typeotvet-not-number", "[q]\n" + Choice + "TypeOtvet=один\n", {}, {{'W', "typeotvet-not-number", 8}}},
    // A number as text elsewhere, but not where the player reads a whole number.
    {"typeotvet-not-number: x1", "[q]\n" + Choice + "TypeOtvet=x1\n", {}, {{'W', "typeotvet-not-number", 8}}},
    {"typed-inherits-answer",
     "[q]\nVopros=?\nTypeOtvet=1\nKeyBoard=Луна\nBall=1\n[r]\nVopros=?\nTypeOtvet=1\nBall=1\n", {},
     {{'W', "typed-inherits-answer", 6}}},
    {"hash-in-variant", "[q]\nVopros=?\nTypeOtvet=2\nNumberOtvet=2\n1=a#b\n2=c\nStr=a#b#c#\nBall=1\n", {},
     {{'W', "hash-in-variant", 5}}},
    {"hash-in-text", "[q]\nVopros=Строка 1#Строка 2\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nBall=1\n", {},
     {{'W', "hash-in-text", 2}}},
    {"line-without-equals", "[q]\n" + Choice + "Obver пояснение\n", {}, {{'W', "line-without-equals", 8}}},
    {"line-outside-section", "Version=3\n; a comment\n[q]\n" + Choice, {}, {{'W', "line-outside-section", 1}}},
    {"unread-key: a typo", "[q]\n" + Choice + "Vorpos=x\n", {}, {{'W', "unread-key", 8}}},
    {"unread-key: a theme no question has",
     "[Questions]\nKolvoType=1\n[Themes]\nA=1\nB=1\n[q]\n" + Choice + "Theme=A\n", {}, {{'W', "unread-key", 5}}},
    {"mode-inherited", "[q]\nVopros=?\nTypeOtvet=1\nKeyBoard=x\nBall=1\n[r]\nVopros=?\nKeyBoard=y\nBall=1\n", {},
     {{'W', "mode-inherited", 6}}},
    {"media-inherited", "[q]\n" + Choice + "Media=a.png\n[r]\n" + Choice, {"a.png"}, {{'W', "media-inherited", 9}}},
    {"variant-missing", "[q]\nVopros=?\nNumberOtvet=3\n1=a\n3=c\nTrueOtvet=1\nBall=1\n", {}, {{'W', "variant-missing", 1}}},
    {"numberotvet-too-many", TooManyVariants(), {}, {{'W', "numberotvet-too-many", 3}}},
    {"variant-unread", "[q]\n" + Choice + "3=c\n", {}, {{'W', "variant-unread", 8}}},
    {"vopros-missing", "[q]\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nBall=1\n", {}, {{'W', "vopros-missing", 1}}},
    {"themes-unused", "[Themes]\nA=1\n[q]\n" + Choice, {}, {{'W', "themes-unused", 1}}},
    {"theme-missing", "[Questions]\nKolvoType=1\n[Themes]\nA=1\n[q]\n" + Choice + "Theme=A\n[r]\n" + Choice, {},
     {{'W', "theme-missing", 13}}},
    {"net-no-first-time", "[Questions]\nGeneralTime=net\n[q]\n" + Choice, {}, {{'W', "net-no-first-time", 3}}},
    {"integer-ignored", "[Questions]\nFont=Arial\nFontSize=12pt\n[q]\n" + Choice, {}, {{'W', "integer-ignored", 3}}},
    {"integer-ignored: -$1", "[Questions]\nFont=Arial\nColor=-$1\n[q]\n" + Choice, {}, {{'W', "integer-ignored", 3}}},
    {"font-keys-ignored", "[Questions]\nBold=1\n[q]\n" + Choice, {}, {{'W', "font-keys-ignored", 2}}},
    {"answers-not-saved", "[Questions]\nAnswers=da\n[q]\n" + Choice, {}, {{'W', "answers-not-saved", 2}}},
    {"clean: answers saved", "[Questions]\nAnswers=da\nAutoSavePath=/tmp\n[q]\n" + Choice, {}, {}},
    {"reserved-value: Answers=yes", "[Questions]\nAnswers=yes\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},

    // Names a teacher guesses
    {"unread-key: a password guessed in English", "[Questions]\nPassword=1\n[q]\n" + Choice, {}, {{'W', "unread-key", 2}}},
    {"unread-key: a password guessed in Russian", "[Questions]\nПароль=1\n[q]\n" + Choice, {}, {{'W', "unread-key", 2}}},
    {"unread-key: a saving folder guessed", "[Questions]\nSaveFolder=D:\\r\n[q]\n" + Choice, {}, {{'W', "unread-key", 2}}},
    {"section-name: [Question]", "[Question]\nNazad=yes\n[q]\n" + Choice, {}, {{'E', "section-name", 1}}},
    {"section-name: [Настройки]", "[Настройки]\nRandom=yes\n[q]\n" + Choice, {}, {{'E', "section-name", 1}}},
    {"section-name: [Theme]", "[Questions]\nKolvoType=2\n[Theme]\nA=1\n[q]\n" + Choice, {},
     {{'E', "section-name", 3}}},
    {"clean: a question named like a section", "[Question 1]\n" + Choice + "[Тест]\n" + Choice, {}, {}},

    // Values a teacher guesses
    {"reserved-value: Nazad=да", "[Questions]\nNazad=да\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},
    {"reserved-value: Nazad=da", "[Questions]\nNazad=da\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},
    {"reserved-value: Nazad=true", "[Questions]\nNazad=true\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},
    {"reserved-value: Nazad=1", "[Questions]\nNazad=1\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},
    {"reserved-case: Nazad=Yes", "[Questions]\nNazad=Yes\n[q]\n" + Choice, {}, {{'W', "reserved-case", 2}}},
    {"reserved-value: Nazad in Russian letters that look Latin", "[Questions]\nNazad=уеs\n[q]\n" + Choice, {},
     {{'W', "reserved-value", 2}}},
    {"reserved-value: Nazad in quotation marks", "[Questions]\nNazad=\"yes\"\n[q]\n" + Choice, {},
     {{'W', "reserved-value", 2}}},
    {"reserved-value: Protocol=yes", "[Questions]\nProtocol=yes\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},
    {"reserved-value: Protocol=да", "[Questions]\nProtocol=да\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},
    {"reserved-value: GeneralTime=true", "[Questions]\nGeneralTime=true\nTime=5\n[q]\n" + Choice, {},
     {{'W', "reserved-value", 2}}},
    {"reserved-value: GeneralTime=нет", "[Questions]\nGeneralTime=нет\nTime=5\n[q]\n" + Choice, {},
     {{'W', "reserved-value", 2}}},
    {"reserved-value: Random=да", "[Questions]\nRandom=да\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},
    {"reserved-value: ZachetOptions=проценты", "[Questions]\nZachetOptions=проценты\nZachet=60\n[q]\n" + Choice, {},
     {{'W', "reserved-value", 2}}},
    {"reserved-value: Format=текст", "[Questions]\nFormat=текст\n[q]\n" + Choice, {}, {{'W', "reserved-value", 2}}},
    {"reserved-value: Format=html switches every report off", "[Questions]\nFormat=html\n[q]\n" + Choice, {},
     {{'W', "reserved-value", 2}}},
    {"clean: words for off leave a feature off, as meant",
     "[Questions]\nNazad=нет\nRandom=no\nProtocol=0\nGeneralTime=false\nFormat=\n[q]\n" + Choice, {}, {}},

    // Automatic saving, answer modes, time
    {"autosave-relative: a folder name only", "[Questions]\nAutoSavePath=Результаты\n[q]\n" + Choice, {},
     {{'W', "autosave-relative", 2}}},
    {"autosave-relative: no drive letter", "[Questions]\nAutoSavePath=\\Результаты\n[q]\n" + Choice, {},
     {{'W', "autosave-relative", 2}}},
    {"autosave-relative: a drive without a backslash", "[Questions]\nAutoSavePath=D:Результаты\n[q]\n" + Choice, {},
     {{'W', "autosave-relative", 2}}},
    {"autosave-other-system: a full Windows path, checked where there are no drives",
     "[Questions]\nAutoSavePath=D:\\Результаты\\9А\n[q]\n" + Choice, {}, {{'W', "autosave-other-system", 2}}},
    {"clean: a network folder", "[Questions]\nAutoSavePath=\\\\server\\class\n[q]\n" + Choice, {}, {}},
    {"clean: a folder that exists here", "[Questions]\nAutoSavePath=/tmp\n[q]\n" + Choice, {}, {}},
    {"autosave-folder-missing", "[Questions]\nAutoSavePath=/нет/такой/папки\n[q]\n" + Choice, {},
     {{'W', "autosave-folder-missing", 2}}},
    {"typeotvet-other", "[q]\n" + Choice + "TypeOtvet=3\n", {}, {{'W', "typeotvet-other", 8}}},
    {"back-restarts-time", "[Questions]\nNazad=yes\nGeneralTime=net\n[q]\n" + Choice + "Time=30\n", {},
     {{'W', "back-restarts-time", 2}}},
    {"clean: going back under one overall limit", "[Questions]\nNazad=yes\nGeneralTime=da\nTime=10\n[q]\n" + Choice,
     {}, {}},

    // Settings that do nothing, and variants that cannot be told apart
    {"time-no-limit", "[Questions]\nTime=20\n[q]\n" + Choice, {}, {{'W', "time-no-limit", 2}}},
    {"question-time-ignored: no limit at all", "[q]\n" + Choice + "Time=30\n", {}, {{'W', "question-time-ignored", 8}}},
    {"question-time-ignored: one limit for the whole test",
     "[Questions]\nGeneralTime=da\nTime=10\n[q]\n" + Choice + "Time=30\n", {}, {{'W', "question-time-ignored", 11}}},
    {"clean: a question's own time under per-question limits", "[Questions]\nGeneralTime=net\n[q]\n" + Choice + "Time=30\n",
     {}, {}},
    {"zachet-no-options: percent", "[Questions]\nZachet=60\n[q]\n" + Choice, {}, {{'W', "zachet-no-options", 2}}},
    {"zachet-no-options: points", "[Questions]\nZachetBalls=1\n[q]\n" + Choice, {}, {{'W', "zachet-no-options", 2}}},
    {"clean: a zero threshold without options", "[Questions]\nZachet=0\n[q]\n" + Choice, {}, {}},
    {"kolvo-above-count", "[Questions]\nKolvo=4\n[q]\n" + Choice + "[r]\n" + Choice + "[s]\n" + Choice, {},
     {{'W', "kolvo-above-count", 2}}},
    {"clean: as many asked as there are", "[Questions]\nKolvo=3\n[q]\n" + Choice + "[r]\n" + Choice + "[s]\n" + Choice,
     {}, {}},
    {"variant-empty", "[q]\nVopros=?\nNumberOtvet=2\n1=a\n2=\nTrueOtvet=1\nBall=1\n", {}, {{'W', "variant-empty", 5}}},
    {"variant-duplicate", "[q]\nVopros=?\nNumberOtvet=3\n1=a\n2=b\n3=a\nTrueOtvet=1\nBall=1\n", {},
     {{'W', "variant-duplicate", 6}}},
    {"variant-duplicate: in an ordering question",
     "[q]\nVopros=?\nTypeOtvet=2\nNumberOtvet=2\n1=a\n2=a\nStr=a#a#\nBall=1\n", {}, {{'W', "variant-duplicate", 6}}},
    {"clean: variants in other letter case differ", "[q]\nVopros=?\nNumberOtvet=2\n1=a\n2=A\nTrueOtvet=1\nBall=1\n", {},
     {}},
    {"all-variants-right", "[q]\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=2,1\nBall=1\n", {},
     {{'W', "all-variants-right", 6}}},
};

TEST(PackCheck, EveryRuleFindsExactlyItsCase) {
    for (const auto& c : Cases) {
        const auto findings = Check(c.definition, c.media);
        // A failure does not stop the loop, so one run shows all the rows that a changed rule
        // affects. The row's name and the full messages follow the two lists.
        EXPECT_EQ(Summary(findings), c.expected) << c.name << "\n" << Explain(findings);
    }
}

// Rules that exclude one another (GeneralTime da or net, KolvoType 0 or 1,
// a theme pass that cannot start, no question at all) need definitions of
// their own: together these hold every rule once.
const std::vector<Case> Seeded = {
    {"main",
     "Тест по астрономии\n"          // 1
     "[Questions]\n"                 // 2
     "KolvoType=1\n"                 // 3
     "GeneralTime=net\n"             // 4
     "Random=Yes\n"                  // 5
     "Kolvo=abc\n"                   // 6
     "FontSize=12pt\n"               // 7
     "ZachetOptions=balls\n"         // 8
     "ZachetBalls=0\n"               // 9
     "Zachet=120\n"                  // 10
     "[Themes]\n"                    // 11
     "A=0\n"                         // 12
     "B=5\n"                         // 13
     "C=1\n"                         // 14
     "[q1]\nTheme=A\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1,3\nBall=1\n"         // 15-22
     "[q2]\nTheme=A\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=01\nBall=1\n"          // 23-30
     "[q3]\nTheme=B\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1;1\nBall=1\n"         // 31-38
     "[q4]\nTheme=b\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=нет\nBall=1\n"         // 39-46
     "[q5]\nVopros=?\nNumberOtvet=два\nTrueOtvet=1\nBall=1\n"                            // 47-51
     "[q6]\nTheme=C\nVopros=?\nTypeOtvet=2\nNumberOtvet=0\nStr=\nBall=1\n"               // 52-58
     "[q7]\nTheme=C\nVopros=?\nTypeOtvet=2\nNumberOtvet=2\n1=a#b\n2=c\nStr=c#a#b\nBall=1\n"  // 59-67
     "[q8]\nTheme=C\nVopros=?\nTypeOtvet=1\nBall=1\n"                                    // 68-72
     "[q9]\nTheme=C\nVopros=?\nKeyBoard=Луна\nBall=1\n"                                  // 73-77
     "[q10]\nTheme=C\nVopros=?\nTypeOtvet=1\nBall=1\n"                                   // 78-82
     "[q11]\nTheme=C\nVopros=?\nTypeOtvet=один\nKeyBoard=x\nBall=1\n"                    // 83-88
     "[q12]\nTheme=C\nVopros=a#b\nTypeOtvet=0\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nBall=1.5\nMedia=a.png\n"
     "Time=abc\n"                                                                        // 89-99
     "[q13]\nTheme=C\nNumberOtvet=2\n1=a\n2=b\n3=c\nTrueOtvet=1\nBall=1\nVorpos=?\n"     // 100-108
     "[q14]\nTheme=C\nVopros=?\nNumberOtvet=3\n1=a\n3=c\nTrueOtvet=1\nBall=1\nMedia=clip.ogg\n"  // 109-117
     "[q15]\nTheme=C\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1\nBall=1\nMedia=нет.jpg\n"
     "Obver пояснение\nBall=2\n"                                                         // 118-128
     "[q16]\nTheme=C\nMedia=\n" + Choice +                                               // 129-137
         "[q16]\nTheme=C\nMedia=\n" + Choice,                                            // 138-146
     {"a.png", "clip.ogg"},
     {{'W', "line-outside-section", 1},
      {'W', "reserved-case", 5},
      {'E', "not-a-number", 6},
      {'W', "integer-ignored", 7},
      {'W', "font-keys-ignored", 7},
      {'W', "verdict-no-threshold", 8},
      {'W', "zachet-over-100", 10},
      {'E', "theme-count-not-positive", 12},
      {'E', "theme-count-too-large", 13},
      {'W', "net-no-first-time", 15},
      {'E', "trueotvet-no-such-variant", 21},
      {'E', "trueotvet-leading-zero", 29},
      {'E', "trueotvet-duplicate", 37},
      {'W', "theme-case", 40},
      {'E', "trueotvet-no-digit", 45},
      {'W', "theme-missing", 47},
      {'E', "numberotvet-invalid", 49},
      {'E', "numberotvet-not-positive", 56},
      {'W', "hash-in-variant", 64},
      {'E', "str-mismatch", 66},
      {'E', "typed-no-answer", 68},
      {'W', "mode-inherited", 73},
      {'W', "typed-inherits-answer", 78},
      {'W', "typeotvet-not-number", 86},
      {'W', "hash-in-text", 91},
      {'E', "ball-invalid", 97},
      {'E', "not-a-number", 99},
      {'W', "vopros-missing", 100},
      {'W', "media-inherited", 100},
      {'W', "variant-unread", 105},
      {'W', "unread-key", 108},
      {'W', "variant-missing", 109},
      {'E', "media-kind", 117},
      {'E', "media-missing", 126},
      {'W', "line-without-equals", 127},
      {'W', "duplicate-key", 128},
      {'W', "duplicate-section", 138}}},
    {"settings of a test without themes",
     "[Questions]\nKolvo=2\nGeneralTime=da\nZachetBalls=100\nZachetOptions=balls\nAnswers=da\n[Themes]\nA=1\n[q]\n" +
         Choice,
     {},
     {{'W', "kolvo-no-effect", 2}, {'W', "overall-time-missing", 3}, {'W', "zachetballs-unreachable", 4},
      {'W', "answers-not-saved", 6}, {'W', "themes-unused", 7}}},
    {"settings and variants that do nothing",
     "[Questions]\n"                          // 1
     "Time=20\n"                              // 2
     "Zachet=60\n"                            // 3
     "Kolvo=4\n"                              // 4
     "AutoSavePath=D:\\Результаты\n"         // 5
     "[q1]\nVopros=?\nNumberOtvet=3\n1=a\n2=\n3=a\nTrueOtvet=1\nBall=1\nTime=30\n"  // 6-14
     "[q2]\nVopros=?\nNumberOtvet=2\n1=a\n2=b\nTrueOtvet=1,2\nBall=1\n"            // 15-21
     "[q3]\n" + Choice,                                                              // 22-28
     {},
     {{'W', "time-no-limit", 2},
      {'W', "zachet-no-options", 3},
      {'W', "kolvo-above-count", 4},
      {'W', "autosave-other-system", 5},
      {'W', "variant-empty", 10},
      {'W', "variant-duplicate", 11},
      {'W', "question-time-ignored", 14},
      {'W', "all-variants-right", 20}}},
    {"themes whose counts cannot be read",
     "[Questions]\nKolvoType=1\n[Themes]\nB=два\n[q1]\n" + Choice + "Theme=A\n[q2]\n" + Choice + "Theme=B\n", {},
     {{'E', "theme-first-count-missing", 3}, {'E', "theme-count-not-number", 4}}},
    {"questions without themes", "[Questions]\nKolvoType=1\n[q]\n" + Choice, {}, {{'E', "no-themes", 2}}},
    {"no question", "[Questions]\n", {}, {{'E', "no-questions", 1}}},
    {"more variants than are shown", TooManyVariants(), {}, {{'W', "numberotvet-too-many", 3}}},
    {"traps a new teacher falls into",
     "[Questions]\n"                 // 1
     "Nazad=yes\n"                   // 2
     "GeneralTime=net\n"             // 3
     "Protocol=да\n"                 // 4
     "AutoSavePath=Результаты\n"     // 5
     "[Question]\n"                  // 6
     "Random=yes\n"                  // 7
     "[q]\n" + Choice +              // 8-14
         "TypeOtvet=3\n"             // 15
         "Time=30\n",                // 16
     {},
     {{'W', "back-restarts-time", 2},
      {'W', "reserved-value", 4},
      {'W', "autosave-relative", 5},
      {'E', "section-name", 6},
      {'W', "typeotvet-other", 15}}},
    {"a saving folder missing on this computer", "[Questions]\nAutoSavePath=/нет/такой/папки\n[q]\n" + Choice, {},
     {{'W', "autosave-folder-missing", 2}}},
};

// Puts many faults into one definition and expects each to be found at its own line, which shows
// that one rule neither hides another nor sets it off. The second half compares the two tables
// with each other: a new rule needs a row in Cases and exactly one place in Seeded, or this test
// fails.
TEST(PackCheck, SeededDefinitionsGiveExactlyTheExpectedFindings) {
    // A multiset, because the number of times a rule occurs matters at the end and a set would
    // lose it.
    std::multiset<std::string> seededRules;
    for (const auto& c : Seeded) {
        const auto findings = Check(c.definition, c.media);
        EXPECT_EQ(Summary(findings), c.expected) << c.name << "\n" << Explain(findings);
        // Rules are gathered from the expected lists, not from what the checker returned. The
        // bookkeeping below therefore judges the tables alone and stays meaningful when a
        // comparison above has failed.
        for (const auto& e : c.expected) seededRules.insert(e.rule);
    }
    // Here a set is enough: a rule such as reserved-case has several rows in Cases, one per key,
    // and should count once.
    std::set<std::string> tableRules;
    for (const auto& c : Cases) {
        for (const auto& e : c.expected) tableRules.insert(e.rule);
    }
    // Equality works in both directions. It fails for a rule that has a row but is not seeded, and
    // for a seeded rule that has no row of its own.
    EXPECT_EQ(std::set<std::string>(seededRules.begin(), seededRules.end()), tableRules);
    for (const auto& rule : tableRules) EXPECT_EQ(seededRules.count(rule), rule == "not-a-number" ? 2u : 1u) << rule;
}

// Fixes the exact text of a finding in both output forms, so a changed word, space or line break
// in them must be changed here as well.
TEST(PackCheck, FindingsReadLikeACompilersAndAsJson) {
    const auto findings = Check("[Вопрос 1]\n" + Choice + "Ball=\"5\"\n[q]\nVopros=?\nTypeOtvet=1\nKeyBoard=Луна\nBall=1\n");
    // Stops the test on any other count, since the lines below index both findings.
    ASSERT_EQ(findings.size(), 2u) << Explain(findings);
    EXPECT_EQ(FormatFinding("тест.ini", findings[0]),
              "тест.ini:8: предупреждение: [Вопрос 1] Ball: ключ повторяется (уже был в строке 7): читается только "
              "последнее значение");
    // The quotation marks belong to the value written in the definition. The message puts its own
    // pair around the value, hence the doubled marks.
    EXPECT_EQ(FormatFinding("тест.ini", findings[1]),
              "тест.ini:8: ошибка: [Вопрос 1] Ball: \"\"5\"\" не является целым числом: ответ на вопрос никогда не "
              "засчитывается");
    // Only the second finding is passed in, so the counts are one error and no warnings: they come
    // from the list given and not from an earlier check. The backslash in the file name and the
    // quotation marks in the message are escaped, while Russian letters stay as they are.
    EXPECT_EQ(FindingsJson("a\\b.ini", {findings[1]}),
              "{\n  \"file\": \"a\\\\b.ini\",\n  \"errors\": 1,\n  \"warnings\": 0,\n  \"findings\": [\n"
              "    {\"line\": 8, \"severity\": \"error\", \"rule\": \"ball-invalid\", \"section\": \"Вопрос 1\", "
              "\"key\": \"Ball\", \"message\": \"\\\"\\\"5\\\"\\\" не является целым числом: ответ на вопрос никогда "
              "не засчитывается\"}\n  ]\n}\n");
    // With no findings the array closes on its own line as [], without a line break inside.
    EXPECT_EQ(FindingsJson("x", {}), "{\n  \"file\": \"x\",\n  \"errors\": 0,\n  \"warnings\": 0,\n  \"findings\": []\n}\n");
}

TEST(PackCheck, NamesReachTheTerminalWithControlCharactersEscaped) {
    // A key with an escape sequence that would retitle the terminal, and a
    // section name holding the Windows-1251 byte 0x98 (U+0098, a C1 control).
    const std::string definition = "[q\x98]\n" + cp1251::FromUtf8(Choice) + "Vo\x1b]0;x\x07pros=1\n";
    // Calls the checker directly, because Check would convert from UTF-8 and a lone byte 0x98 is
    // not valid UTF-8. The definition is already in Windows-1251 bytes. The lambda reports every
    // media item as absent, which does not matter here, as no question names one.
    const auto findings = CheckDefinition(definition, [](std::string_view) { return false; });
    ASSERT_EQ(findings.size(), 1u);
    // The file name carries a control character too, since it is printed in the same line as the
    // names from the definition.
    const std::string line = FormatFinding("t\r.ini", findings[0]);
    // None of the three raw bytes, escape, bell and carriage return, may remain anywhere in the
    // line. The next two checks show what stands in their place.
    EXPECT_EQ(line.find_first_of("\x1b\x07\r"), std::string::npos) << line;
    EXPECT_NE(line.find("t\\x0d.ini:8:"), std::string::npos) << line;
    EXPECT_NE(line.find("[q\\u0098] Vo\\x1b]0;x\\x07pros:"), std::string::npos) << line;
    // The delete character 0x7f is escaped as well, although it lies above the printable ASCII
    // range, and the Russian letters before it pass unchanged.
    EXPECT_EQ(TerminalText("Ёлка\x7f"), "Ёлка\\x7f");
}

// Shows that the limit applies per rule: after a hundred findings of one rule a single closing
// finding gives the number left out, and findings of another rule still follow it.
TEST(PackCheck, AGeneratedFloodOfOneRuleShowsAHundredAndCountsTheRest) {
    std::string definition = "[Questions]\n";
    for (int i = 0; i < 250; ++i) definition += "key" + std::to_string(i) + "=1\n";
    // The second Ball is the finding of another rule, placed after the flood so that it would be
    // lost if the limit counted all findings together.
    const auto findings = Check(definition + "[q]\n" + Choice + "Ball=2\n");
    // 102 is made up of 100 findings shown, one that sums up the rest and one for the repeated
    // Ball.
    ASSERT_EQ(findings.size(), 102u) << Explain(findings);
    EXPECT_EQ(findings[99].line, 101);
    EXPECT_EQ(findings[100].line, 102);
    // It keeps the name of the rule it sums up, so output sorted or filtered by rule still holds
    // it.
    EXPECT_EQ(findings[100].rule, "unread-key");
    EXPECT_EQ(findings[100].message,
              "и ещё 150 таких же находок (unread-key) отсюда и ниже не показаны: исправьте показанные и проверьте снова");
    EXPECT_EQ(findings[101].rule, "duplicate-key") << "other rules are still shown";
}

// Small and large sections (the large ones go through the reader's index)
// name the same nearest earlier line of a repeated key, letter case aside.
TEST(PackCheck, ARepeatedKeyNamesTheNearestEarlierLineInAnySection) {
    // The same expectations run over both sizes, so the two ways of looking up a key have to
    // agree.
    for (const int variants : {2, 80}) {
        std::string definition = "[q]\nVopros=?\nNumberOtvet=" + std::to_string(variants) + "\nTrueOtvet=1\n";
        // The texts differ from one another, as a repeated variant would add findings of its own.
        for (int k = 1; k <= variants; ++k) definition += std::to_string(k) + "=v" + std::to_string(k) + "\n";
        const int first = 4 + variants + 1;  // the line of the first "Ball"
        // Three of these four keys repeat an earlier one. Two are spelled in another letter case
        // than the line they repeat, and "vopros" reaches back over all the variants.
        definition += "Ball=1\nBALL=1\nvopros=?\nball=2\n";
        const auto findings = Check(definition);
        ASSERT_EQ(findings.size(), 3u) << variants << "\n" << Explain(findings);
        const std::tuple<int, std::string, int> expected[] = {
            {first + 1, "BALL", first}, {first + 2, "vopros", 2}, {first + 3, "ball", first + 1}};
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& [line, key, earlier] = expected[i];
            EXPECT_EQ(findings[i].rule, "duplicate-key") << variants;
            EXPECT_EQ(findings[i].line, line) << variants;
            // The key is reported as its own line spells it, not as the earlier line does.
            EXPECT_EQ(findings[i].key, key) << variants;
            EXPECT_EQ(findings[i].message, "ключ повторяется (уже был в строке " + std::to_string(earlier) +
                                               "): читается только последнее значение")
                << variants;
        }
    }
}

// Checks the help a message gives: which key or section was probably meant, what the player does
// with the value now, and what to write instead. A misspelling like "Pasword" and a Russian word
// for a password both lead to the two real password keys, since either may have been intended.
TEST(PackCheck, GuessesNameWhatTheTeacherMeant) {
    const struct {
        const char* definition;
        // A part of the report that must appear. It may be the middle of a message, so rows stay
        // short and survive changes elsewhere in the text.
        const char* says;
    } cases[] = {
        {"[Questions]\nPassword=1\n", "PassTest (пароль для начала теста) или Parol (пароль для выхода)"},
        {"[Questions]\nпароль=1\n", "PassTest (пароль для начала теста) или Parol (пароль для выхода)"},
        {"[Questions]\nПароль на выход=1\n", "имелось в виду Parol (пароль для выхода)"},
        {"[Questions]\nAutoSave=D:\\r\n", "AutoSavePath (папка автосохранения)"},
        {"[Questions]\nSaveDir=D:\\r\n", "AutoSavePath"},
        {"[Questions]\nPasword=1\n", "PassTest (пароль для начала теста) или Parol"},
        {"[Questions]\nAutoSavPath=D:\\r\n", "AutoSavePath"},
        {"[Questions]\nВерсия=3\n", "Version (версия) в разделе [Version]"},
        {"[Question]\nNazad=yes\n", "возможно, имелось в виду [Questions]"},
        {"[Questions]\nNazad=да\n", "\"да\" не действует: плеер понимает только \"yes\", точно как написано. Сейчас "
                                     "кнопки «Назад» нет: ответ на вопрос дают один раз. Напишите Nazad=yes"},
        {"[Questions]\nGeneralTime=нет\n", "Напишите GeneralTime=net (у каждого вопроса своё время"},
        {"[Questions]\nFormat=txt\n", "\"txt\" не действует: плеер различает регистр букв. Сейчас отчёт не "
                                       "сохраняется вовсе"},
        {"[Questions]\nZachetOptions=\"procent\"\n", "кавычки входят в значение"},
        {"[Questions]\nAutoSavePath=Результаты\n", "путь относительный"},
        {"[r]\nTypeOtvet=7\n", "любое другое число означает выбор вариантов"},
    };
    for (const auto& c : cases) {
        // The complete question added at the end keeps the checker from reporting that the test
        // has no questions. It comes after the row's own lines, so the settings under test stay at
        // the top of the definition.
        const std::string text = Explain(Check(std::string(c.definition) + "[q]\n" + Choice));
        // Searches the whole report and does not count findings, because some rows give more than
        // one: the section [r] with nothing but TypeOtvet=7 lacks most of what a question needs.
        EXPECT_NE(text.find(c.says), std::string::npos) << c.definition << "\n" << text;
    }
    // A name far too long to be a slip of the pen is never compared.
    const std::string longKey(5'000'000, 'K');
    // The work of comparing two names letter by letter grows with their lengths, so a key of five
    // million characters would make this check very slow if it were compared with the known names.
    const auto findings = Check("[Questions]\n" + longKey + "=1\n[q]\n" + Choice);
    ASSERT_EQ(findings.size(), 1u);
    // The message ends after saying that the key is not read in this section, with no guess added,
    // which shows that no similar name was proposed.
    EXPECT_EQ(findings[0].message, "плеер не читает этот ключ в разделе [Questions]");
}

}  // namespace
}  // namespace quizora::checker

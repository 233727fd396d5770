// Unpacking a test: the names a package may give its files, the plan that
// refuses a crafted test with every cause, and the writing into a new
// folder of its own that never replaces anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "package/cp1251.h"
#include "package/cp1251_literal.h"
#include "package/item_names.h"
#include "package/package_writer.h"
#include "package/package_archive.h"
#include "package/streams.h"
#include "package/unpack_plan.h"
#include "package/visible_text.h"
#include "platform/unpacked_package.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::U8Path;
using testing::Utf8;

// Sorted, because directory_iterator gives the entries in no fixed order and the tests compare
// whole lists.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(Utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// Builds the bytes of a packaged file and reads them back, so the planner under test gets a
// package that went through the real writer and reader rather than one put together by hand.
PackageArchive PackageOf(const std::vector<PackageEntry>& entries) {
    MemoryStream stream(BuildPackagedFile("player", entries));
    PackageArchive package;
    package.LoadFromStream(stream);
    return package;
}

// An empty result means the plan was accepted. Only UnpackRefused is caught: any other exception
// leaves the helper and fails the test, so a crash in the planner cannot pass for a refusal.
std::string RefusalOf(const std::vector<PackageEntry>& entries) {
    PackageArchive package = PackageOf(entries);
    try {
        PlanUnpacking(package);
    } catch (const UnpackRefused& refused) {
        return refused.what();
    }
    return "";
}

// Both sides of each border are listed. 251 letters and ".wav" make 255 bytes and pass, while 252
// make 256 and fail; COM1 is a device but COM10 is an ordinary name; "CON .png" is still a device,
// since the space before the dot does not count. The length is measured in UTF-8, where one
// Cyrillic letter takes two bytes.
TEST(ItemNames, ANameThatCannotBeAFileOfItsOwnIsNamedWithItsCause) {
    const struct {
        std::string name;
        const char* cause;  // empty: a good name
    } cases[] = {
        {"1.JPG", ""},
        {W("Рисунок 1.png").str(), ""},
        {std::string(251, 'a') + ".wav", ""},
        {"", "пустое имя"},
        {".", "имя папки"},
        {"..", "имя папки"},
        {".bashrc", "скрытое имя"},
        {"a/b.png", "имя с путём"},
        {"..\\b.png", "имя с путём"},
        {"C:x.png", "недопустимый в имени файла Windows"},
        {"what?.png", "недопустимый в имени файла Windows"},
        {"x\x1b]0;t\x07.jpg", "управляющий символ"},
        {"a\x98.png", "управляющий символ"},
        {"CON", "имя устройства"},
        {"nul.jpg", "имя устройства"},
        {"COM1.wav", "имя устройства"},
        {"lpt9.mpg", "имя устройства"},
        {"CON .png", "имя устройства"},
        {"COM10.wav", ""},
        {"CONSOLE.png", ""},
        {"a.png.", "в конце имени"},
        {"a.png ", "в конце имени"},
        {std::string(252, 'a') + ".wav", "длиннее 255 байт"},
        {W("я").str() + std::string(254, 'a'), "длиннее 255 байт"},  // 255 bytes in Windows-1251, 256 in UTF-8
    };
    // The cause is looked for inside the message, so the wording around it may change. The
    // dereference of problem in the first branch is reached only when the expectation fails, that
    // is, when there is a problem to print; in the second branch the ASSERT comes before it.
    for (const auto& c : cases) {
        const auto problem = ItemFileNameProblem(c.name);
        if (std::string_view(c.cause).empty()) {
            EXPECT_FALSE(problem) << c.name << ": " << *problem;
        } else {
            ASSERT_TRUE(problem) << c.name;
            EXPECT_NE(problem->find(c.cause), std::string::npos) << c.name << ": " << *problem;
        }
    }
}

TEST(VisibleText, ControlAndDirectionCharactersAreShownAsEscapes) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Физика.ini", "Физика.ini"},
        {"a\x1b]0;t\x07", "a\\x1b]0;t\\x07"},
        {"line\r\nforged", "line\\x0d\\x0aforged"},
        {"\xC2\x9B" "2J", "\\u009b2J"},
        {"gnp.\xE2\x80\xAEtxt", "gnp.\\u202etxt"},                     // right-to-left override
        {"\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA6x\xE2\x81\xA9", "\\u200f\\u202a\\u2066x\\u2069"},
        {"\xD8\x9C" "a\xE2\x80\xA8" "b", "\\u061ca\\u2028b"},             // letter mark, line separator
        {"\xE2\x80\x94 \xE2\x80\xA6", "\xE2\x80\x94 \xE2\x80\xA6"},   // a dash and "…" stay
    };
    for (const auto& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.text;

    // The limit counts bytes and leaves out the ellipsis. Each letter of the second sample has two
    // bytes, so a limit of 5 has room for two whole letters, 4 bytes, and the third is dropped.
    // The 20 MiB text comes out as 256 bytes plus the three of the ellipsis.
    EXPECT_EQ(BoundedText("short", 10), "short");
    EXPECT_EQ(BoundedText("Физика", 5), "Фи…");  // never inside a letter
    EXPECT_EQ(BoundedText(std::string(20 << 20, 'x'), 256).size(), 256 + std::string("…").size());
}

TEST(UnpackPlan, ACraftedTestIsRefusedWithEveryCauseInOneMessage) {
    // The number in a cause is the place in this list, with the definition at 0: "1.png" is 1 and
    // "nul.jpg" is 7. "t.INI" clashes because the definition "T.qz" is written out as "T.ini", and
    // "a.png" clashes with the earlier "A.PNG", which itself is accepted.
    const std::string refusal = RefusalOf({DefinitionEntry("T.qz", "[Q]\r\n"),
                                           {"1.png", "fine"},
                                           {".bashrc", "rm -rf ~"},
                                           {"..", "x"},
                                           {"t.INI", "replaces the definition"},
                                           {"A.PNG", "replaces 1.png? no: another name"},
                                           {"a.png", "the same file as A.PNG"},
                                           {"nul.jpg", "a device"},
                                           {"line\r\nforged", "x"}});
    for (const char* cause : {"\".bashrc\" (элемент 2): скрытое имя", "\"..\" (элемент 3): имя папки",
                              "\"t.INI\" (элемент 4) совпадает без учёта регистра с определением \"T.ini\"",
                              "\"a.png\" (элемент 6) совпадает без учёта регистра с \"A.PNG\" (элемент 5)",
                              "\"nul.jpg\" (элемент 7): имя устройства Windows"})
        EXPECT_NE(refusal.find(cause), std::string::npos) << cause << "\n" << refusal;
    // A good item must not appear among the causes.
    EXPECT_EQ(refusal.find("1.png"), std::string::npos) << refusal;
    // A name is shown with its control characters escaped: it cannot forge a line.
    EXPECT_NE(refusal.find("\"line\\x0d\\x0aforged\" (элемент 8): управляющий символ"), std::string::npos) << refusal;
    // The whole refusal stays on one line, even with a line break in one of the names.
    EXPECT_EQ(std::count_if(refusal.begin(), refusal.end(), [](char c) { return c == '\n' || c == '\r'; }), 0);

    // The test name is judged without its ".qz", by the same rules as an item name: ".profile.qz"
    // is refused as ".profile". "ab" is too short to hold the extension and gives an empty name.
    EXPECT_NE(RefusalOf({DefinitionEntry(".profile.qz", "")}).find("имя теста \".profile\": скрытое имя"),
              std::string::npos);
    EXPECT_NE(RefusalOf({DefinitionEntry("ab", "")}).find("имя теста \"\": пустое имя"), std::string::npos);
    EXPECT_NE(RefusalOf({DefinitionEntry("../../x.qz", "")}).find("имя с путём"), std::string::npos);
}

TEST(UnpackPlan, AFloodOfItemsIsRefusedWithACountAndABoundedMessage) {
    std::vector<PackageEntry> entries{DefinitionEntry("T.qz", "[Q]\r\n")};
    // The <= makes one item more than the limit, 10001 against 10000; the definition is not
    // counted among them.
    for (std::size_t i = 0; i <= MaxUnpackedItems; ++i) entries.push_back({std::to_string(i) + ".png", ""});
    EXPECT_NE(RefusalOf(entries).find("медиафайлов 10001, больше 10000"), std::string::npos);

    // Only the definition is kept. The 500 names that follow are all hidden ones, and the message
    // spells out ten and counts the other 490.
    entries.resize(1);
    for (int i = 0; i < 500; ++i) entries.push_back({"." + std::to_string(i) + std::string(1000, 'x'), ""});
    const std::string refusal = RefusalOf(entries);
    EXPECT_NE(refusal.find("; и ещё 490"), std::string::npos);
    // One of these names alone is over 1000 bytes, so ten of them fit under 2000 only if each name
    // is shortened as well.
    EXPECT_LT(refusal.size(), 2000u);
}

TEST(UnpackPlan, AGoodTestIsPlannedWithItsDefinitionInPlainText) {
    // The names are in Windows-1251, made by W, both as entry names and inside the definition,
    // since the plan is compared byte for byte with what was packed.
    const std::string definition = "[Questions]\r\nRandom=yes\r\n[Q]\r\nMedia=" + W("рис.png").str() + "\r\n";
    PackageArchive package = PackageOf({DefinitionEntry(W("Физика.qz").str(), definition), {W("рис.png").str(), "PNG"}});
    const UnpackPlan plan = PlanUnpacking(package);
    EXPECT_EQ(plan.testName, W("Физика").str());
    EXPECT_EQ(plan.definitionName, W("Физика.ini").str());
    EXPECT_EQ(plan.definitionText, definition);
    // Stops the test before media[0] is read from an empty list. The one entry also shows that the
    // definition is not listed among the media.
    ASSERT_EQ(plan.media.size(), 1u);
    EXPECT_EQ(plan.media[0].name, W("рис.png").str());
    EXPECT_EQ(plan.media[0].bytes, "PNG");
}

TEST(UnpackedPackage, ATestGoesIntoANewFolderOfItsOwnAndNothingIsReplaced) {
    TempDir dir;
    const std::string definition = "[Q]\r\nMedia=1.png\r\n";
    PackageArchive package = PackageOf({DefinitionEntry(W("Физика.qz").str(), definition), {"1.png", "PNG"}});
    const UnpackPlan plan = PlanUnpacking(package);
    // Files with the names the package will use already lie beside the new folder. They must keep
    // their content, which is checked again at the end.
    dir.Write("1.png", "the teacher's own");
    dir.Write("Физика.ini", "the teacher's own");

    const UnpackedPackage first = WriteUnpackedPackage(plan, dir.Path());
    EXPECT_EQ(first.folder, dir.Path() / U8Path("Физика"));
    EXPECT_EQ(first.definition, first.folder / U8Path("Физика.ini"));
    EXPECT_EQ(testing::ReadBytes(first.definition), definition);
    EXPECT_EQ(testing::ReadBytes(first.folder / "1.png"), "PNG");
    // The definition is listed first, then the media.
    EXPECT_EQ(first.files, (std::vector<fs::path>{first.definition, first.folder / "1.png"}));

    // The name taken, by a folder, a file or a link: the next number.
    dir.Write("Физика (2)", "a file");
#ifndef _WIN32
    // The link leads to the first folder, so a writer that followed it would put the second copy
    // among the first one's files. It is made only outside Windows, and that is why the number
    // expected below is 4 there and 3 on Windows.
    fs::create_directory_symlink(dir.Path() / U8Path("Физика"), dir.Path() / U8Path("Физика (3)"));
#endif
    const UnpackedPackage second = WriteUnpackedPackage(plan, dir.Path());
#ifndef _WIN32
    EXPECT_EQ(second.folder, dir.Path() / U8Path("Физика (4)"));
#else
    EXPECT_EQ(second.folder, dir.Path() / U8Path("Физика (3)"));
#endif
    // The first folder holds just its own two files after the second unpacking, so nothing was
    // written through the link.
    EXPECT_EQ(NamesIn(first.folder), (std::vector<std::string>{"1.png", "Физика.ini"}));
    EXPECT_EQ(testing::ReadBytes(dir.Path() / "1.png"), "the teacher's own");
    EXPECT_EQ(testing::ReadBytes(dir.Path() / U8Path("Физика.ini")), "the teacher's own");
    EXPECT_EQ(testing::ReadBytes(dir.Path() / U8Path("Физика (2)")), "a file");
}

TEST(UnpackedPackage, AFailureLeavesNothingBehind) {
    TempDir dir;
    PackageArchive package = PackageOf({DefinitionEntry("T.qz", "[Q]\r\n"), {"1.png", "PNG"}});
    const UnpackPlan plan = PlanUnpacking(package);
    // The target folder must exist already: it is not created on the way, and the failed attempt
    // leaves its parent empty.
    EXPECT_THROW(WriteUnpackedPackage(plan, dir.Path() / "missing"), QuizoraError);
    EXPECT_TRUE(NamesIn(dir.Path()).empty());

    // The bad name is added to a finished plan because PlanUnpacking would refuse it, and this
    // test needs the failure to come while writing. It stands last, so the new folder and earlier
    // files may already exist by then and have to be removed again.
    UnpackPlan broken = plan;
    broken.media.push_back({std::string(300, 'x'), "too long a name for any file system"});
    EXPECT_THROW(WriteUnpackedPackage(broken, dir.Path()), QuizoraError);
    EXPECT_TRUE(NamesIn(dir.Path()).empty());
}

}  // namespace
}  // namespace quizora

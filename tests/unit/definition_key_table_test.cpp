// The table of definition keys: complete against the player's own reads,
// and consistent in itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "package/cp1251.h"
#include "package/definition_key_table.h"
#include "package/definition_keys.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;

// Binary mode hands over the bytes unchanged, line ends included. A file that cannot be opened
// gives an empty string, not an error, so callers have to notice the missing content themselves.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of the key constants (`keys::Nazad` -> "Nazad"), read from the
// header that declares them.
std::map<std::string, std::string> KeyConstants(const fs::path& header) {
    // Both marker lines must stand in the header exactly as searched for. Without the opening one,
    // find gives npos and substr throws std::out_of_range, which ends the test instead of letting
    // it go on with an empty map.
    const std::string text = ReadText(header);
    const auto begin = text.find("namespace keys {");
    const auto end = text.find("}  // namespace keys");
    const std::string block = text.substr(begin, end - begin);
    // Group 1 is the constant's name and group 2 its value. Only a declaration on one line, spaced
    // exactly like this and with no quote inside the value, is seen; a wrapped one drops out of
    // the map, and a use of it then fails as an unknown `keys::` name.
    const std::regex constant(R"re(inline constexpr std::string_view (\w+) = "([^"]*)";)re");
    std::map<std::string, std::string> constants;
    for (std::sregex_iterator it(block.begin(), block.end(), constant), last; it != last; ++it)
        constants[(*it)[1]] = (*it)[2];
    return constants;
}

// Compares the constant's identifier, not its value. These names are excused from the table in
// both directions, while `Version`, which is a key, stays checked.
bool IsSectionConstant(const std::string& name) {
    return name == "Questions" || name == "VersionSection" || name == "Themes";
}

// Only an entry with exact naming counts. The lookup also answers names by pattern, as "12" with
// the entry "1…N", and such a match would vouch for a key that has no entry of its own.
bool InTable(std::string_view key) {
    for (auto section : {KeySection::Questions, KeySection::Version, KeySection::Themes, KeySection::Question}) {
        if (FindDefinitionKey(section, key) != nullptr && FindDefinitionKey(section, key)->naming == KeyNaming::Exact)
            return true;
    }
    return false;
}

// Every key the player reads is named through a `keys::` constant (a key
// written as a literal in a read fails below), and every such constant
// has its entry in the table.
TEST(DefinitionKeyTable, CoversEveryKeyThePlayerReads) {
    const fs::path sources = QUIZORA_SOURCE_DIR "/src";
    // The path is fixed at build time, so a test binary run away from its source tree reports a
    // skip, not a failure.
    if (!fs::is_directory(sources)) GTEST_SKIP() << "the source folder is not reachable from here";
    const auto constants = KeyConstants(sources / "package/definition_keys.h");
    // Guards the reverse check at the end: if the pattern stopped matching the header, a nearly
    // empty map would let that loop pass without testing anything.
    ASSERT_GT(constants.size(), 30u);

    const std::regex use(R"(keys::(\w+))");
    // Matches a read whose second argument opens with a quote: `ReadString(section, "Nazad"` is
    // caught, `ReadString(section, keys::Nazad` is not.
    const std::regex literalKey(R"((ReadString|ReadInteger|ReadBool|ValueExists)\(\s*[^,()]+,\s*")");
    std::set<std::string> used;
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const auto ending = entry.path().extension();
        if (ending != ".cpp" && ending != ".h") continue;
        const std::string name = entry.path().filename().string();
        // The headers of the constants and of the table share this prefix. A key mentioned there
        // is not a read by the player, so these files must not add to the used names.
        if (name.starts_with("definition_key")) continue;
        ++files;
        const std::string text = ReadText(entry.path());
        // This is a plain text scan, so a `keys::` name inside a comment counts as used too.
        for (std::sregex_iterator it(text.begin(), text.end(), use), last; it != last; ++it) used.insert((*it)[1]);
        EXPECT_FALSE(std::regex_search(text, literalKey)) << name << " reads a key written as a literal";
    }
    // A wrong folder or extension filter would leave nothing to check and the test would pass; the
    // lower bounds on files and names turn that into a failure.
    ASSERT_GT(files, 50u);
    EXPECT_GT(used.size(), 30u);
    for (const auto& name : used) {
        const auto constant = constants.find(name);
        ASSERT_NE(constant, constants.end()) << "keys::" << name;
        if (IsSectionConstant(name)) continue;
        EXPECT_TRUE(InTable(constant->second)) << constant->second << " is read by the player but not in the table";
    }
    // And the other way round: the table lists no key that has no constant.
    for (const auto& [name, value] : constants) {
        if (!IsSectionConstant(name)) {
            EXPECT_TRUE(InTable(value)) << value;
        }
    }
}

// Letter case is ignored in the request, and the entry comes back in its listed spelling. Numbered
// keys take a whole number without a leading zero: "12" finds "1…N", while "01", "0" and "1a" find
// nothing.
TEST(DefinitionKeyTable, KeysAreFoundInTheirSectionsOnly) {
    const struct {
        KeySection section;
        const char* name;
        const char* expected;  // nullptr: not read there
    } cases[] = {
        {KeySection::Questions, "Nazad", "Nazad"},
        {KeySection::Questions, "NAZAD", "Nazad"},
        {KeySection::Questions, "Time", "Time"},
        {KeySection::Question, "time", "Time"},
        {KeySection::Questions, "Vopros", nullptr},
        {KeySection::Question, "Nazad", nullptr},
        {KeySection::Question, "1", "1…N"},
        {KeySection::Question, "12", "1…N"},
        {KeySection::Question, "01", nullptr},
        {KeySection::Question, "0", nullptr},
        {KeySection::Question, "1a", nullptr},
        {KeySection::Version, "version", "Version"},
        {KeySection::Version, "Ver", nullptr},
        {KeySection::Themes, "\xCF\xEB\xE0\xED\xE5\xF2\xFB", "название темы"},  // "Планеты" in Windows-1251
        {KeySection::Questions, "Password", nullptr},
    };
    for (const auto& c : cases) {
        const DefinitionKey* key = FindDefinitionKey(c.section, c.name);
        if (c.expected == nullptr) {
            EXPECT_EQ(key, nullptr) << c.name;
        } else {
            ASSERT_NE(key, nullptr) << c.name;
            EXPECT_EQ(key->name, c.expected);
            // "Time" is listed in two sections, so the name alone would not show which of the two
            // entries was returned.
            EXPECT_EQ(key->section, c.section);
        }
    }
    EXPECT_EQ(SectionOfName("questions"), KeySection::Questions);
    EXPECT_EQ(SectionOfName("VERSION"), KeySection::Version);
    EXPECT_EQ(SectionOfName("Themes"), KeySection::Themes);
    EXPECT_EQ(SectionOfName("Question"), KeySection::Question);
}

// What the guide and the editor rely on: every entry says what it is, the
// reserved values are the ones the player compares, a group is one run.
TEST(DefinitionKeyTable, EveryEntryIsComplete) {
    std::set<std::pair<KeySection, std::string_view>> seen;
    std::vector<KeyGroup> groupRuns;
    for (const DefinitionKey& key : DefinitionKeys()) {
        SCOPED_TRACE(std::string(key.name));
        // The pair is the identity of an entry: "Time" may stand in two sections, but not twice in
        // one.
        EXPECT_TRUE(seen.emplace(key.section, key.name).second) << "listed twice";
        EXPECT_FALSE(key.label.empty());
        EXPECT_FALSE(key.defaultValue.empty());
        EXPECT_FALSE(key.example.empty());
        ASSERT_FALSE(key.description.empty());
        EXPECT_TRUE(key.description.ends_with(".")) << key.description;
        // Answer modes are set for the keys of a question section and for no others.
        EXPECT_EQ(key.answerModes != 0, key.section == KeySection::Question);
        for (const KeyValue& value : key.values) EXPECT_FALSE(value.meaning.empty()) << value.value;
        // The texts go into definitions written in Windows-1251 too.
        for (std::string_view text : {key.label, key.defaultValue, key.description, key.example, key.otherValues})
            EXPECT_TRUE(cp1251::FromUtf8Strict(text)) << text;
        for (const KeyValue& value : key.values) EXPECT_TRUE(cp1251::FromUtf8Strict(value.meaning)) << value.meaning;
        // A text key that lists values must also fill otherValues; keys of other types, or without
        // listed values, may leave it empty.
        if (!key.values.empty() && key.type == KeyType::Text) {
            EXPECT_FALSE(key.otherValues.empty());
        }
        if (groupRuns.empty() || groupRuns.back() != key.group) groupRuns.push_back(key.group);
    }
    // A run is added whenever the group changes, so the order A A B A gives three runs but only
    // two distinct groups, and the sizes differ.
    EXPECT_EQ(std::set<KeyGroup>(groupRuns.begin(), groupRuns.end()).size(), groupRuns.size())
        << "the keys of a group stand together";

    const std::map<std::string_view, std::set<std::string_view>> reserved = {
        {keys::Random, {values::Yes}},
        {keys::Nazad, {values::Yes}},
        {keys::GeneralTime, {values::Da, values::Net}},
        {keys::Protocol, {values::Da}},
        {keys::ZachetOptions, {values::Procent, values::Balls}},
        {keys::Format, {"", values::Txt, values::Qzl}},
        {keys::Version, {values::Version3}},
    };
    for (const auto& [name, expected] : reserved) {
        const DefinitionKey* key = FindDefinitionKey(name == keys::Version ? KeySection::Version : KeySection::Questions, name);
        ASSERT_NE(key, nullptr) << name;
        std::set<std::string_view> listed;
        for (const KeyValue& value : key->values) listed.insert(value.value);
        // Comparing sets makes a missing value and an extra one both fail, while the order in the
        // table does not matter.
        EXPECT_EQ(listed, expected) << name;
    }
}

}  // namespace
}  // namespace quizora

// quizora-pack's manual pages (the full Russian one and the English
// summary) document every command that its --help lists, and no other.
#include <set>
#include <sstream>
#include <string>

#include "pack_fixture.h"

namespace quizora {
namespace {

using Commands = std::set<std::string>;

// The commands of --help: the indented words of its "Команды:" block.
Commands HelpCommands(const std::string& help) {
    Commands commands;
    std::istringstream lines(help.substr(help.find("Команды:")));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        if (!line.starts_with("  ")) break;
        const std::size_t start = line.find_first_not_of(' ');
        const std::size_t end = line.find("  ", start);
        commands.insert(line.substr(start, end - start));
    }
    return commands;
}

// The commands of a manual page: the bold term of each ".TP" item in the
// section that lists them, leaving out the options indented under a
// command (between ".RS" and ".RE").
Commands ManualCommands(const std::string& page, const std::string& section) {
    Commands commands;
    std::istringstream lines(page);
    std::string line;
    bool inSection = false;
    bool term = false;
    int indent = 0;
    while (std::getline(lines, line)) {
        if (line.starts_with(".SH ")) inSection = line == ".SH " + section;
        if (!inSection) continue;
        if (line.starts_with(".RS")) ++indent;
        if (line.starts_with(".RE") && indent > 0) --indent;
        if (term && indent == 0 && line.starts_with(".B ")) commands.insert(line.substr(3));
        term = line == ".TP";
    }
    return commands;
}

class PackManual : public testing::PackFixture {};

TEST_F(PackManual, ListsEveryCommandOfHelp) {
    const auto help = Run({"--help"});
    ASSERT_EQ(help.status, 0);
    const Commands listed = HelpCommands(help.out);
    EXPECT_TRUE(listed.contains("import") && listed.contains("help format")) << help.out;
    const std::string source = QUIZORA_SOURCE_DIR;
    EXPECT_EQ(ManualCommands(testing::ReadBytes(source + "/packaging/linux/quizora-pack.1"), "КОМАНДЫ"), listed);
    EXPECT_EQ(ManualCommands(testing::ReadBytes(source + "/packaging/linux/en/quizora-pack.1"), "COMMANDS"), listed);
}

}  // namespace
}  // namespace quizora

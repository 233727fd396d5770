#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "terminal_text.h"

// What every subcommand of quizora-pack shares: its failures, which map to
// the exit status, and the few helpers for arguments and output.
namespace quizora::pack {

inline constexpr int ExitOk = 0;
inline constexpr int ExitBadInput = 1;
inline constexpr int ExitUsage = 2;

// Wrong usage: unknown subcommand or option, missing or extra argument.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be read, written or understood. The text names the
// file and the problem.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Args = std::vector<std::string>;

// The arguments after the program's name, as UTF-8. On Windows they are
// read from the wide command line: `argv` there holds them in the ANSI code
// page, which cannot hold every file name.
Args CommandLineArgs(int argc, char** argv);

// While it lives, the standard output and error carry the tool's UTF-8
// text byte for byte on every system: on Windows they are switched to
// binary mode (no CR added before LF) and the console shows UTF-8; the
// console's code page is put back when it ends.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    [[maybe_unused]] unsigned previousCodePage_ = 0;
};

// Prints a warning in the style of the tool's errors, with TerminalText.
void Warn(const std::string& text);

// True when `args` asks for help.
bool WantsHelp(const Args& args);

// One option of a subcommand: its spellings, and whether a path follows it.
struct Option {
    std::vector<std::string> names;
    bool takesPath = false;
};

// A subcommand's arguments read against its options: for each option
// whether it was given and the path after it; everything else in order.
// "-" alone is an ordinary argument. An unknown option or a missing path
// throws UsageError.
struct ParsedArgs {
    std::vector<bool> given;
    std::vector<std::filesystem::path> paths;
    Args positional;
};
ParsedArgs ParseArgs(const Args& args, const std::vector<Option>& options);

// A path given on the command line (UTF-8).
std::filesystem::path ArgPath(const std::string& arg);
std::string ShowPath(const std::filesystem::path& path);

// Writes `bytes` to `path` as the player saves its files
// (WriteFileReplacing); a failure is an InputError naming the file.
void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, bool executable = false);

// The path of the running quizora-pack executable.
std::filesystem::path SelfPath();

}  // namespace quizora::pack

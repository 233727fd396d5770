/*
 * Turns the process's command line into UTF-8 strings, matches them against a subcommand's options
 * and provides the shared helpers for console output, file writing and the program's own path. On
 * Windows the arguments come from the wide command line and Utf8Console switches the console while
 * it lives; elsewhere both are plain pass-throughs. Arguments stay UTF-8 strings until ArgPath
 * makes a path of them. Bad usage leaves ParseArgs as UsageError and a failed write leaves
 * WriteFileAtomically as InputError, so a caller can tell them apart.
 */
#include "cli.h"

#include <algorithm>

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#endif

#include "package/quizora_error.h"
#include "package/streams.h"
#include "platform/file_names.h"

namespace quizora::pack {

Args CommandLineArgs(int argc, char** argv) {
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    Args args;
    // Starts at 1 to skip the program's name. A null `wide` means the split failed, and the result
    // is then an empty list.
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const auto utf8 = std::filesystem::path(wide[i]).u8string();
        args.emplace_back(utf8.begin(), utf8.end());
    }
    LocalFree(wide);
    return args;
#else
    return Args(argv + 1, argv + argc);
#endif
}

#ifdef _WIN32
Utf8Console::Utf8Console() : previousCodePage_(GetConsoleOutputCP()) {
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (previousCodePage_ != 0) SetConsoleOutputCP(CP_UTF8);
}
Utf8Console::~Utf8Console() {
    // Buffered text must go out before the code page is put back, or the console would show its
    // UTF-8 bytes in the old one.
    std::cout.flush();
    std::cerr.flush();
    if (previousCodePage_ != 0) SetConsoleOutputCP(previousCodePage_);
}
#else
Utf8Console::Utf8Console() = default;
Utf8Console::~Utf8Console() = default;
#endif

void Warn(const std::string& text) { std::cerr << "quizora-pack: предупреждение: " << TerminalText(text) << '\n'; }

bool WantsHelp(const Args& args) {
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

ParsedArgs ParseArgs(const Args& args, const std::vector<Option>& options) {
    // Both lists get one slot per option, so an option's position in `options` is its index in
    // `given` and `paths`.
    ParsedArgs parsed{std::vector<bool>(options.size()), std::vector<std::filesystem::path>(options.size()), {}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto option = std::find_if(options.begin(), options.end(), [&](const Option& candidate) {
            return std::find(candidate.names.begin(), candidate.names.end(), arg) != candidate.names.end();
        });
        if (option == options.end()) {
            if (arg.starts_with("-") && arg != "-") throw UsageError("неизвестный параметр " + arg);
            parsed.positional.push_back(arg);
            continue;
        }
        const auto index = static_cast<std::size_t>(option - options.begin());
        parsed.given[index] = true;
        if (option->takesPath) {
            if (i + 1 == args.size()) throw UsageError("после " + arg + " нужен путь");
            // The increment consumes the path, so it is taken even when it starts with "-". If an
            // option is repeated, the last path stays.
            parsed.paths[index] = ArgPath(args[++i]);
        }
    }
    return parsed;
}

std::filesystem::path ArgPath(const std::string& arg) {
    return std::filesystem::path(std::u8string(arg.begin(), arg.end()));
}

std::string ShowPath(const std::filesystem::path& path) { return PathText(path); }

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, bool executable) {
    try {
        WriteFileReplacing(path, bytes, executable ? FileMode::Executable : FileMode::Ordinary);
    } catch (const QuizoraError& error) {
        throw InputError(ShowPath(path) + ": " + error.what());
    }
}

std::filesystem::path SelfPath() {
#ifdef _WIN32
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // The call returns the number of characters copied, 0 on failure, so a failure gives an empty
    // path, as in the other branch.
    buffer.resize(length);
    return std::filesystem::path(buffer);
#else
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
#endif
}

}  // namespace quizora::pack

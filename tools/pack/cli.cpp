#include "cli.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

#ifdef _WIN32
#include <windows.h>
#endif

#include "package/streams.h"

namespace quizora::pack {

void Warn(const std::string& text) { std::cerr << "quizora-pack: предупреждение: " << text << '\n'; }

bool WantsHelp(const Args& args) {
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

std::filesystem::path ArgPath(const std::string& arg) {
    return std::filesystem::path(std::u8string(arg.begin(), arg.end()));
}

std::string ShowPath(const std::filesystem::path& path) { return PathText(path); }

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes, bool executable) {
    namespace fs = std::filesystem;
    std::random_device seed;
    fs::path temporary = path;
    temporary += ".tmp" + std::to_string(seed() % 1000000);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw InputError(ShowPath(path) + ": не удаётся записать файл");
        }
    }
    std::error_code error;
    if (executable) {
        fs::permissions(temporary,
                        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add, error);
    }
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw InputError(ShowPath(path) + ": не удаётся записать файл: " + error.message());
    }
}

std::filesystem::path SelfPath() {
#ifdef _WIN32
    std::wstring buffer(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    buffer.resize(length);
    return std::filesystem::path(buffer);
#else
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
#endif
}

}  // namespace quizora::pack

#include "platform/file_names.h"

#include <fstream>
#include <random>

#include "package/cp1251.h"
#include "package/quizora_error.h"
#include "package/streams.h"

namespace quizora {

std::filesystem::path PathFromText(std::string_view text) {
    std::string utf8 = cp1251::ToUtf8(text);
#ifndef _WIN32
    for (char& c : utf8) {
        if (c == '\\') c = '/';
    }
#endif
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void WriteFileReplacing(const std::filesystem::path& file, std::string_view bytes) {
    namespace fs = std::filesystem;
    std::random_device seed;
    fs::path temporary = file;
    temporary += ".part" + std::to_string(seed() % 1000000);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) throw QuizoraError("не удаётся создать файл " + PathText(file));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw QuizoraError("не удаётся записать файл " + PathText(file));
        }
    }
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw QuizoraError("не удаётся записать файл " + PathText(file) + ": " + error.message());
    }
}

}  // namespace quizora

// File names made from Windows-1251 text. The names are checked as the
// system's own file API sees them (wide characters on Windows), so a path
// that went through a byte-oriented call shows up as wrong letters; on
// Windows that happens in any ANSI code page but 1251, which is why the
// Windows checks also run these tests in a western locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "package/cp1251_literal.h"
#include "package/quizora_error.h"
#include "platform/file_names.h"
#include "support/temp_dir.h"

namespace quizora {
namespace {

using testing::Utf8;

std::vector<std::string> Parts(const std::filesystem::path& path) {
    std::vector<std::string> parts;
    for (const auto& part : path) parts.push_back(Utf8(part));
    return parts;
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(Utf8(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileNames, PathFromTextTakesBothSeparatorsAndKeepsCyrillicLetters) {
    const std::vector<std::string> expected{"Иванов", "Отчёт №1.txt"};
    EXPECT_EQ(Parts(PathFromText(W("Иванов\\Отчёт №1.txt"))), expected);
    EXPECT_EQ(Parts(PathFromText(W("Иванов/Отчёт №1.txt"))), expected);
}

TEST(FileNames, WriteFileReplacingCreatesAndReplacesUnderTheCyrillicName) {
    testing::TempDir dir;
    const auto file = dir.Path() / PathFromText(W("Ёжикова Юлия.txt"));
    WriteFileReplacing(file, "first");
    WriteFileReplacing(file, W("второй\r\n"));
    EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"Ёжикова Юлия.txt"}) << "no temporary file is left";
    EXPECT_EQ(testing::ReadBytes(dir.Path() / std::filesystem::u8path("Ёжикова Юлия.txt")), std::string(W("второй\r\n")));
}

TEST(FileNames, WriteFileReplacingIntoAMissingFolderFailsAndWritesNothing) {
    testing::TempDir dir;
    EXPECT_THROW(WriteFileReplacing(dir.Path() / PathFromText(W("Нет папки\\отчёт.txt")), "x"), QuizoraError);
    EXPECT_TRUE(NamesIn(dir.Path()).empty());
}

}  // namespace
}  // namespace quizora

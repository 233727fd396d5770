// What `quizora-pack build` lets through to a class, run as a teacher runs
// it: definitions the checker finds errors in stay unbuilt, definitions in
// any of the encodings an editor saves are read alike, and the system's
// error texts reach the teacher in their own language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#ifndef _WIN32
#include <locale.h>
#endif

#include "package/cp1251.h"
#include "package/scrambled_definition.h"
#include "package/package_archive.h"
#include "support/pack_fixture.h"

namespace quizora {
namespace {

namespace fs = std::filesystem;
using PackBuild = testing::PackFixture;

constexpr auto npos = std::string::npos;

// A clean definition: one question, in Russian.
const std::string Definition =
    "[Questions]\r\nDiscipline=Астрономия\r\n[Вопрос 1]\r\nVopros=Какая планета ближе всех к Солнцу?\r\n"
    "NumberOtvet=2\r\n1=Меркурий\r\n2=Марс\r\nTrueOtvet=1\r\nBall=1\r\n";

TEST_F(PackBuild, ADefinitionWithErrorsIsNotBuiltUnlessForced) {
    dir_.Write("player", "PLAYER-BYTES");
    // No question at all: the test would show the personal-data window, and
    // its start button would do nothing.
    dir_.Write("Пустой.ini", "[Questions]\nKolvo=3\n");
    const RunResult refused = Run({"build", P("Пустой.ini"), "--player", P("player"), "-o", P("Пустой")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(P("Пустой.ini") + ":1: ошибка: в определении нет ни одного вопроса: тест не запустится\n"),
              npos)
        << refused.err;
    EXPECT_NE(refused.err.find("ошибок: 1; тест не собран"), npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), npos) << refused.err;
    EXPECT_FALSE(fs::exists(dir_.Path() / testing::U8Path("Пустой")));

    const RunResult forced = Run({"build", P("Пустой.ini"), "--player", P("player"), "-o", P("Пустой"), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_NE(forced.err.find("нет ни одного вопроса"), npos) << forced.err;
    EXPECT_NE(forced.err.find("тест собран несмотря на них (--force)"), npos) << forced.err;
    EXPECT_TRUE(fs::exists(dir_.Path() / testing::U8Path("Пустой")));

    // A picture named but not given is an error of the checker too.
    dir_.Write("Фото.ini", Definition + "Media=луна.jpg\r\n");
    const RunResult withoutMedia = Run({"build", P("Фото.ini"), "--player", P("player"), "-o", P("Фото")});
    EXPECT_EQ(withoutMedia.status, 1);
    EXPECT_NE(withoutMedia.err.find(":10: ошибка: [Вопрос 1] Media:"), npos) << withoutMedia.err;

    // Warnings do not stop a build, and a clean build says nothing of them.
    dir_.Write("Время.ini", Definition + "Time=30\r\n");
    const RunResult warned = Run({"build", P("Время.ini"), "--player", P("player"), "-o", P("Время")});
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_EQ(warned.err, "");
    EXPECT_TRUE(fs::exists(dir_.Path() / testing::U8Path("Время")));
}

// UTF-16 code units of a UTF-8 text (the characters of a definition lie
// in the Basic Multilingual Plane, except where a test adds a pair).
std::u16string Utf16Of(const std::string& utf8) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : 3;
        char16_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : byte & 0x0F;
        for (int k = 1; k < length; ++k) c = static_cast<char16_t>(c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F));
        units.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return units;
}

std::string Bytes(const std::u16string& units, bool littleEndian, bool bom) {
    std::string bytes;
    std::u16string all = units;
    if (bom) all.insert(all.begin(), u'\xFEFF');
    for (const char16_t unit : all) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST_F(PackBuild, EveryEncodingAnEditorSavesIsReadAsTheSameDefinition) {
    dir_.Write("player", "PLAYER-BYTES");
    const std::u16string units = Utf16Of(Definition);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Windows-1251", cp1251::FromUtf8(Definition)},
        {"UTF-8", Definition},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Definition},
        {"UTF-16 (\"Юникод\" of Notepad)", Bytes(units, true, true)},
        {"UTF-16 big-endian with a byte-order mark", Bytes(units, false, true)},
        {"UTF-16 without a byte-order mark", Bytes(units, true, false)},
        {"UTF-16 big-endian without a byte-order mark", Bytes(units, false, false)},
    };
    for (const auto& c : cases) {
        dir_.Write("Астрономия.ini", c.bytes);
        const RunResult check = Run({"check", P("Астрономия.ini")});
        EXPECT_EQ(check.status, 0) << c.name << "\n" << check.out << check.err;
        EXPECT_EQ(check.out, "") << c.name;

        const RunResult build = Run({"build", P("Астрономия.ini"), "--player", P("player"), "-o", P("Астрономия")});
        ASSERT_EQ(build.status, 0) << c.name << "\n" << build.err;
        PackageArchive package;
        package.LoadFromFile(dir_.Path() / testing::U8Path("Астрономия"));
        ScrambledDefinition ini;
        ini.LoadFromStream(package.Items(0).DataStream());
        EXPECT_EQ(cp1251::ToUtf8(ini.ReadString(cp1251::FromUtf8("Вопрос 1"), "1", "")), "Меркурий") << c.name;
    }
}

TEST_F(PackBuild, AnEncodingThatCannotBeReadIsNamedOnce) {
    std::u16string withEmoji = Utf16Of(Definition);
    withEmoji += u"Vopros=\xD83D\xDE00\r\n";
    std::string utf32 = "\xFF\xFE";
    utf32 += std::string("\0\0", 2);
    for (const char c : std::string("[q]\r\nVopros=?\r\n")) utf32 += std::string{c, '\0', '\0', '\0'};
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"UTF-32", utf32, "файл записан в кодировке UTF-32, а определение читается только в Windows-1251, UTF-8 или UTF-16"},
        {"UTF-16 with a character Windows-1251 has not", Bytes(withEmoji, true, true),
         "т.ini:10: символ, которого нет в кодировке Windows-1251"},
        {"zero bytes in no order", std::string("[q]\0\0\0\x01\0Vopros\0=\0\0?", 17), "в файле есть нулевые байты"},
    };
    for (const auto& c : cases) {
        dir_.Write("т.ini", c.bytes);
        const RunResult check = Run({"check", P("т.ini")});
        EXPECT_EQ(check.status, 1) << c.name;
        EXPECT_EQ(check.out, "") << c.name << ": no findings of a text read wrongly";
        EXPECT_NE(check.err.find(c.says), npos) << c.name << "\n" << check.err;
        EXPECT_EQ(std::count(check.err.begin(), check.err.end(), '\n'), 1) << c.name << "\n" << check.err;
    }
}

#ifndef _WIN32
// The C library translates its texts into the user's language, but only
// into a character set the program took: quizora-pack takes UTF-8 for
// them, so a Russian teacher never reads "Net takogo fajla ili kataloga".
TEST_F(PackBuild, SystemErrorTextsComeInTheUsersLanguage) {
    const locale_t russian = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", static_cast<locale_t>(nullptr));
    if (russian == static_cast<locale_t>(nullptr)) GTEST_SKIP() << "no Russian locale on this system";
    freelocale(russian);
    const char* kept = std::getenv("LC_ALL");
    const std::optional<std::string> before = kept ? std::optional<std::string>(kept) : std::nullopt;
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    const RunResult build = Run({"build", P("нет.ini"), "--player", P("player"), "-o", P("t")});
    if (before) setenv("LC_ALL", before->c_str(), 1); else unsetenv("LC_ALL");
    EXPECT_EQ(build.status, 1);
    EXPECT_NE(build.err.find("Нет такого файла или каталога"), npos) << build.err;
}
#endif

}  // namespace
}  // namespace quizora

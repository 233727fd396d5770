/*
 * Checks the conversions between Windows-1251 and UTF-8 in both directions, and the letter-case
 * and trimming helpers that work directly on Windows-1251 bytes. Expected texts are written in
 * UTF-8 or as byte escapes.
 */
#include <gtest/gtest.h>

#include "package/cp1251.h"

namespace quizora {
namespace {

TEST(Cp1251, EveryByteSurvivesAUtf8RoundTrip) {
    std::string all;
    // Starts at 1, so the zero byte is left out of the round trip.
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = cp1251::ToUtf8(all);
    EXPECT_TRUE(cp1251::IsValidUtf8(utf8));
    EXPECT_EQ(cp1251::FromUtf8(utf8), all);
    EXPECT_EQ(cp1251::FromUtf8Strict(utf8), all);
}

TEST(Cp1251, ConvertsRussianBothWays) {
    // The literal is split because a hexadecimal escape takes in every hex digit after it, and the
    // 1 would become part of \xB9.
    EXPECT_EQ(cp1251::ToUtf8("\xC2\xEE\xEF\xF0\xEE\xF1 \xB9" "1"), "Вопрос №1");
    EXPECT_EQ(cp1251::FromUtf8("Ёжик"), "\xA8\xE6\xE8\xEA");
}

TEST(Cp1251, UnrepresentableCharactersBecomeQuestionMarksOrFailStrictly) {
    // One question mark stands for a whole character, not for each byte: the four-byte emoji gives
    // a single "?".
    EXPECT_EQ(cp1251::FromUtf8("a😀b中"), "a?b?");
    EXPECT_FALSE(cp1251::FromUtf8Strict("a😀b").has_value());
    EXPECT_EQ(cp1251::FromUtf8("x\xFFy"), "x?y");  // malformed UTF-8
    EXPECT_FALSE(cp1251::IsValidUtf8("\xC0\x80"));   // overlong NUL
    EXPECT_FALSE(cp1251::IsValidUtf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(cp1251::IsValidUtf8("\xD0"));  // cut short
}

TEST(Cp1251, UpperCasesLatinAndEveryCyrillicLetter) {
    const struct {
        const char* lower;
        const char* upper;
    } cases[] = {
        {"abcxyz", "ABCXYZ"},
        {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"ё", "Ё"},
        {"ђѓљњќћџ", "ЂЃЉЊЌЋЏ"},
        {"ў", "Ў"},
        {"іїєґ", "ІЇЄҐ"},
        {"јѕ", "ЈЅ"},
        {"09 ;[]=_µ«»№", "09 ;[]=_µ«»№"},  // not letters: unchanged
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1251::ToUtf8(cp1251::UpperCase(cp1251::FromUtf8(c.lower))), c.upper) << c.lower;
        // Text already in upper case must come back unchanged.
        EXPECT_EQ(cp1251::ToUtf8(cp1251::UpperCase(cp1251::FromUtf8(c.upper))), c.upper) << c.upper;
    }
    EXPECT_TRUE(cp1251::EqualsNoCase(cp1251::FromUtf8("Ёлка"), cp1251::FromUtf8("ёЛКА")));
    EXPECT_FALSE(cp1251::EqualsNoCase("ab", "abc"));
}

TEST(Cp1251, TrimRemovesCodesUpToBlankOnly) {
    // The length 11 takes in the literal's closing zero byte, which is trimmed as well.
    EXPECT_EQ(cp1251::Trim(std::string("\x01\t \r\nkey \x1F", 11)), "key");
    EXPECT_EQ(cp1251::Trim("\xA0nbsp\xA0"), "\xA0nbsp\xA0");  // 160 is not trimmed
    EXPECT_EQ(cp1251::Trim("   "), "");
    // The explicit length is needed, as a plain literal would end at its first zero byte.
    EXPECT_EQ(cp1251::Trim(std::string("\0a\0", 3)), "a");
}

}  // namespace
}  // namespace quizora

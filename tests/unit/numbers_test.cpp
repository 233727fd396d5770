/*
 * Pins down two readers of numbers that accept different forms: the lenient ParseNumber, which
 * throws where TryParseNumber returns nothing, and the stricter ParseIniInteger, which returns the
 * caller's fallback where TryParseIniInteger returns nothing. Each test walks tables of texts, and
 * the last one hands two texts refused by the strict reader to the lenient one.
 */
#include <gtest/gtest.h>

#include "package/numbers.h"
#include "package/quizora_error.h"

namespace quizora {
namespace {

// Hexadecimal digits fill the 32 bits as they stand, so "$FFFFFFFF" is -1, while decimal text must
// fit the signed range.
TEST(Numbers, ParsesNumberAsText) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},           {"42", 42},           {"  7", 7},          {"+5", 5},
        {"-12", -12},       {"007", 7},           {"$1F", 31},         {"x1f", 31},
        {"X10", 16},        {"0x1F", 31},         {"0X1f", 31},        {"-$10", -16},
        {"2147483647", 2147483647},               {"-2147483648", INT32_MIN},
        {"$7FFFFFFF", INT32_MAX},                 {"$FFFFFFFF", -1},   {"$80000000", INT32_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
    }
}

TEST(Numbers, RejectsWhatIsNotANumber) {
    // Leading spaces were accepted above, but a leading tab or a trailing space is not.
    // "$100000000" needs 33 bits.
    for (const char* text : {"", " ", "+", "-", "$", "0x", "x", "12a", "1 ", "1.5", "1,5", "\t1", "2147483648",
                             "-2147483649", "$100000000", "--1", "+-1", "1e3", "0x-5", "abc"}) {
        EXPECT_FALSE(TryParseNumber(text).has_value()) << '"' << text << '"';
        EXPECT_THROW(ParseNumber(text), ConversionError) << '"' << text << '"';
    }
}

// ReadInteger is stricter than "number as text": hexadecimal only after
// "0x"/"0X" (with digits) or "$", a sign only before decimal digits.
TEST(Numbers, IniIntegerTakesOnlyItsOwnForms) {
    const struct {
        const char* text;
        std::int32_t value;
    } numbers[] = {
        {"0x1F", 31},   {"0X1f", 31},  {"$1F", 31},     {"$FFFFFFFF", -1}, {"0x80000000", INT32_MIN},
        {"-3", -3},     {"+5", 5},     {"007", 7},      {"2147483647", INT32_MAX},   {"-2147483648", INT32_MIN},
    };
    for (const auto& c : numbers) {
        // The fallback 9 is no value of this table, so a refused text cannot pass for a parsed
        // one.
        EXPECT_EQ(ParseIniInteger(c.text, 9), c.value) << c.text;
        EXPECT_EQ(TryParseIniInteger(c.text), c.value) << c.text;
    }
    for (const char* text : {"", "x10", "X10", "-$1", "+$1", "-0x10", "0x", "0X", "$", "0x-5", "0xG", " 7", "7 ",
                             "12abc", "1.5", "+", "-", "2147483648", "$100000000"}) {
        EXPECT_EQ(ParseIniInteger(text, 9), 9) << '"' << text << '"';
        EXPECT_FALSE(TryParseIniInteger(text).has_value()) << '"' << text << '"';
    }
    // The same texts stay numbers where "number as text" reads them.
    EXPECT_EQ(TryParseNumber("x10"), 16);
    EXPECT_EQ(TryParseNumber("-$1"), -1);
}

}  // namespace
}  // namespace quizora

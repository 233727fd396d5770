#include <gtest/gtest.h>

#include "package/numbers.h"
#include "package/quizora_error.h"

namespace quizora {
namespace {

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
    for (const char* text : {"", " ", "+", "-", "$", "0x", "x", "12a", "1 ", "1.5", "1,5", "\t1", "2147483648",
                             "-2147483649", "$100000000", "--1", "+-1", "1e3", "0x-5", "abc"}) {
        EXPECT_FALSE(TryParseNumber(text).has_value()) << '"' << text << '"';
        EXPECT_THROW(ParseNumber(text), EConvertError) << '"' << text << '"';
    }
}

TEST(Numbers, IniIntegerFallsBackOnAnythingElse) {
    EXPECT_EQ(ParseIniInteger("0x1F", 9), 31);
    EXPECT_EQ(ParseIniInteger("$1F", 9), 31);
    EXPECT_EQ(ParseIniInteger("12abc", 9), 9);
    EXPECT_EQ(ParseIniInteger("", 9), 9);
    EXPECT_EQ(ParseIniInteger("-3", 9), -3);
}

}  // namespace
}  // namespace quizora

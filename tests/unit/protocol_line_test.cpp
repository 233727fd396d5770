/*
 * Checks that ProtocolQuestionNumber reads back the question number from a line ProtocolLine
 * wrote, and gives nullopt for other lines.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "package/cp1251.h"
#include "testing/protocol_line.h"

namespace quizora {
namespace {

TEST(ProtocolLine, TheViewerFindsTheNumberTheWriterWrote) {
    const std::string line = ProtocolLine(12, true, "67", "2");
    EXPECT_EQ(cp1251::ToUtf8(line), "Вопрос № 12 = верно ( 67% ) [2]");
    EXPECT_EQ(cp1251::ToUtf8(ProtocolLine(4, false, "0", "0")), "Вопрос № 4 = неверно ( 0% ) [0]");
    EXPECT_EQ(ProtocolQuestionNumber(line), 12);

    // Other report lines can hold digits too, such as the 10 here, so digits alone must not pass
    // for a question number.
    for (const char* other : {"", "Количество вопросов = 10", "Время отведенное на тестирование истекло!",
                              "Результаты тестирования по тесту: a(b)", "Ф.И.О = Иванов"}) {
        const std::string text = cp1251::FromUtf8(other);
        EXPECT_EQ(ProtocolQuestionNumber(text), std::nullopt) << other;
    }
}

}  // namespace
}  // namespace quizora

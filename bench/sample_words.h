#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "package/cp1251.h"

namespace quizora::bench {

// Russian words in Windows-1251 for generated test definitions, drawn by a
// small fixed generator so every run builds the same text.
class SampleWords {
public:
    explicit SampleWords(std::uint32_t seed) : state_(seed) {
        static constexpr std::array<std::string_view, 40> Utf8 = {
            "система", "уравнение", "функция", "значение", "процесс", "закон", "энергия", "скорость",
            "площадь", "объём", "давление", "температура", "сила", "масса", "точка", "прямая",
            "определите", "укажите", "какой", "который", "при", "если", "равна", "изменится",
            "вычислите", "найдите", "верно", "утверждение", "вещество", "реакция", "раствор", "молекула",
            "Россия", "Москва", "век", "событие", "текст", "слово", "предложение", "число"};
        for (std::string_view word : Utf8) words_.push_back(cp1251::FromUtf8(word));
    }

    // Words until the text is about `length` bytes long; a sentence, with a
    // capital first letter, ending with `end`.
    std::string Sentence(std::size_t length, char end) {
        std::string text;
        while (text.size() < length) {
            if (!text.empty()) text += Next() % 7 == 0 ? ", " : " ";
            text += words_[Next() % words_.size()];
        }
        text[0] = static_cast<char>(cp1251::UpperByte(static_cast<unsigned char>(text[0])));
        text += end;
        return text;
    }

    std::uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

private:
    std::vector<std::string> words_;
    std::uint32_t state_;
};

}  // namespace quizora::bench

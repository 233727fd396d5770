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

// "[Themes]" with `themeCount` themes and `questionCount` choice questions of
// four variants after it, each in one of the themes, Windows-1251 with CR LF.
// `keysAfterPoints` (whole lines) follows each question's "Ball".
inline std::string SampleThemesAndQuestions(SampleWords& words, int questionCount, int themeCount,
                                            std::string_view keysAfterPoints = {}) {
    const auto theme = [&](int index) { return cp1251::FromUtf8("Тема ") + std::to_string(index + 1); };
    std::string text = "[Themes]\r\n";
    for (int i = 0; i < themeCount; ++i) text += theme(i) + "=3\r\n";
    for (int q = 1; q <= questionCount; ++q) {
        text += "[" + std::to_string(q) + "]\r\n";
        text += "Vopros=" + words.Sentence(110, '?') + "\r\n";
        text += "TypeOtvet=0\r\nNumberOtvet=4\r\n";
        for (int v = 1; v <= 4; ++v) text += std::to_string(v) + "=" + words.Sentence(30, '.') + "\r\n";
        text += "TrueOtvet=" + std::to_string(1 + words.Next() % 4) + "\r\nBall=1\r\n";
        text += keysAfterPoints;
        text += "Theme=" + theme(static_cast<int>(words.Next() % static_cast<std::uint32_t>(themeCount))) + "\r\n";
        text += "Obver=" + words.Sentence(60, '.') + "\r\n";
    }
    return text;
}

}  // namespace quizora::bench

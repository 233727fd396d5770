/*
 * Turns a question block into an ordered list of key and value pairs. The order flags move the
 * theme and the text, while the answer mode decides which answer keys appear.
 */
#include "package/question_block.h"

#include "package/definition_keys.h"

namespace quizora {

std::vector<std::pair<std::string, std::string>> QuestionBlockKeys(const QuestionBlock& block,
                                                                   QuestionBlockOrder order) {
    std::vector<std::pair<std::string, std::string>> lines;
    const auto key = [&](std::string_view name, std::string value) {
        lines.emplace_back(std::string(name), std::move(value));
    };
    const auto theme = [&] {
        if (block.theme) key(keys::Theme, *block.theme);
    };

    // This test and its opposite after the points write the theme in one place only.
    if (!order.themeAfterPoints) theme();
    if (order.textFirst) key(keys::Vopros, block.text);
    key(keys::TypeOtvet, std::to_string(InfoOf(block.mode).typeOtvet));
    if (!order.textFirst) key(keys::Vopros, block.text);
    if (InfoOf(block.mode).hasVariants) {
        key(keys::NumberOtvet, std::to_string(block.variants.size()));
        // Variant keys count from 1: "yes" and "no" give "NumberOtvet" 2, then "1" yes and "2" no.
        for (std::size_t i = 0; i < block.variants.size(); ++i) key(std::to_string(i + 1), block.variants[i]);
    }
    // Only the answer for the block's own mode is written; values set for another mode are
    // ignored.
    switch (block.mode) {
        case AnswerMode::Choice: key(keys::TrueOtvet, block.rightNumbers); break;
        case AnswerMode::Typed: key(keys::KeyBoard, block.typedAnswer); break;
        case AnswerMode::Ordering: key(keys::Str, block.order); break;
    }
    key(keys::Ball, block.points);
    if (order.themeAfterPoints) theme();
    if (block.media) key(keys::Media, *block.media);
    if (block.explanation) key(keys::Obver, *block.explanation);
    return lines;
}

}  // namespace quizora

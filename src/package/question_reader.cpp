/*
 * Collects the keys a question section holds itself, without filling gaps from other questions.
 * ReadQuestionKeys looks the section up once and fetches each key through OwnValue, so all values
 * come from the same section.
 */
#include "package/question_reader.h"

#include "package/definition_keys.h"
#include "package/ini_file.h"
#include "package/numbers.h"

namespace quizora {
namespace {

// Keeps a missing key (no value) apart from a key with an empty value, since CarriedKeys replaces
// only the former. A missing section counts as lacking every key.
std::optional<std::string> OwnValue(const IniFile& definition, const IniFile::Section* section,
                                    std::string_view key) {
    if (section == nullptr) return std::nullopt;
    if (const auto* entry = definition.FindEntry(*section, key)) return std::string(entry->value);
    return std::nullopt;
}

}  // namespace

QuestionKeys ReadQuestionKeys(const IniFile& definition, std::string_view sectionName) {
    QuestionKeys question;
    question.section = sectionName;
    const IniFile::Section* section = definition.FindSection(sectionName);
    if (const auto typeOtvet = OwnValue(definition, section, keys::TypeOtvet)) {
        // Text that is no number leaves the mode unset, so TakeMode keeps the previous question's
        // mode.
        if (const auto number = TryParseIniInteger(*typeOtvet)) question.mode = AnswerModeOf(*number);
    }
    question.text = OwnValue(definition, section, keys::Vopros);
    question.variantCount = OwnValue(definition, section, keys::NumberOtvet);
    question.rightNumbers = OwnValue(definition, section, keys::TrueOtvet);
    question.typedAnswer = OwnValue(definition, section, keys::KeyBoard);
    question.order = OwnValue(definition, section, keys::Str);
    question.points = OwnValue(definition, section, keys::Ball);
    question.theme = OwnValue(definition, section, keys::Theme);
    question.time = OwnValue(definition, section, keys::Time);
    question.media = OwnValue(definition, section, keys::Media);
    question.explanation = OwnValue(definition, section, keys::Obver);
    return question;
}

}  // namespace quizora

// The definition parser over arbitrary text. The input is the plain text: it
// is scrambled here into what package item 0 holds, so the fuzzer's guesses
// about brackets and "=" land on the bytes the parser compares.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "package/scrambled_definition.h"
#include "package/definition_keys.h"

namespace {

constexpr std::size_t MaxSectionsRead = 64;
constexpr std::size_t MaxKeysRead = 32;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string item(reinterpret_cast<const char*>(data), size);
    quizora::ScrambledDefinition::Unscramble(item.data(), item.size());
    quizora::MemoryStream stream(item);

    quizora::ScrambledDefinition definition;
    definition.LoadFromStream(stream);
    if (stream.View() != item) __builtin_trap();  // the source stays as it was

    std::vector<std::string> sections;
    definition.ReadSections(sections);
    if (sections.size() != definition.Sections().size()) __builtin_trap();
    const std::vector<std::string> questions = quizora::QuestionSections(definition);
    if (questions.size() > sections.size()) __builtin_trap();

    namespace keys = quizora::keys;
    definition.ReadString(keys::Questions, keys::Random, "");
    definition.ReadInteger(keys::Questions, keys::KolvoType, 0);
    definition.ReadBool(keys::Questions, keys::Bold, false);
    definition.ReadString(keys::VersionSection, keys::Version, "");

    // Every key as every kind of value, by names as the text spells them.
    const auto& parsed = definition.Sections();
    for (std::size_t s = 0; s < parsed.size() && s < MaxSectionsRead; ++s) {
        const auto& section = parsed[s];
        if (!definition.SectionExists(section.name)) __builtin_trap();
        for (std::size_t k = 0; k < section.entries.size() && k < MaxKeysRead; ++k) {
            const auto& entry = section.entries[k];
            definition.ReadString(section.name, entry.key, "");
            definition.ReadInteger(section.name, entry.key, -1);
            definition.ReadBool(section.name, entry.key, true);
        }
        quizora::MediaKindOf(definition.ReadString(section.name, keys::Media, ""));
        quizora::AnswerModeOf(definition.ReadInteger(section.name, keys::TypeOtvet, 0));
    }
    return 0;
}

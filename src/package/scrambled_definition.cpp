/*
 * Decodes a stored definition from a stream and passes the text to SetText.
 */
#include "package/scrambled_definition.h"

#include "package/scramble.h"

namespace quizora {

void ScrambledDefinition::LoadFromStream(Stream& stream) {
    std::string copy(static_cast<std::size_t>(stream.Size()), '\0');
    stream.Seek(0);
    stream.ReadExact(copy.data(), copy.size());
    Unscramble(copy.data(), copy.size());
    SetText(std::move(copy));
}

void ScrambledDefinition::Unscramble(char* buffer, std::size_t length) {
    // Exclusive-or twice restores a byte: 0x41 becomes 0xE6, then 0x41 again.
    for (std::size_t i = 0; i < length; ++i) buffer[i] = static_cast<char>(buffer[i] ^ DefinitionScrambleByte);
}

}  // namespace quizora

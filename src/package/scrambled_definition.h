#pragma once

#include <cstddef>

#include "package/ini_file.h"
#include "package/streams.h"

namespace quizora {

// The test definition: an INI text stored scrambled in package item 0.
// Built fresh by each handler that needs it and never written anywhere.
class ScrambledDefinition : public IniFile {
public:
    // Replaces the content with the definition scrambled in `stream`, read
    // from its first byte. The stream's bytes are left as they are.
    void LoadFromStream(Stream& stream);

    // Combines each byte with the scramble byte, in place; its own inverse.
    static void Unscramble(char* buffer, std::size_t length);

    // The definition is read-only: saving does nothing.
    void UpdateFile() override {}
};

}  // namespace quizora

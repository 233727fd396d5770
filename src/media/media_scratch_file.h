#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quizora {

class Platform;

// The name of a package item without any folder part: the text after the
// last "\" or "/". Throws QuizoraError when nothing usable remains (empty,
// "." or ".."), so an item name can never point outside the scratch folder.
std::string BareItemName(std::string_view itemName);

// Where a sound or video item is written for the player: the media scratch
// folder followed by the item's bare name.
std::filesystem::path MediaScratchFile(Platform& platform, std::string_view itemName);

}  // namespace quizora

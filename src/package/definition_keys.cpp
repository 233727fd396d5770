#include "package/definition_keys.h"

#include <algorithm>
#include <array>

#include "package/cp1251.h"
#include "package/mem_ini_file.h"

namespace quizora {

AnswerMode AnswerModeOf(int typeOtvet) {
    if (typeOtvet == 1) return AnswerMode::Typed;
    if (typeOtvet == 2) return AnswerMode::Ordering;
    return AnswerMode::Choice;
}

void RemoveFirstNamed(std::vector<std::string>& list, std::string_view name) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const std::string& entry) { return cp1251::EqualsNoCase(entry, name); });
    if (found != list.end()) list.erase(found);
}

std::vector<std::string> QuestionSections(const TMemIniFile& definition) {
    std::vector<std::string> list;
    definition.ReadSections(list);
    RemoveFirstNamed(list, keys::Questions);
    RemoveFirstNamed(list, keys::VersionSection);
    RemoveFirstNamed(list, keys::Themes);
    return list;
}

MediaKind MediaKindOf(std::string_view mediaName) {
    const auto dot = mediaName.find('.');
    if (dot == std::string_view::npos) return MediaKind::None;
    const std::string ending = cp1251::UpperCase(mediaName.substr(dot + 1));
    static constexpr std::array<std::string_view, 5> Pictures = {"JPG", "JPEG", "GIF", "BMP", "PNG"};
    static constexpr std::array<std::string_view, 3> Sounds = {"WMA", "WAV", "MP3"};
    if (std::find(Pictures.begin(), Pictures.end(), ending) != Pictures.end()) return MediaKind::Picture;
    if (std::find(Sounds.begin(), Sounds.end(), ending) != Sounds.end()) return MediaKind::Sound;
    if (ending == "MPG") return MediaKind::Video;
    return MediaKind::None;
}

}  // namespace quizora

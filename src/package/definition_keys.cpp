/*
 * Tells question sections from settings sections and sorts media names into kinds. The question
 * list starts as the INI reader's names in text order, then loses those that a
 * QuestionSectionFilter rejects. The filter remembers which reserved names it has met, so each
 * pass needs a new one.
 */
#include "package/definition_keys.h"

#include <algorithm>
#include <array>

#include "package/cp1251.h"
#include "package/ini_file.h"

namespace quizora {

bool IsReservedSection(std::string_view name) {
    return std::any_of(ReservedSections.begin(), ReservedSections.end(),
                       [&](std::string_view reserved) { return cp1251::EqualsNoCase(name, reserved); });
}

bool QuestionSectionFilter::IsQuestion(std::string_view name) {
    for (std::size_t r = 0; r < ReservedSections.size(); ++r) {
        // A flag already set skips the comparison, so a second "Themes" section falls through and
        // counts as a question.
        if (!passed_[r] && cp1251::EqualsNoCase(name, ReservedSections[r])) {
            passed_[r] = true;
            return false;
        }
    }
    return true;
}

void RemoveReservedSections(std::vector<std::string>& sectionNames) {
    QuestionSectionFilter filter;
    // Captured by reference, so copies of the lambda made inside the algorithm share one set of
    // flags.
    std::erase_if(sectionNames, [&](const std::string& name) { return !filter.IsQuestion(name); });
}

std::vector<std::string> QuestionSections(const IniFile& definition) {
    std::vector<std::string> list;
    definition.ReadSections(list);
    RemoveReservedSections(list);
    return list;
}

MediaKind MediaKindOf(std::string_view mediaName) {
    const auto dot = mediaName.find('.');
    if (dot == std::string_view::npos) return MediaKind::None;
    // The first dot decides: "a.jpg" gives "JPG", a picture, but "a.b.jpg" gives "B.JPG", which
    // matches nothing.
    const std::string ending = cp1251::UpperCase(mediaName.substr(dot + 1));
    static constexpr std::array<std::string_view, 5> Pictures = {"JPG", "JPEG", "GIF", "BMP", "PNG"};
    static constexpr std::array<std::string_view, 3> Sounds = {"WMA", "WAV", "MP3"};
    if (std::find(Pictures.begin(), Pictures.end(), ending) != Pictures.end()) return MediaKind::Picture;
    if (std::find(Sounds.begin(), Sounds.end(), ending) != Sounds.end()) return MediaKind::Sound;
    if (ending == "MPG") return MediaKind::Video;
    return MediaKind::None;
}

}  // namespace quizora

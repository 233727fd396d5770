#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "package/answer_modes.h"

namespace quizora {

class IniFile;

// Section and key names of the test definition, and the reserved values
// that are compared exactly, letter case included.
namespace keys {

// Sections
inline constexpr std::string_view Questions = "Questions";
inline constexpr std::string_view VersionSection = "Version";
inline constexpr std::string_view Themes = "Themes";

// [Questions]
inline constexpr std::string_view Lauch = "Lauch";
inline constexpr std::string_view PassTest = "PassTest";
inline constexpr std::string_view Fio = "Fio";
inline constexpr std::string_view Group = "Group";
inline constexpr std::string_view Random = "Random";
inline constexpr std::string_view KolvoType = "KolvoType";
inline constexpr std::string_view Kolvo = "Kolvo";
inline constexpr std::string_view Nazad = "Nazad";
inline constexpr std::string_view GeneralTime = "GeneralTime";
inline constexpr std::string_view Time = "Time";
inline constexpr std::string_view Parol = "Parol";
inline constexpr std::string_view Protocol = "Protocol";
inline constexpr std::string_view Format = "Format";
inline constexpr std::string_view AutoSavePath = "AutoSavePath";
inline constexpr std::string_view Answers = "Answers";
inline constexpr std::string_view Font = "Font";
inline constexpr std::string_view FontSize = "FontSize";
inline constexpr std::string_view Color = "Color";
inline constexpr std::string_view Bold = "Bold";
inline constexpr std::string_view Italic = "Italic";
inline constexpr std::string_view UnderLine = "UnderLine";
inline constexpr std::string_view ZachetOptions = "ZachetOptions";
inline constexpr std::string_view Zachet = "Zachet";
inline constexpr std::string_view ZachetBalls = "ZachetBalls";
inline constexpr std::string_view Otmetka = "Otmetka";
inline constexpr std::string_view Discipline = "Discipline";
inline constexpr std::string_view AvtorName = "AvtorName";

// [Version]
inline constexpr std::string_view Version = "Version";

// A question section ("Time" is shared with [Questions])
inline constexpr std::string_view Vopros = "Vopros";
inline constexpr std::string_view TypeOtvet = "TypeOtvet";
inline constexpr std::string_view NumberOtvet = "NumberOtvet";
inline constexpr std::string_view TrueOtvet = "TrueOtvet";
inline constexpr std::string_view Str = "Str";
inline constexpr std::string_view KeyBoard = "KeyBoard";
inline constexpr std::string_view Ball = "Ball";
inline constexpr std::string_view Theme = "Theme";
inline constexpr std::string_view Media = "Media";
inline constexpr std::string_view Obver = "Obver";

}  // namespace keys

// Reserved values.
namespace values {
inline constexpr std::string_view Yes = "yes";
inline constexpr std::string_view Da = "da";
inline constexpr std::string_view Net = "net";
inline constexpr std::string_view Procent = "procent";
inline constexpr std::string_view Balls = "balls";
inline constexpr std::string_view Version3 = "3";
inline constexpr std::string_view Txt = "TXT";
inline constexpr std::string_view Qzl = "QZL";
}  // namespace values


// The sections that hold the settings of the test rather than a question.
inline constexpr std::array<std::string_view, 3> ReservedSections = {keys::Questions, keys::VersionSection,
                                                                     keys::Themes};

// Whether `name` is one of the reserved sections (compared without letter case).
bool IsReservedSection(std::string_view name);

// Tells, for the sections of a definition taken in text order, which of
// them are questions: every section but the first of each reserved name
// (a later one of the same name is a question too).
class QuestionSectionFilter {
public:
    bool IsQuestion(std::string_view name);

private:
    std::array<bool, ReservedSections.size()> passed_{};
};

// Leaves the question sections of `sectionNames` (in text order).
void RemoveReservedSections(std::vector<std::string>& sectionNames);

// The question list: every section name in text order, less the first
// "Questions", the first "Version" and the first "Themes".
std::vector<std::string> QuestionSections(const IniFile& definition);

// Kinds of media by the text after the first "." of a "Media" value.
enum class MediaKind { None, Picture, Sound, Video };
MediaKind MediaKindOf(std::string_view mediaName);

}  // namespace quizora

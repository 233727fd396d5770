#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "checker/definition_checker.h"
#include "package/cp1251.h"
#include "package/definition_key_table.h"
#include "package/ini_file.h"
#include "package/question_reader.h"

// The checker behind CheckDefinition, shared by the files of its rules:
// definition_checker.cpp (the run, the structure and the findings),
// check_settings.cpp, check_questions.cpp, check_themes.cpp and
// check_media.cpp.
namespace quizora::checker::rules {

// The settings that compare their value exactly: "yes", "da", "TXT"...
inline bool ComparesExactly(const DefinitionKey& key) { return key.type == KeyType::Text && !key.values.empty(); }

inline std::string U(std::string_view cp1251Text) { return cp1251::ToUtf8(cp1251Text); }
inline std::string Quoted(std::string_view cp1251Text) { return "\"" + U(cp1251Text) + "\""; }

inline bool IsDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

inline bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

inline bool IsSetting(std::string_view key) { return FindDefinitionKey(KeySection::Questions, key) != nullptr; }
inline bool IsQuestionKey(std::string_view key) {
    return FindDefinitionKey(KeySection::Question, key) != nullptr || IsDigits(key);
}

class Checker {
public:
    using Section = IniFile::Section;
    using Entry = IniFile::Entry;

    Checker(std::string text, const MediaLookup& mediaExists, std::string_view mediaWhere,
            const FolderLookup& folderExists);

    std::vector<Finding> Run();

private:
    // What the checker learns of one entry of the question list.
    struct QuestionFacts {
        const Section* live = nullptr;  // the section its keys are read from: one per name
        std::optional<std::int32_t> ball;
        const Entry* theme = nullptr;  // its own "Theme" key
    };

    IniFile ini_;
    const MediaLookup& media_;
    std::string mediaWhere_;
    const FolderLookup& folderExists_;
    std::vector<Finding> findings_;

    const Section* settings_ = nullptr;
    std::int32_t kolvoType_ = 0;
    std::optional<std::int32_t> kolvo_;
    std::string generalTime_;
    std::string time_;
    std::string version_;
    std::vector<const Section*> questionList_;  // the live section of each entry of the question list
    std::vector<QuestionFacts> facts_;
    bool themeDraw_ = false;
    std::map<std::string, std::int32_t> themeCounts_;  // theme as listed -> count (draw only)
    std::unordered_map<std::string_view, std::vector<std::size_t>> factsByTheme_;  // own "Theme" -> facts_ indexes
    std::vector<std::string> themelist_;
    // For each section, by its index: the first and the last section of its
    // name (the player's reads find the last).
    std::vector<const Section*> firstOfName_, lastOfName_;

    // Past ShownPerRule findings of one rule the rest are only counted: a
    // generated file of a million unknown keys gets a readable answer, and
    // a quick one.
    static constexpr std::size_t ShownPerRule = 100;
    struct RuleCount {
        Severity severity = Severity::Warning;
        std::size_t shown = 0;
        std::size_t more = 0;
        int firstMoreLine = 0;
    };
    std::map<std::string_view, RuleCount> ruleCounts_;  // rule names are literals

    bool Full(std::string_view rule) const;
    void Add(Severity severity, std::string_view rule, int line, const Section* section, std::string_view key,
             std::string message);
    void Error(std::string_view rule, int line, const Section* section, std::string_view key, std::string message) {
        Add(Severity::Error, rule, line, section, key, std::move(message));
    }
    void Warning(std::string_view rule, int line, const Section* section, std::string_view key, std::string message) {
        Add(Severity::Warning, rule, line, section, key, std::move(message));
    }
    std::vector<Finding> Sorted();
    // A key the player does not read `where` it stands: the finding names
    // what it is elsewhere (`elsewhere`, when `readElsewhere`) or the keys
    // of `section` it probably means.
    void UnreadKey(const Section* section, const Entry& entry, KeySection kind, std::string_view where,
                   bool readElsewhere, std::string_view elsewhere);

    // The look-ups, as the player's reads make them.
    void IndexSections();
    std::size_t IndexOf(const Section& section) const {
        return static_cast<std::size_t>(&section - ini_.Sections().data());
    }
    // The section the player reads for a name.
    const Section* Live(std::string_view name) const { return ini_.FindSection(name); }
    // The entry the player's read of `key` finds in `section`.
    const Entry* Find(const Section* section, std::string_view key) const {
        return section == nullptr ? nullptr : ini_.FindEntry(*section, key);
    }
    static int LineOf(const Section* section) { return section ? section->line : 1; }
    static int LineOf(const Entry* entry, const Section* section) { return entry ? entry->line : LineOf(section); }
    static std::string ValueOf(const Entry* entry) { return entry ? std::string(entry->value) : std::string(); }

    // definition_checker.cpp
    void CheckStructure();
    void CheckRepeatedKeys(const Section& section);

    // check_settings.cpp
    void CheckReservedValue(const Entry* entry, const DefinitionKey& key);
    void CheckAutoSavePath();
    std::optional<std::int32_t> NumberSetting(std::string_view key, std::string_view effect);
    void CheckSettings();
    void CheckBackWithQuestionLimits();
    void CheckQuestionCount();
    std::int64_t ReachablePoints() const;
    void CheckReachablePoints();

    // check_questions.cpp
    void CheckQuestions();
    bool MisnamedSection(const Section* section);
    void CheckTypedAnswer(const Section* section, const Entry* keyBoard, const std::string& inheritedText);
    void CheckQuestionText(const Section* section);
    void CheckQuestionTime(const Section* section, std::size_t index);
    std::optional<std::int32_t> CheckVariantCount(const Section* section);
    void CheckVariantKeys(const Section* section, std::int32_t count);
    void CheckVariantTexts(const Section* section, std::int32_t count);
    void CheckCorrectVariants(const Section* section, std::int32_t count);
    void CheckOrder(const Section* section, std::optional<std::int32_t> count, const QuestionKeys& own,
                    CarriedKeys& carried);

    // check_themes.cpp
    void CheckThemes();

    // check_media.cpp
    void CheckMedia(const Section* section, std::size_t index, const QuestionKeys& own, CarriedKeys& carried);
};

}  // namespace quizora::checker::rules

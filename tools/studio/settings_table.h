#pragma once

#include <string>
#include <vector>

// The test's settings as the editor offers them: grouped, labelled and
// explained in the teacher's words, with the exact values a key accepts.
namespace quizora::studio {

// Check: a check box that carries the label, ticked for the field's last choice.
enum class SettingKind { Text, Password, Number, Choice, Colour, Check };

struct SettingChoice {
    std::string value;  // the exact value written; empty: the key is left out
    std::string label;  // UTF-8
};

struct SettingField {
    std::string key;
    std::string group;  // UTF-8
    std::string label;  // UTF-8
    std::string help;   // UTF-8
    SettingKind kind = SettingKind::Text;
    std::vector<SettingChoice> choices;
};

// Every key of [Questions], in the order the settings page shows them.
const std::vector<SettingField>& SettingFields();

// The index of `value` among a field's choices, or -1 when the player would
// not recognise it (a value written in another letter case, a misspelling).
int ChoiceIndex(const SettingField& field, const std::string& value);

}  // namespace quizora::studio

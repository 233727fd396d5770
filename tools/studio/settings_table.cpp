/*
 * Turns the package's key table into the fields the settings page draws. SettingFields() keeps the
 * keys of the Questions section in table order, and FieldOf picks a control kind for each: named
 * keys first, then keys with listed values, then plain text or number. ShortLabels and
 * OtherChoices supply captions and extra entries for the lists. The result is built on the first
 * call and then shared.
 */
#include "settings_table.h"

#include <map>
#include <utility>

#include "package/definition_key_table.h"
#include "package/definition_keys.h"

namespace quizora::studio {

namespace {

// Short captions for the lists; the key table's meanings are sentences,
// shown as the help text below the list.
const std::map<std::pair<std::string_view, std::string_view>, const char*>& ShortLabels() {
    // Looked up by key and value together, since the same value can mean different things under
    // different keys. A pair not listed here falls back to the table's own meaning.
    static const std::map<std::pair<std::string_view, std::string_view>, const char*> labels = {
        {{keys::Random, values::Yes}, "перемешивать"},
        {{keys::KolvoType, "0"}, "случайные, сколько указано"},
        {{keys::KolvoType, "1"}, "по темам"},
        {{keys::Nazad, values::Yes}, "разрешён"},
        {{keys::GeneralTime, values::Da}, "на весь тест"},
        {{keys::GeneralTime, values::Net}, "на каждый вопрос"},
        {{keys::Protocol, values::Da}, "показывать"},
        {{keys::Format, values::Txt}, "текстовый отчёт"},
        {{keys::Format, values::Qzl}, "зашифрованный журнал"},
        {{keys::ZachetOptions, values::Procent}, "по проценту"},
        {{keys::ZachetOptions, values::Balls}, "по баллам"},
    };
    return labels;
}

// Choices a teacher needs that the player reaches through "any other value".
std::vector<SettingChoice> OtherChoices(std::string_view key) {
    if (key == keys::KolvoType) return {{"2", "все вопросы"}};
    if (key == keys::Format) return {{"NONE", "не сохранять"}};
    return {};
}

// The order of the tests matters: the keys named first get their special control even if the table
// lists values for them.
SettingField FieldOf(const DefinitionKey& key) {
    SettingField field;
    field.key = std::string(key.name);
    field.group = std::string(KeyGroupTitle(key.group));
    field.label = std::string(key.label);
    field.help = std::string(key.description);
    if (key.name == keys::PassTest || key.name == keys::Parol) {
        field.kind = SettingKind::Password;
    } else if (key.name == keys::Color) {
        // Chosen with a colour picker: the number it is written as is the file's business.
        field.kind = SettingKind::Colour;
        field.help = "Цвет шрифта вопросов и вариантов; по умолчанию чёрный.";
    } else if (key.name == keys::Answers) {
        // On or off: a teacher ticks it rather than choosing "da" from a list.
        field.kind = SettingKind::Check;
        // "Off" comes first with an empty value and "on" comes last; the page takes the last
        // choice as the ticked one.
        field.choices = {{"", "не сохранять"}, {std::string(values::Da), field.label}};
    } else if (!key.values.empty()) {
        field.kind = SettingKind::Choice;
        bool emptyListed = false;
        for (const auto& value : key.values) emptyListed = emptyListed || value.value.empty();
        // When the table has no empty value, one is put in front so that the teacher can take the
        // key out again. A default of 0 would read "не задано (0)".
        if (!emptyListed) field.choices.push_back({"", "не задано (" + std::string(key.defaultValue) + ")"});
        for (const auto& value : key.values) {
            const auto found = ShortLabels().find({key.name, value.value});
            std::string label = found != ShortLabels().end() ? found->second : std::string(value.meaning);
            if (value.value.empty()) label = "не задано (" + label + ")";
            field.choices.push_back({std::string(value.value), label});
        }
        for (auto& choice : OtherChoices(key.name)) field.choices.push_back(std::move(choice));
    } else if (key.type == KeyType::Text) {
        field.kind = SettingKind::Text;
    } else {
        field.kind = SettingKind::Number;
    }
    return field;
}

}  // namespace

const std::vector<SettingField>& SettingFields() {
    static const std::vector<SettingField> fields = [] {
        std::vector<SettingField> all;
        for (const auto& key : DefinitionKeys()) {
            if (key.section == KeySection::Questions) all.push_back(FieldOf(key));
        }
        return all;
    }();
    return fields;
}

// Compares byte for byte: if "da" is listed, "DA" gives -1.
int ChoiceIndex(const SettingField& field, const std::string& value) {
    for (std::size_t i = 0; i < field.choices.size(); ++i) {
        if (field.choices[i].value == value) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace quizora::studio

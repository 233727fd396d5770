/*
 * Rewords the checker's findings from the definition file's terms into the editor's field names.
 * DescribeFinding composes the place, the message and the file details; InEditorTerms rewrites the
 * message in two passes, first replacing key names with quoted labels, then adjusting the phrases
 * around them. Labels come from a fixed list for question fields and from SettingFields() for
 * settings. The lists of modes and key names are built once, on first use, and then shared by all
 * calls.
 */
#include "editor_terms.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "package/cp1251.h"
#include "package/definition_key_table.h"
#include "package/definition_keys.h"
#include "settings_table.h"

namespace quizora::studio {

namespace {

bool Same(std::string_view a, std::string_view b) { return cp1251::EqualsNoCase(a, b); }

// A key that begins with a digit is taken for an answer variant; only the first character is
// tested.
bool IsVariantKey(std::string_view key) {
    return !key.empty() && std::isdigit(static_cast<unsigned char>(key.front())) != 0;
}

// The answer modes as the form's list names them.
const std::vector<std::pair<std::string, std::string>>& ModeChoices() {
    static const std::vector<std::pair<std::string, std::string>> modes = {
        {"0", "Выбор вариантов"}, {"1", "Ввод ответа"}, {"2", "Расстановка по порядку"}};
    return modes;
}

// In the C locale the bytes of Cyrillic UTF-8 letters are not name characters, so a key name
// directly beside one still counts as a separate word.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The label of an exact value of a key, or empty.
std::string ChoiceLabel(std::string_view key, std::string_view value) {
    // Modes are looked up in their own list, ahead of the settings table; an unknown code gives an
    // empty label.
    if (Same(key, keys::TypeOtvet)) {
        for (const auto& [code, label] : ModeChoices()) {
            if (code == value) return label;
        }
        return {};
    }
    for (const auto& field : SettingFields()) {
        if (!Same(field.key, key)) continue;
        for (const auto& choice : field.choices) {
            // Keys match without regard to case, but values must match exactly. Choices with an
            // empty value are skipped, so a key followed by "=" and nothing never gets a choice's
            // label.
            if (!choice.value.empty() && choice.value == value) return choice.label;
        }
    }
    return {};
}

std::string LabelOf(std::string_view key, TermsOf terms) {
    // A mode is a question's field even in a settings text.
    if (Same(key, keys::TypeOtvet)) return QuestionFieldLabel(key);
    std::string label = terms == TermsOf::Question ? QuestionFieldLabel(key) : SettingFieldLabel(key);
    // A message may mention a key of the other kind, so the other list is tried before giving up.
    // A key that exists in both takes the label that suits `terms`.
    if (label.empty()) label = terms == TermsOf::Question ? SettingFieldLabel(key) : QuestionFieldLabel(key);
    return label;
}

// The key names a text may speak of, longest first, so that "GeneralTime"
// is taken before "Time" could be.
const std::vector<std::string>& KeyNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const auto& key : DefinitionKeys()) {
            // Only keys with one fixed name can be searched for as words; those of the Version
            // section are left to the phrase replacements in InEditorTerms.
            if (key.naming != KeyNaming::Exact || key.section == KeySection::Version) continue;
            const std::string name(key.name);
            bool known = false;
            // The key table can give one name in several sections; it is kept once here, and
            // LabelOf decides later which label applies.
            for (const auto& other : all) known = known || other == name;
            if (!known) all.push_back(name);
        }
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
        return all;
    }();
    return names;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Continues after the inserted text, so a replacement that contains `from` is not replaced
    // again. `from` must not be empty, or the search would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string QuestionFieldLabel(std::string_view key) {
    if (Same(key, keys::TypeOtvet)) return "Режим ответа";
    if (Same(key, keys::Vopros)) return "Текст вопроса";
    // These keys share one field of the form, so they share its label.
    if (Same(key, keys::NumberOtvet) || Same(key, keys::TrueOtvet) || Same(key, keys::Str) || IsVariantKey(key))
        return "Варианты";
    if (Same(key, keys::KeyBoard)) return "Правильный ответ";
    if (Same(key, keys::Ball)) return "Баллы";
    if (Same(key, keys::Theme)) return "Тема";
    if (Same(key, keys::Time)) return "Своё время";
    if (Same(key, keys::Media)) return "Медиафайл";
    if (Same(key, keys::Obver)) return "Пояснение";
    return {};
}

std::string SettingFieldLabel(std::string_view key) {
    for (const auto& field : SettingFields()) {
        if (Same(field.key, key)) return field.label;
    }
    return {};
}

// Scans the text once from left to right, copying what is not a key name byte by byte, which
// leaves UTF-8 sequences intact. Labels go straight to the result and are not scanned again for
// key names.
std::string InEditorTerms(std::string_view text, TermsOf terms) {
    std::string result;
    result.reserve(text.size() + 32);
    std::size_t i = 0;
    while (i < text.size()) {
        // A name must start and end at a word boundary, so a key's name inside a longer identifier
        // is left alone.
        const bool wordStart = i == 0 || !IsNameChar(text[i - 1]);
        const std::string* found = nullptr;
        // A cheap test that spares most positions the search through all names; only names
        // starting with a capital letter can be found. The comparison below is case-sensitive.
        if (wordStart && std::isupper(static_cast<unsigned char>(text[i])) != 0) {
            for (const auto& name : KeyNames()) {
                const std::size_t end = i + name.size();
                if (text.compare(i, name.size(), name) == 0 && (end == text.size() || !IsNameChar(text[end]))) {
                    found = &name;
                    break;
                }
            }
        }
        if (found == nullptr) {
            result += text[i++];
            continue;
        }
        const std::string label = LabelOf(*found, terms);
        std::size_t end = i + found->size();
        // A known key without a field in the editor keeps its name from the file. Only the name is
        // skipped, so a following "=value" is copied unchanged by later rounds.
        if (label.empty()) {
            result.append(text, i, found->size());
            i = end;
            continue;
        }
        // "Key=value": the value's own label when it is one of the choices.
        if (end < text.size() && text[end] == '=') {
            // The value runs over letters, digits and underscores only, so it ends at a space, a
            // full stop or a minus sign.
            std::size_t valueEnd = end + 1;
            while (valueEnd < text.size() && IsNameChar(text[valueEnd])) ++valueEnd;
            const std::string value(text.substr(end + 1, valueEnd - end - 1));
            const std::string choice = ChoiceLabel(*found, value);
            result += "«" + label + "»";
            // For keys::TypeOtvet, "=1" gives «Режим ответа»: «Ввод ответа», while "=7" matches no
            // mode and gives «Режим ответа» = 7.
            result += choice.empty() ? " = " + value : ": «" + choice + "»";
            i = valueEnd;
            continue;
        }
        result += "«" + label + "»";
        i = end;
    }
    // The words around a key speak of the file; the editor speaks of fields.
    ReplaceAll(result, "нет ключа «", "не заполнено поле «");
    // The order from here on matters: longer phrases go before the shorter ones they contain. If
    // "ключа «" were replaced first, "Нет ключа «" would no longer be found. The opening quote
    // ties these phrases to labels, so a key that kept its file name also keeps the word before
    // it.
    ReplaceAll(result, "Нет ключа «", "Не заполнено поле «");
    ReplaceAll(result, "ключа «", "поля «");
    ReplaceAll(result, "ключ «", "поле «");
    ReplaceAll(result, "ключи «", "поля «");
    // Must precede the bare "Version=3", which would otherwise leave "[Version]" standing in the
    // text.
    ReplaceAll(result, "[Version] Version=3", "версии определения 3");
    ReplaceAll(result, "Version=3", "версии определения 3");
    ReplaceAll(result, " из [Questions]", " в настройках");
    ReplaceAll(result, " в [Questions]", " в настройках");
    ReplaceAll(result, "раздела [Questions]", "настроек теста");
    // Catches the mentions left over from the three phrases above, which need another grammatical
    // form.
    ReplaceAll(result, "[Questions]", "«Настройки»");
    ReplaceAll(result, "[Themes]", "«Темы»");
    return result;
}

// `question` counts from zero, and a negative value means the finding belongs to no question. It
// decides both the place shown and which labels are preferred in the message.
FindingText DescribeFinding(const checker::Finding& finding, int question) {
    FindingText text;
    // An empty section is treated as Questions, so a key given without a section can still get a
    // setting's label.
    const KeySection section = finding.section.empty() ? KeySection::Questions : SectionOfName(finding.section);
    const bool inQuestion = question >= 0;
    const TermsOf terms = inQuestion ? TermsOf::Question : TermsOf::Settings;
    // Outside a question only keys of the Questions section get a label; in Themes the key is
    // shown as a theme's name instead.
    const std::string label = finding.key.empty()               ? std::string()
                              : inQuestion                      ? QuestionFieldLabel(finding.key)
                              : section == KeySection::Questions ? SettingFieldLabel(finding.key)
                                                                : std::string();
    if (inQuestion) {
        // Shown counting from one: index 0 becomes "Вопрос 1".
        text.where = "Вопрос " + std::to_string(question + 1);
    } else if (section == KeySection::Themes) {
        text.where = "Темы";
        if (!finding.key.empty()) text.where += ", тема «" + finding.key + "»";
    } else if (!finding.section.empty()) {
        text.where = "Настройки";
    } else {
        // Reached when there is neither a question nor a section, so the finding is about the test
        // as a whole.
        text.where = "Тест";
    }
    if (!label.empty()) text.where += ", поле «" + label + "»";
    text.what = InEditorTerms(finding.message, terms);
    // Keeps the file's own terms beside the reworded message, in the form "строка 12, [Questions]
    // Time"; an empty section or key is left out.
    text.details = "строка " + std::to_string(finding.line);
    if (!finding.section.empty()) text.details += ", [" + finding.section + "]";
    if (!finding.key.empty()) text.details += " " + finding.key;
    return text;
}

}  // namespace quizora::studio

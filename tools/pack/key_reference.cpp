/*
 * Builds the texts that explain the definition format: the terminal reference, two kinds of
 * Markdown tables and a commented starter definition. Key names, descriptions, values and examples
 * come from DefinitionKeys(), so an edit there reaches these texts by itself; introductions and
 * sample questions are written here. The group arrays set which groups are shown and in what
 * order. The functions return strings and keep no state, so they can be called in any order.
 */
#include "key_reference.h"

#include <array>
#include <vector>

#include "checker/check_guesses.h"
#include "package/definition_keys.h"
#include "package/question_block.h"

namespace quizora::pack {

using checker::LowerFirst;
namespace {

// DefinitionTemplate prints these groups under its single [Questions] heading, so a group whose
// keys belong to another section must not be added here. The order is the reading order in both
// the reference and the template.
constexpr std::array<KeyGroup, 7> SettingGroups = {KeyGroup::Selection, KeyGroup::TimeLimits, KeyGroup::Passwords,
                                                   KeyGroup::Grading,   KeyGroup::Results,    KeyGroup::PersonalData,
                                                   KeyGroup::Font};
// Follows SettingGroups in the reference text; the template writes these parts by hand. Groups of
// one section must stay adjacent, or its heading would be printed twice.
constexpr std::array<KeyGroup, 5> OtherGroups = {KeyGroup::Version, KeyGroup::Themes, KeyGroup::QuestionText,
                                                 KeyGroup::QuestionAnswer, KeyGroup::QuestionOther};

// Counts the bytes that do not continue a UTF-8 character, that is, those not of the form
// 10xxxxxx. "Да" is four bytes but two characters; counting bytes would wrap Russian text at about
// half the width.
std::size_t Characters(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// An empty value is itself a setting, and without a visible word it would look like a gap in the
// text.
std::string ShownValue(std::string_view value) { return value.empty() ? "(пусто)" : std::string(value); }

// "yes — ...; другое значение — ..." for the terminal and the template.
std::string ValuesSentence(const DefinitionKey& key) {
    std::string text;
    for (const KeyValue& value : key.values) {
        if (!text.empty()) text += "; ";
        text += ShownValue(value.value) + " — " + std::string(value.meaning);
    }
    // The separator is written unconditionally, so the function suits keys with at least one
    // listed value; both callers check that first.
    if (!key.otherValues.empty()) text += "; любое другое значение — " + std::string(key.otherValues);
    return text;
}

// An unescaped '|' would end the table cell and shift the rest of the row, even inside a code
// span.
std::string Cell(std::string_view text) {
    std::string cell;
    for (char c : text) {
        if (c == '|') cell += '\\';
        cell += c;
    }
    return cell;
}

// The text must not contain a backtick, which would close the span early.
std::string Code(std::string_view text) { return "`" + std::string(text) + "`"; }

// The key as a teacher writes it.
std::string KeyName(const DefinitionKey& key) {
    // Variant numbers and theme names have no fixed spelling, so a description stands in for the
    // name. There is no default case, which lets a compiler warn about a new KeyNaming value.
    switch (key.naming) {
        case KeyNaming::VariantNumber: return "1, 2, … N";
        case KeyNaming::ThemeName: return "название темы";
        case KeyNaming::Exact: break;
    }
    return std::string(key.name);
}

// An example question of the template, its keys in the order a question is
// read (its text first, its theme after its points); `beforeMedia` are
// comment lines put in front of "Media".
std::string ExampleKeys(const QuestionBlock& question, std::string_view beforeMedia = {}) {
    std::string text;
    // QuestionBlockKeys supplies the key names and their order, so the samples do not spell out
    // keys such as Ball or TypeOtvet themselves.
    for (const auto& [key, value] : QuestionBlockKeys(question, {.textFirst = true, .themeAfterPoints = true})) {
        // These lines appear just when the question yields a Media key; without one they are left
        // out.
        if (key == keys::Media) text += beforeMedia;
        text += key + "=" + value + "\n";
    }
    return text;
}

}  // namespace

std::string Wrapped(std::string_view text, std::string_view indent, std::size_t width) {
    // Fills lines greedily: a word joins the current line while it fits, otherwise the line is
    // closed and a new one starts with the same indent.
    std::string out, line(indent);
    std::size_t lineLength = Characters(indent);
    // The length of a line that holds nothing but its indent. A greater lineLength means that the
    // line already has a word, so a blank is due before the next one.
    const std::size_t bare = lineLength;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        const std::size_t length = Characters(word);
        // The extra 1 is the blank before the word. With width 80 and 70 characters used, a word
        // of 9 still fits and one of 10 moves on. A word wider than the whole line is put on a
        // line of its own and is not split.
        if (lineLength > bare && lineLength + 1 + length > width) {
            out += line + "\n";
            line = std::string(indent);
            lineLength = bare;
        }
        if (lineLength > bare) {
            line += ' ';
            ++lineLength;
        }
        line += word;
        lineLength += length;
        // Steps over one blank. After the last word this goes past the end of the text and stops
        // the loop.
        start = end + 1;
    }
    // The last line is added without a check, so empty text gives one line made of the indent.
    return out + line + "\n";
}

std::string KeyReferenceText() {
    std::string text =
        "Ключи определения теста\n"
        "\n" +
        Wrapped("Определение — текстовый файл .ini: разделы в квадратных скобках и строки "
                "«Ключ=значение». Имена разделов и ключей пишутся латиницей, регистр букв в них не важен. "
                "Значения, перечисленные у ключа, сравниваются точно, с учётом регистра: \"Yes\" вместо "
                "\"yes\" не действует. Строки, начинающиеся с «;», — комментарии.",
                "", 80) +
        "\n";
    // The starting value has no effect: `first` forces a heading for the first group, whatever its
    // section is.
    KeySection section = KeySection::Questions;
    bool first = true;
    std::vector<KeyGroup> groups(SettingGroups.begin(), SettingGroups.end());
    groups.insert(groups.end(), OtherGroups.begin(), OtherGroups.end());
    for (KeyGroup group : groups) {
        // This pass stops at the group's first key, which is enough to learn the section. It
        // relies on all keys of a group belonging to the same section.
        for (const DefinitionKey& key : DefinitionKeys()) {
            if (key.group != group) continue;
            // A heading is printed when the section changes, so consecutive groups of one section
            // share it and differ by their own titles.
            if (first || key.section != section) {
                section = key.section;
                first = false;
                text += section == KeySection::Questions ? "[Questions] — настройки теста\n"
                        : section == KeySection::Version ? "[Version]\n"
                        : section == KeySection::Themes  ? "[Themes] — сколько вопросов задать из каждой темы\n"
                                                         : "[любое другое имя] — вопрос\n";
                text += "\n";
            }
            break;
        }
        text += "  " + std::string(KeyGroupTitle(group)) + "\n\n";
        // A second pass over the whole table, now printing the keys. Within a group they keep the
        // order of DefinitionKeys().
        for (const DefinitionKey& key : DefinitionKeys()) {
            if (key.group != group) continue;
            text += "    " + KeyName(key) + " — " + LowerFirst(key.label) + " (" + std::string(KeyTypeName(key.type)) +
                    "; по умолчанию: " + std::string(key.defaultValue) + ")\n";
            text += Wrapped(key.description, "        ", 80);
            // The full stop is added here, so the meanings in the table should not end with one.
            if (!key.values.empty()) text += Wrapped("Значения: " + ValuesSentence(key) + ".", "        ", 80);
            text += "        Пример: " + (key.naming == KeyNaming::Exact ? std::string(key.name) : KeyName(key)) + "=" +
                    std::string(key.example) + "\n\n";
        }
    }
    return text;
}

// Makes the table for one group, with the keys in table order. A group without keys gives the
// header alone.
std::string KeyTableMarkdown(KeyGroup group) {
    std::string table = "| Ключ | Тип | По умолчанию | Что делает |\n|---|---|---|---|\n";
    for (const DefinitionKey& key : DefinitionKeys()) {
        if (key.group != group) continue;
        std::string what(key.description);
        // Values, the fallback and the example are joined with <br>, because a Markdown table row
        // has to stay on one line.
        for (const KeyValue& value : key.values)
            what += "<br>" + Code(ShownValue(value.value)) + " — " + std::string(value.meaning) + ".";
        // Tested apart from the values, so a key that lists none can still describe what other
        // input does; ValuesSentence is not used for such keys.
        if (!key.otherValues.empty()) what += "<br>Любое другое значение — " + std::string(key.otherValues) + ".";
        what += "<br>Пример: " + Code((key.naming == KeyNaming::Exact ? std::string(key.name) : KeyName(key)) + "=" +
                                      std::string(key.example));
        // Real key names are set as code, placeholders as ordinary text, so that nobody types
        // "название темы" literally. Escaping is applied to the finished cell, which covers values
        // and examples too.
        table += "| " + (key.naming == KeyNaming::Exact ? Code(key.name) : KeyName(key)) + " | " +
                 std::string(KeyTypeName(key.type)) + " | " + Cell(key.defaultValue) + " | " + Cell(what) + " |\n";
    }
    return table;
}

std::string ExactValuesMarkdown() {
    std::string table = "| Ключ | Точное значение | Что оно делает | Любое другое значение |\n|---|---|---|---|\n";
    for (const DefinitionKey& key : DefinitionKeys()) {
        // Flag keys are left out even though they may list values; the table is for the other
        // types, where each listed spelling has its own meaning.
        if (key.values.empty() || key.type == KeyType::Flag) continue;
        // The name and the fallback are written in the key's first row and left blank below it: a
        // key with three values takes three rows and is named once.
        bool firstValue = true;
        for (const KeyValue& value : key.values) {
            // The suffix tells apart keys that are written in a question or under [Version]. Keys
            // of [Questions] stand without one.
            const std::string name = key.section == KeySection::Question ? Code(key.name) + " (вопрос)"
                                     : key.section == KeySection::Version ? Code(key.name) + " ([Version])"
                                                                           : Code(key.name);
            table += "| " + (firstValue ? name : std::string()) +
                     " | " + Code(ShownValue(value.value)) + " | " + Cell(value.meaning) + " | " +
                     (firstValue ? Cell(key.otherValues) : std::string()) + " |\n";
            firstValue = false;
        }
    }
    return table;
}

// The name goes unchanged into the comment lines and into the quoted commands, so it must be a
// single line without double quotes.
std::string DefinitionTemplate(std::string_view testName) {
    const std::string name(testName);
    std::string text =
        "; Определение теста «" + name + "». Проверить его и собрать тест:\n"
        ";   quizora-pack check \"" + name + ".ini\"\n"
        ";   quizora-pack build \"" + name + ".ini\" [картинки, звуки, видео] -o \"" + name + "\"\n" +
        Wrapped("Строки, начинающиеся с «;», — комментарии: плеер их не читает. Чтобы включить настройку, "
                "уберите «;» в начале её строки. Значения, перечисленные у ключа, пишите точно так, как "
                "написано: \"Yes\" или \"да\" вместо \"yes\" не действует. Полное описание — в руководстве "
                "(guide.html рядом с quizora-pack) и в выводе команды quizora-pack help format.",
                "; ", 80) +
        "\n[Questions]\n";
    // Sensible defaults for a first test: no limits, going back allowed,
    // the correct answers shown afterwards, a text report, marks out of 5.
    const std::array<std::pair<std::string_view, std::string_view>, 4> active = {
        {{"Nazad", "yes"}, {"Protocol", "da"}, {"Format", "TXT"}, {"Otmetka", "5"}}};
    for (KeyGroup group : SettingGroups) {
        text += "\n; ---- " + std::string(KeyGroupTitle(group)) + " ----\n";
        for (const DefinitionKey& key : DefinitionKeys()) {
            if (key.group != group) continue;
            // Uses the key's name directly, without KeyName, which assumes that the setting groups
            // hold no keys with placeholder names.
            text += "\n" + Wrapped(std::string(key.name) + ": " + std::string(key.description), "; ", 80);
            if (!key.values.empty()) text += Wrapped("Значения: " + ValuesSentence(key) + ".", "; ", 80);
            text += Wrapped("По умолчанию: " + std::string(key.defaultValue) + ".", "; ", 80);
            // By default a setting shows its example value and is commented out. A key found in
            // `active` takes the value from there and loses the ';': Nazad appears as "Nazad=yes".
            std::string_view value = key.example;
            bool on = false;
            for (const auto& [activeKey, activeValue] : active) {
                if (activeKey == key.name) {
                    value = activeValue;
                    on = true;
                }
            }
            // Lines come from DefinitionKeys() alone, so an entry of `active` that matches no key
            // in these groups produces nothing.
            text += (on ? "" : ";") + std::string(key.name) + "=" + std::string(value) + "\n";
        }
    }
    text += "\n[Version]\n" +
            Wrapped("Version=3: в текстах вопросов знак # начинает новую строку, так вопрос можно написать в "
                    "несколько строк.",
                    "; ", 80) +
            "Version=3\n";
    // The names and numbers match the sample questions below: two have the theme "Планеты" and one
    // has "Солнце". Uncommented as they stand, these lines ask for all three, so a change to a
    // sample's theme must be repeated here.
    text += "\n; ---- Вопросы по темам ----\n" +
            Wrapped("При KolvoType=1 раздел [Themes] говорит, сколько вопросов задать из каждой темы; "
                    "название темы пишется точно так, как в ключах Theme вопросов. Чтобы включить, уберите «;» "
                    "у трёх строк ниже и напишите выше KolvoType=1.",
                    "; ", 80) +
            ";[Themes]\n;Планеты=2\n;Солнце=1\n";
    // This advice is why each sample below sets its own theme and media, even when the media is
    // empty: a key left out would be taken from the question before it.
    text += "\n; ---- Вопросы ----\n" +
            Wrapped("Каждый вопрос — раздел с любым своим именем в квадратных скобках; ученик имён не видит, "
                    "вопросы нумеруются по порядку. Пишите в каждом вопросе все его ключи: ключ TypeOtvet, "
                    "KeyBoard, Str, Media или Theme, которого в вопросе нет, берёт значение предыдущего вопроса. "
                    "Ball обязателен: без него ответ не засчитывается.",
                    "; ", 80);
    // The right numbers count from 1 in the order of the variants, so "1,3" means Меркурий and
    // Марс. With 2 points and two right variants a share is 1 point; by the rule in the text,
    // ticking Меркурий and Юпитер gives 1 - 1 = 0.
    text += "\n[Вопрос 1]\n" +
            Wrapped("Выбор вариантов (TypeOtvet=0): ученик отмечает флажками все верные варианты. NumberOtvet — "
                    "число вариантов, сами варианты — ключи 1, 2, 3...; TrueOtvet — номера верных через "
                    "запятую. Каждый отмеченный верный вариант приносит свою долю баллов, каждый отмеченный "
                    "неверный одну долю отнимает.",
                    "; ", 80) +
            ExampleKeys({.mode = AnswerMode::Choice,
                         .text = "Какие из этих планет относятся к земной группе?",
                         .variants = {"Меркурий", "Юпитер", "Марс", "Сатурн"},
                         .rightNumbers = "1,3",
                         .points = "2",
                         .theme = "Планеты",
                         .media = "",
                         .explanation = "Меркурий и Марс — планеты земной группы, Юпитер и Сатурн — газовые гиганты."},
                        Wrapped("Media — имя картинки (JPG, PNG, GIF, BMP), звука (WAV, MP3, WMA) или видео (MPG), "
                                "переданного команде build; пусто — без медиа.",
                                "; ", 80));
    // The commented Time line is passed as `beforeMedia`, which places it inside the question,
    // ahead of Media. After the question's last key it would be easy to take for part of the next
    // block.
    text += "\n[Вопрос 2]\n" +
            Wrapped("Ввод ответа (TypeOtvet=1): ученик набирает ответ. KeyBoard — верный ответ; регистр букв "
                    "не важен, но остальные знаки должны совпасть точно. Time — секунды на этот вопрос, "
                    "действует только при GeneralTime=net.",
                    "; ", 80) +
            ExampleKeys({.mode = AnswerMode::Typed,
                         .text = "Как называется планета, ближайшая к Солнцу?",
                         .typedAnswer = "Меркурий",
                         .points = "1",
                         .theme = "Планеты",
                         .media = "",
                         .explanation = "Меркурий обращается вокруг Солнца ближе всех планет."},
                        ";Time=30\n");
    // The variants are listed out of order while `order` holds the right sequence, with '#' after
    // the last one as well. Both must use the same spellings, so renaming a planet means changing
    // both.
    text += "\n[Вопрос 3]\n" +
            Wrapped("Упорядочивание (TypeOtvet=2): ученик расставляет варианты, показанные вперемешку, в "
                    "верном порядке. Str — тексты вариантов в верном порядке, после каждого знак #, и после "
                    "последнего тоже.",
                    "; ", 80) +
            ExampleKeys({.mode = AnswerMode::Ordering,
                         .text = "Расставьте планеты по удалённости от Солнца, начиная с ближайшей.",
                         .variants = {"Земля", "Меркурий", "Венера"},
                         .order = "Меркурий#Венера#Земля#",
                         .points = "3",
                         .theme = "Солнце",
                         .media = "",
                         .explanation = "Меркурий, затем Венера, затем Земля."});
    return text;
}

}  // namespace quizora::pack

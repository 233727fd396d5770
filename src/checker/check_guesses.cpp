/*
 * Works out what was meant by a mistaken key, section or reserved value in a test definition, and
 * words the advice in Russian. Names and values arrive in Windows-1251 while the word tables and
 * the messages are UTF-8, so each table is folded into Windows-1251 once, on first use, and
 * compared byte by byte. Key and section names are looked up among the listed words before slips
 * of the pen are considered. Values pass through stages from the most certain explanation to the
 * least: letter case, quotation marks, look-alike letters, then the meaning of the word. An empty
 * result means there is nothing to suggest.
 */
#include "checker/check_guesses.h"

#include <algorithm>
#include <array>
#include <vector>

#include "checker/name_distance.h"
#include "package/cp1251.h"

namespace quizora::checker {
namespace {

// A name as it is compared with guesses: upper case, without blanks,
// underscores, full stops and quotation marks ("Пароль на вход" and
// "ПАРОЛЬ_НА_ВХОД" are one guess).
std::string Folded(std::string_view cp1251Name) {
    std::string folded;
    folded.reserve(cp1251Name.size());
    for (char c : cp1251Name) {
        const auto byte = static_cast<unsigned char>(c);
        // Correct for single-byte text only. In UTF-8 these two bytes also occur inside letters
        // ("л" ends in 0xBB), so the text has to be converted before it is folded.
        if (c == ' ' || c == '_' || c == '.' || c == '"' || c == '\'' || byte == 0xAB || byte == 0xBB || byte < 32)
            continue;  // 0xAB and 0xBB are the guillemets
        folded += static_cast<char>(cp1251::UpperByte(byte));
    }
    return folded;
}

// Splits "a|b|c" (UTF-8) into folded Windows-1251 names.
std::vector<std::string> FoldedList(std::string_view utf8List) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The comparison includes the end so that the last name, which has no "|" after it, is handled
    // like the others. For "a|b" start goes 0, 2, 4 and the loop ends; an empty list gives one
    // empty name.
    while (start <= utf8List.size()) {
        std::size_t end = utf8List.find('|', start);
        if (end == std::string_view::npos) end = utf8List.size();
        names.push_back(Folded(cp1251::FromUtf8(utf8List.substr(start, end - start))));
        start = end + 1;
    }
    return names;
}

// Close enough to be a slip of the pen: at most two slips, and no more
// than one in three letters of the name meant.
bool IsNearMiss(std::string_view folded, std::string_view meant) {
    const std::size_t distance = NameDistance(folded, meant);
    // The length of the name meant sets the limit: names under three letters allow no slip, three
    // to five letters allow one, six or more allow two.
    return distance < 3 && distance * 3 <= meant.size();
}

// The usual guesses for keys, in Russian and English, and what they mean.
struct KeyGuess {
    // Where the guess is written; the keys meant may belong to another section.
    KeySection section;
    std::string_view guesses;  // UTF-8, "|" between them
    std::string_view keys;     // the keys meant, "|" between them
};
// LikelyKeys takes the first entry of the section that holds the word, so a word repeated further
// down in the same section would have no effect. Case, blanks and underscores are folded away, so
// a single spelling covers those differences.
constexpr KeyGuess KeyGuesses[] = {
    {KeySection::Questions, "Password|Пароль|Pass|Passwd|Pwd|Пароли|Parol'|Parolь", "PassTest|Parol"},
    {KeySection::Questions, "StartPassword|PasswordStart|Пароль на вход|Пароль на начало|Пароль для входа|Входной пароль",
     "PassTest"},
    {KeySection::Questions, "ExitPassword|PasswordExit|Пароль на выход|Пароль для выхода|Пароль выхода", "Parol"},
    {KeySection::Questions,
     "AutoSave|SaveFolder|SaveDir|SavePath|SaveTo|ResultsFolder|ResultFolder|ResultsDir|ResultDir|ResultsPath|"
     "OutputDir|Output|Folder|Dir|Path|Папка|Папка результатов|Результаты|Автосохранение|Сохранение|Путь",
     "AutoSavePath"},
    {KeySection::Questions, "Shuffle|Mix|RandomOrder|Перемешать|Случайно|Случайный порядок|Вперемешку", "Random"},
    {KeySection::Questions, "Back|Return|Previous|Prev|Назад|Возврат|Вернуться", "Nazad"},
    {KeySection::Questions, "Timer|TimeLimit|Limit|Время|Ограничение времени|Таймер|Minutes|Минуты",
     "GeneralTime|Time"},
    {KeySection::Questions, "Count|Number|QuestionCount|Questions|Количество|Число вопросов|Количество вопросов",
     "Kolvo|KolvoType"},
    {KeySection::Questions, "Mark|Grade|Scale|Оценка|Отметка|Шкала", "Otmetka"},
    {KeySection::Questions, "Threshold|PassMark|Зачёт|Зачет|Порог|Порог зачёта|Порог зачета",
     "ZachetOptions|Zachet|ZachetBalls"},
    {KeySection::Questions, "Report|ReportFormat|Отчёт|Отчет|Формат|Формат отчёта|Формат отчета", "Format"},
    {KeySection::Questions, "Шрифт|FontName|Typeface", "Font"},
    {KeySection::Questions, "Size|Размер|Размер шрифта", "FontSize"},
    {KeySection::Questions, "Colour|FontColor|FontColour|Цвет|Цвет шрифта", "Color"},
    {KeySection::Questions, "Жирный|Полужирный", "Bold"},
    {KeySection::Questions, "Курсив|Наклонный", "Italic"},
    {KeySection::Questions, "Underlined|Подчёркнутый|Подчеркнутый|Подчёркивание|Подчеркивание", "UnderLine"},
    {KeySection::Questions, "Subject|Дисциплина|Предмет", "Discipline"},
    {KeySection::Questions, "Author|Teacher|Автор|Преподаватель|Учитель", "AvtorName"},
    {KeySection::Questions, "ФИО|Name|Имя|Фамилия", "Fio"},
    {KeySection::Questions, "Группа|Класс|Class", "Group"},
    {KeySection::Questions, "ShowAnswers|Протокол|Ответы|Показать ответы|Верные ответы", "Protocol"},
    {KeySection::Questions, "SaveAnswers|AnswersFile|Анализ|Сохранять ответы|Ответы для анализа", "Answers"},
    {KeySection::Questions, "Launch|SingleInstance|Instance|Lock|Одна копия|Запуск", "Lauch"},
    {KeySection::Questions, "Версия", "Version"},
    {KeySection::Question, "Question|Text|Вопрос|Текст|Текст вопроса", "Vopros"},
    {KeySection::Question, "Type|AnswerType|Mode|Тип|Тип ответа|Вид ответа|Режим", "TypeOtvet"},
    {KeySection::Question, "Variants|Count|Количество вариантов|Число вариантов|Варианты", "NumberOtvet"},
    {KeySection::Question, "Answer|Correct|Right|CorrectAnswer|RightAnswer|Otvet|Ответ|Верный|Правильный|"
                           "Верный ответ|Правильный ответ",
     "TrueOtvet|KeyBoard|Str"},
    {KeySection::Question, "Order|Порядок|Верный порядок", "Str"},
    {KeySection::Question, "Points|Score|Balls|Баллы|Балл|Очки", "Ball"},
    {KeySection::Question, "Topic|Тема", "Theme"},
    {KeySection::Question, "Время|Seconds|Секунды|TimeLimit", "Time"},
    {KeySection::Question, "Picture|Image|Sound|Video|File|Картинка|Рисунок|Изображение|Звук|Видео|Файл|Медиа",
     "Media"},
    {KeySection::Question, "Explanation|Comment|Пояснение|Объяснение|Комментарий", "Obver"},
    // Settings written into a question, and the other way round, are
    // named by the checker itself; these are guesses for both places.
    {KeySection::Question, "Password|Пароль", "PassTest|Parol"},
    {KeySection::Version, "Версия|Ver", "Version"},
    {KeySection::Questions, "Percent|Процент|Проценты", "Zachet"},
    {KeySection::Questions, "Баллы для зачёта|Баллы для зачета", "ZachetBalls"},
};

// "PassTest (пароль для начала теста)"
std::string KeyWithRole(KeySection section, std::string_view name) {
    // An unknown name is returned bare. A key whose naming is not Exact has no fixed name to show,
    // so a general phrase stands in for it.
    const DefinitionKey* key = FindDefinitionKey(section, name);
    if (key == nullptr) return std::string(name);
    if (key->naming != KeyNaming::Exact) return "ключ с названием темы";
    return std::string(key->name) + " (" + LowerFirst(key->label) + ")";
}

std::string KeysWithRoles(KeySection section, std::string_view keyList) {
    // The names are views into keyList and are not kept after the call.
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= keyList.size()) {
        std::size_t end = keyList.find('|', start);
        if (end == std::string_view::npos) end = keyList.size();
        names.push_back(keyList.substr(start, end - start));
        start = end + 1;
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The last name is joined by "или", the earlier ones by commas: two names read "A или B",
        // three read "A, B или C".
        if (i > 0) text += i + 1 == names.size() ? " или " : ", ";
        // A guess in one section may mean a key of another ("Версия" in
        // [Questions] means [Version] Version).
        KeySection where = section;
        // The section the guess was written in comes first. Others are tried when it has no such
        // key, and then the text also names the section, so that the reader does not add the key
        // in the wrong place.
        if (FindDefinitionKey(where, names[i]) == nullptr) {
            for (auto other : {KeySection::Questions, KeySection::Version, KeySection::Question}) {
                if (FindDefinitionKey(other, names[i]) != nullptr) where = other;
            }
        }
        text += KeyWithRole(where, names[i]);
        if (where != section) text += " в разделе " + std::string(SectionTitle(where));
    }
    return text;
}

// Value families: words that say "yes", "no" and so on.
enum class Family { Yes, No, Net, Procent, Balls, Txt, Qzl, Unknown };

// Takes a value in Windows-1251 and returns the first family that lists it. Folding makes "Да",
// "ДА" and "да." the same word. Net is kept apart from No because "net" is itself an exact value
// that can be offered, while the words of No stand for no exact value.
Family FamilyOf(std::string_view cp1251Value) {
    struct Words {
        Family family;
        std::string_view utf8;
    };
    static constexpr std::array<Words, 7> Lists = {{
        {Family::Yes, "yes|y|da|да|д|true|t|истина|1|on|вкл|включить|включено|включен|разрешить|разрешено|можно|есть|+|ok"},
        {Family::No, "no|n|false|f|ложь|0|off|выкл|выключить|выключено|выключен|запретить|запрещено|нельзя|-|none|нету"},
        {Family::Net, "нет|net|н|niet|njet|nyet"},
        {Family::Procent, "procent|процент|проценты|процентам|по процентам|percent|prozent|procenty|%|pct"},
        {Family::Balls, "balls|ball|балл|баллы|баллам|по баллам|points|score|bally|bal"},
        {Family::Txt, "txt|text|текст|текстовый|текстом"},
        {Family::Qzl, "qzl|log|журнал|лог|файл журнала"},
    }};
    // Folded on the first call and kept, so later values cost a search and no conversion of the
    // lists.
    static const auto folded = [] {
        std::vector<std::pair<Family, std::vector<std::string>>> all;
        for (const auto& words : Lists) all.emplace_back(words.family, FoldedList(words.utf8));
        return all;
    }();
    const std::string value = Folded(cp1251Value);
    for (const auto& [family, words] : folded) {
        if (std::find(words.begin(), words.end(), value) != words.end()) return family;
    }
    return Family::Unknown;
}

// The exact values a family may stand for.
bool MayMean(Family family, std::string_view exact) {
    switch (family) {
        case Family::Yes: return exact == "yes" || exact == "da";
        case Family::Net: return exact == "net";
        case Family::Procent: return exact == "procent";
        case Family::Balls: return exact == "balls";
        case Family::Txt: return exact == "TXT";
        case Family::Qzl: return exact == "QZL";
        // Neither family names an exact value. The caller tells them apart: for No it gives no
        // advice, for Unknown it offers all the exact values.
        case Family::No:
        case Family::Unknown: break;
    }
    return false;
}

// Russian letters that look like Latin ones, in Windows-1251, and the Latin
// letter each looks like.
char LatinLookAlike(unsigned char byte) {
    static constexpr std::array<std::pair<unsigned char, char>, 22> Pairs = {{
        {0xE0, 'a'}, {0xE5, 'e'}, {0xEE, 'o'}, {0xF0, 'p'}, {0xF1, 'c'}, {0xF3, 'y'}, {0xF5, 'x'}, {0xEA, 'k'},
        {0xEC, 'm'}, {0xF2, 't'}, {0xC0, 'A'}, {0xC2, 'B'}, {0xC5, 'E'}, {0xCA, 'K'}, {0xCC, 'M'}, {0xCD, 'H'},
        {0xCE, 'O'}, {0xD0, 'P'}, {0xD1, 'C'}, {0xD2, 'T'}, {0xD5, 'X'}, {0xD3, 'Y'},
    }};
    for (const auto& [cyrillic, latin] : Pairs) {
        if (cyrillic == byte) return latin;
    }
    // 0 stands for "no look-alike"; callers test for it, so no pair may map to 0.
    return 0;
}

std::string Quoted(std::string_view utf8) { return "\"" + std::string(utf8) + "\""; }

// Takes off matching pairs from the outside in, trimming after each, so "'yes'" in double quotes
// also comes down to yes. The size check keeps a lone quotation mark from counting as both ends of
// a pair. The result is a view into the argument.
std::string_view Unquoted(std::string_view value) {
    while (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                                 (value.front() == '\'' && value.back() == '\'') ||
                                 (static_cast<unsigned char>(value.front()) == 0xAB &&
                                  static_cast<unsigned char>(value.back()) == 0xBB))) {
        value = cp1251::TrimView(value.substr(1, value.size() - 2));
    }
    return value;
}

}  // namespace

// Lowers the first letter if it is Latin or Russian and leaves any other text as it is. Both cases
// of a Russian letter take two bytes in UTF-8, so the change is made in place without moving the
// rest.
std::string LowerFirst(std::string_view utf8) {
    std::string text(utf8);
    if (text.empty()) return text;
    const auto first = static_cast<unsigned char>(text[0]);
    if (first >= 'A' && first <= 'Z') {
        text[0] = static_cast<char>(first + 32);
    } else if (first == 0xD0 && text.size() > 1) {
        const auto second = static_cast<unsigned char>(text[1]);
        // The small letters are split between two lead bytes: а to п stay under 0xD0, р to я move
        // to 0xD1. П, 0xD0 0x9F, becomes 0xD0 0xBF; Р, 0xD0 0xA0, becomes 0xD1 0x80.
        if (second >= 0x90 && second <= 0x9F) {  // А to П
            text[1] = static_cast<char>(second + 0x20);
        } else if (second >= 0xA0 && second <= 0xAF) {  // Р to Я
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(second - 0x20);
        } else if (second == 0x81) {  // Ё
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(0x91);
        }
    }
    return text;
}

// Tries three readings in turn: a listed guess, a slip in a key's own name, a slip in a listed
// guess. The first that fits gives the text. Names over the length limit are turned away before
// any folding or distance is computed.
std::optional<std::string> LikelyKeys(KeySection section, std::string_view name) {
    if (name.size() > GuessableNameLength) return std::nullopt;
    // The pointers stay valid because KeyGuesses lives as long as the program.
    static const auto guesses = [] {
        std::vector<std::pair<const KeyGuess*, std::vector<std::string>>> all;
        for (const auto& guess : KeyGuesses) all.emplace_back(&guess, FoldedList(guess.guesses));
        return all;
    }();
    const std::string folded = Folded(name);
    // A name made up of blanks, full stops or quotation marks alone folds to nothing and resembles
    // no key.
    if (folded.empty()) return std::nullopt;
    // A listed word has a definite meaning, so it is settled before the search for slips, which
    // could find a similar but different key.
    for (const auto& [guess, words] : guesses) {
        if (guess->section == section && std::find(words.begin(), words.end(), folded) != words.end())
            return KeysWithRoles(section, guess->keys);
    }
    // A slip of the pen in a key's own name.
    std::optional<std::string_view> best;
    // One more than the two slips IsNearMiss allows, so the first near miss is accepted. After
    // that only a strictly smaller distance replaces it, and on a tie the earlier key stays.
    std::size_t bestDistance = 3;
    for (const DefinitionKey& key : DefinitionKeys()) {
        // Keys without a fixed name have no spelling to measure a slip against.
        if (key.section != section || key.naming != KeyNaming::Exact) continue;
        const std::string meant = Folded(key.name);
        const std::size_t distance = NameDistance(folded, meant);
        if (distance < bestDistance && IsNearMiss(folded, meant)) {
            best = key.name;
            bestDistance = distance;
        }
    }
    if (best) return KeyWithRole(section, *best);
    // Or in a guess ("Pasword").
    for (const auto& [guess, words] : guesses) {
        if (guess->section != section) continue;
        for (const auto& word : words) {
            // Short guesses are skipped: a three-letter word such as "Mix" would pass with one
            // slip and catch unrelated names. From five letters on a match is more telling. The
            // first near word is taken, not the nearest.
            if (word.size() >= 5 && IsNearMiss(folded, word)) return KeysWithRoles(section, guess->keys);
        }
    }
    return std::nullopt;
}

// The view returned points to a literal in the table below, so it stays valid after the call.
std::optional<std::string_view> LikelySection(std::string_view name) {
    if (name.size() > GuessableNameLength) return std::nullopt;
    struct SectionGuess {
        std::string_view section;
        std::string_view guesses;
    };
    static constexpr std::array<SectionGuess, 3> Guesses = {{
        {"Questions", "Questions|Вопросы|Настройки|Параметры|Settings|Options|Setup|Config|Test|Тест|General|Main"},
        {"Version", "Version|Версия|Ver"},
        {"Themes", "Themes|Темы|Topics|Количество по темам"},
    }};
    static const auto folded = [] {
        std::vector<std::pair<std::string_view, std::vector<std::string>>> all;
        for (const auto& guess : Guesses) all.emplace_back(guess.section, FoldedList(guess.guesses));
        return all;
    }();
    const std::string written = Folded(name);
    // All sections are searched for a listed word before slips are considered, so a word listed
    // for a later section is not taken for a misspelling of an earlier one.
    for (const auto& [section, words] : folded) {
        if (std::find(words.begin(), words.end(), written) != words.end()) return section;
    }
    // Slips are measured against the three sections' own names, each long enough to allow two. The
    // other words include short ones such as "Test", which are matched whole or not at all.
    for (const auto& [section, words] : folded) {
        if (IsNearMiss(written, words.front())) return section;  // the first is the section's own name
    }
    return std::nullopt;
}

// Gives advice for text keys that have reserved values, when the value written is not one of them.
// The value is in Windows-1251 and the message in UTF-8. Each stage below runs only if the ones
// before it left write empty, so the message gives a single reason.
std::optional<ValueAdvice> ReservedValueAdvice(const DefinitionKey& key, std::string_view value) {
    if (key.type != KeyType::Text || key.values.empty() || value.empty()) return std::nullopt;
    std::vector<std::string_view> exact;
    for (const KeyValue& known : key.values) {
        // Compared with case, as a value differing just in case still needs advice.
        if (known.value == value) return std::nullopt;
        // An empty reserved value cannot be offered as something to write.
        if (!known.value.empty()) exact.push_back(known.value);
    }
    const std::string shown = Quoted(cp1251::ToUtf8(value));

    ValueAdvice advice;
    std::string reason;
    std::vector<std::string_view> write;
    for (std::string_view right : exact) {
        if (cp1251::EqualsNoCase(value, right)) {
            // Set in this stage alone, so a caller can tell a mere difference in case from a wrong
            // word.
            advice.caseOnly = true;
            reason = "плеер различает регистр букв";
            write = {right};
        }
    }
    if (write.empty()) {
        const std::string_view unquoted = Unquoted(value);
        std::string lookAlike;
        // Records whether a letter was in fact replaced. Without it, a quoted "YES" in plain Latin
        // letters would be blamed on Russian letters; as it is, it goes on to the word families.
        bool cyrillic = false;
        for (char c : unquoted) {
            const char latin = LatinLookAlike(static_cast<unsigned char>(c));
            cyrillic = cyrillic || latin != 0;
            lookAlike += latin ? latin : c;
        }
        for (std::string_view right : exact) {
            // Different sizes show that quotation marks were taken off. The rest has to match
            // exactly here, while the look-alike test ignores case.
            if (unquoted.size() != value.size() && unquoted == right) {
                reason = "кавычки входят в значение";
                write = {right};
            } else if (cyrillic && cp1251::EqualsNoCase(lookAlike, right)) {
                reason = "в нём русские буквы, похожие на латинские";
                write = {right};
            }
        }
    }
    if (write.empty()) {
        const Family family = FamilyOf(Unquoted(value));
        // A family counts only through the exact values this key has: "да" suggests yes where the
        // key knows yes. "нет" suggests net where the key knows net, and otherwise ends without
        // advice.
        for (std::string_view right : exact) {
            if (MayMean(family, right)) write.push_back(right);
        }
        // A word for "off" leaves the feature off, as meant.
        if (write.empty() && (family == Family::No || family == Family::Net)) return std::nullopt;
        // The word means nothing known, so every exact value is offered.
        if (write.empty()) write = exact;
        reason = "плеер понимает только ";
        // Lists all the exact values, even when write holds just the one that was probably meant.
        for (std::size_t i = 0; i < exact.size(); ++i) {
            if (i > 0) reason += i + 1 == exact.size() ? " и " : ", ";
            reason += Quoted(exact[i]);
        }
        reason += ", точно как написано";
    }

    // The value shown was converted to UTF-8 above. The reserved values are appended as they are,
    // though they were compared with Windows-1251 bytes, which works for both encodings only while
    // they are plain ASCII.
    advice.message = shown + " не действует: " + reason + ". Сейчас " + std::string(key.otherValues) + ". Напишите ";
    for (std::size_t i = 0; i < write.size(); ++i) {
        if (i > 0) advice.message += " или ";
        std::string_view meaning;
        // write holds bare values, so the meaning is looked up again. Its entries all come from
        // key.values, so the search finds one.
        for (const KeyValue& known : key.values) {
            if (known.value == write[i]) meaning = known.meaning;
        }
        advice.message += std::string(key.name) + "=" + std::string(write[i]) + " (" + std::string(meaning) + ")";
    }
    return advice;
}

}  // namespace quizora::checker

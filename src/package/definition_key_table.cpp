/*
 * Holds the catalogue of definition keys, with the Russian texts that explain each one, and the
 * lookups over it. A section name becomes a KeySection through SectionOfName, which
 * FindDefinitionKey needs beside the key's name; DefinitionKeys gives the whole catalogue instead,
 * and the title functions turn a row's enum values into words. Everything is constant data except
 * an index built on the first lookup, and results point into the table, so they last as long as
 * the program. The Russian texts are plain UTF-8 literals, unlike the core's Windows-1251 text.
 */
#include "package/definition_key_table.h"

#include <array>
#include <vector>

#include "package/cp1251.h"
#include "package/definition_keys.h"

namespace quizora {
namespace {

// One entry is enough because every other value has the same result, which the Random row gives in
// the text after its list. The other one-entry lists follow the same pattern.
constexpr std::array<KeyValue, 1> RandomValues = {{
    {values::Yes, "вопросы задаются в случайном порядке, у каждого ученика своём"},
}};

// The value decides which other setting counts: with 0 it is Kolvo, with 1 the [Themes] section. A
// value such as 2 has no entry and falls to the row's text, by which all questions are asked.
constexpr std::array<KeyValue, 2> KolvoTypeValues = {{
    {"0", "задаётся Kolvo случайно выбранных вопросов (без Kolvo — все вопросы)"},
    {"1", "вопросы выбираются по темам: сколько из какой темы, говорит раздел [Themes]"},
}};

constexpr std::array<KeyValue, 1> NazadValues = {{
    {values::Yes, "есть кнопка «<-Назад»: можно вернуться к прежним вопросам и изменить ответ"},
}};

// The value also sets the unit of Time: Time=20 in [Questions] means 20 minutes for the whole test
// with the first entry, but 20 seconds for the first question, if it has no Time of its own, with
// the second. Other values leave the time unlimited, so the second entry is not the same as
// leaving the key out.
constexpr std::array<KeyValue, 2> GeneralTimeValues = {{
    {values::Da, "одно ограничение на весь тест: Time минут"},
    {values::Net, "у каждого вопроса своё время: его ключ Time, в секундах"},
}};

constexpr std::array<KeyValue, 1> ProtocolValues = {{
    {values::Da, "в окне результатов щелчок по строке протокола показывает вопрос, верный ответ и объяснение"},
}};

// An unlisted value is no fallback to TXT here: it switches the report off, and the autosaved
// results sheet with it. Format=PDF would therefore save no report, either by the button or
// automatically.
constexpr std::array<KeyValue, 3> FormatValues = {{
    {"", "то же, что TXT"},
    {values::Txt, "текстовый отчёт, файл .txt"},
    {values::Qzl, "файл журнала .qzl: тот же отчёт, зашифрованный; прочесть его можно командой quizora-pack log"},
}};

// Works together with AutoSavePath: the answer file is described as a third file written by
// autosave, so Answers without a folder produces none.
constexpr std::array<KeyValue, 1> AnswersValues = {{
    {values::Da, "при автосохранении рядом с отчётом и ведомостью сохраняется файл ответов .json"},
}};

// Shared by Bold, Italic and UnderLine, the rows of type Flag. They give no text for unlisted
// values, so a list of values does not imply that such a text is present.
constexpr std::array<KeyValue, 2> FlagValues = {{
    {"0", "нет"},
    {"1", "да"},
}};

// Each entry is tied to its own threshold key, and the other threshold then plays no part. With
// procent and Zachet=60 a student at exactly 60 passes, since the rows ask for a value not below
// the threshold.
constexpr std::array<KeyValue, 2> ZachetOptionsValues = {{
    {values::Procent, "зачёт по проценту: процент ученика сравнивается с Zachet"},
    {values::Balls, "зачёт по баллам: сумма баллов сравнивается с ZachetBalls"},
}};

// The row has type Text although the value looks like a number. With Version=3 a question written
// as "a#b" takes two lines; otherwise the # stays visible.
constexpr std::array<KeyValue, 1> VersionValues = {{
    {values::Version3, "в текстах вопросов знак # начинает новую строку, пустые строки пропускаются"},
}};

// The numbers have to agree with typeOtvet in AnswerModes, which AnswerModeOf compares. The
// fallback agrees too: a TypeOtvet of 7 matches no mode there and gives Choice, and the row says
// that other values act as 0.
constexpr std::array<KeyValue, 3> TypeOtvetValues = {{
    {"0", "выбор вариантов: ученик отмечает флажками один или несколько, возможен частично верный ответ"},
    {"1", "ввод ответа: ученик набирает ответ на клавиатуре"},
    {"2", "упорядочивание: ученик расставляет варианты в верном порядке"},
}};

using S = KeySection;
using T = KeyType;
using G = KeyGroup;
using N = KeyNaming;

// Rows of one group stand together. The text before the bool is the default; the bool is true in
// six question rows (Media, TypeOtvet, 1…N, KeyBoard, Str and Theme), whose value carries over
// from the question or variant before. The list of values is followed by what an unlisted value
// does. The last field is a set of answer modes, 0 outside questions; by keyTableBit, choice and
// ordering make 1 | 4 = 5. Names of rows that are not Exact are labels, not text to match. The
// array size has to follow the number of rows.
constexpr std::array<DefinitionKey, 41> Table = {{
    // Order and selection
    {S::Questions, keys::Random, N::Exact, T::Text, G::Selection, "Перемешать вопросы", "по порядку, как в файле",
     false, RandomValues, "вопросы идут по порядку, как в файле",
     "Перемешивает вопросы: каждый ученик получает их в своём случайном порядке.", "yes", 0},
    {S::Questions, keys::KolvoType, N::Exact, T::WholeNumber, G::Selection, "Как выбирать вопросы", "0", false,
     KolvoTypeValues, "задаются все вопросы",
     "Как выбрать вопросы для ученика: заданное число случайных вопросов (0) или по нескольку из каждой темы (1).",
     "0", 0},
    {S::Questions, keys::Kolvo, N::Exact, T::NumberAsText, G::Selection, "Сколько вопросов задать", "все вопросы", false,
     {}, {},
     "Сколько вопросов задать при KolvoType=0. Вопросы выбираются случайно и идут в порядке файла (с Random=yes — "
     "вперемешку). Действует от 3: при 1 и 2, как и при числе больше числа вопросов, задаются все. Не число при "
     "KolvoType=0 — тест не запустится.",
     "10", 0},
    {S::Questions, keys::Nazad, N::Exact, T::Text, G::Selection, "Разрешить возврат к вопросам", "возврата нет", false,
     NazadValues, "кнопки «Назад» нет: ответ на вопрос дают один раз",
     "Разрешает вернуться к прежним вопросам кнопкой «<-Назад» и ответить заново; новый ответ заменяет прежний.",
     "yes", 0},

    // Time limits
    {S::Questions, keys::GeneralTime, N::Exact, T::Text, G::TimeLimits, "Ограничение времени", "время не ограничено",
     false, GeneralTimeValues, "время не ограничено",
     "Ограничивает время: на весь тест или на каждый вопрос отдельно. Оставшееся время видно ученику. Когда "
     "время теста выходит, тест заканчивается, а вопрос на экране не засчитывается.",
     "da", 0},
    {S::Questions, keys::Time, N::Exact, T::NumberAsText, G::TimeLimits, "Время", "нет", false, {}, {},
     "При GeneralTime=da — минуты на весь тест (от 1). При GeneralTime=net — секунды на первый вопрос, если у него "
     "нет своего Time. Не число при GeneralTime=da или GeneralTime=net — тест не запустится.",
     "20", 0},

    // Passwords
    {S::Questions, keys::PassTest, N::Exact, T::Text, G::Passwords, "Пароль для начала теста", "нет пароля", false,
     {}, {},
     "Пароль для начала теста. Если он задан, программа при запуске сначала спрашивает его; неверный пароль или "
     "закрытое окно пароля сразу завершают программу. Пароль сравнивается точно: с учётом регистра букв и пробелов.",
     "начало", 0},
    {S::Questions, keys::Parol, N::Exact, T::Text, G::Passwords, "Пароль для выхода", "нет пароля", false, {}, {},
     "Пароль для выхода из программы. Когда тестирование начато, выйти из программы (и из окна результатов) можно "
     "только после ввода этого пароля; неверный пароль оставляет ученика на месте. Сравнивается точно, с учётом "
     "регистра букв.",
     "учитель", 0},
    {S::Questions, keys::Lauch, N::Exact, T::Text, G::Passwords, "Запрет второй копии", "копий сколько угодно", false,
     {}, {},
     "Имя, которое не даёт запустить вторую копию теста на том же компьютере, пока работает первая: вторая "
     "закрывается сразу, без сообщения. Тесты с одинаковым именем тоже не работают одновременно.",
     "Физика-9", 0},

    // Marks and the pass verdict
    {S::Questions, keys::Otmetka, N::Exact, T::NumberAsText, G::Grading, "Высшая оценка", "5", false, {}, {},
     "Высшая оценка шкалы. Оценка — это Otmetka, умноженная на процент ученика и делённая на 100, с двумя знаками "
     "после запятой: при Otmetka=5 и 68% — 3,40.",
     "5", 0},
    {S::Questions, keys::ZachetOptions, N::Exact, T::Text, G::Grading, "Зачёт", "без зачёта", false,
     ZachetOptionsValues, "результат «зачтено»/«не зачтено» не выводится",
     "Выставлять ли «зачтено»/«не зачтено» и по чему: по проценту верных ответов или по сумме баллов.", "procent", 0},
    {S::Questions, keys::Zachet, N::Exact, T::NumberAsText, G::Grading, "Порог зачёта, %", "нет (без зачёта)", false,
     {}, {},
     "Порог зачёта в процентах при ZachetOptions=procent: зачтено, если процент не меньше порога. Пусто или 0 — без "
     "зачёта.",
     "60", 0},
    {S::Questions, keys::ZachetBalls, N::Exact, T::NumberAsText, G::Grading, "Порог зачёта, баллы", "нет (без зачёта)",
     false, {}, {},
     "Порог зачёта в баллах при ZachetOptions=balls: зачтено, если сумма баллов не меньше порога. Пусто или 0 — без "
     "зачёта.",
     "10", 0},

    // Results: what is shown and saved
    {S::Questions, keys::Protocol, N::Exact, T::Text, G::Results, "Показывать верные ответы", "не показывать", false,
     ProtocolValues, "верные ответы не показываются",
     "Разрешает ученику после теста посмотреть верный ответ и объяснение к любому вопросу, по которому есть строка "
     "протокола.",
     "da", 0},
    {S::Questions, keys::Format, N::Exact, T::Text, G::Results, "Вид отчёта", "TXT", false, FormatValues,
     "отчёт не сохраняется вовсе: ни кнопкой, ни автоматически (ведомость при автосохранении тоже)",
     "В каком виде сохраняется отчёт с протоколом: кнопкой «Сохранить отчет» и при автосохранении.", "TXT", 0},
    {S::Questions, keys::AutoSavePath, N::Exact, T::Text, G::Results, "Папка автосохранения",
     "не сохранять автоматически", false, {}, {},
     "Папка, в которую по окончании теста сами, без вопросов ученику, сохраняются отчёт и ведомость: "
     "«Тест_Фамилия Имя.txt» (или .qzl) и «Тест_Фамилия Имя.htm». Пишите полный путь (D:\\Результаты или "
     "\\\\сервер\\класс): относительный путь отсчитывается от папки, из которой запущен тест.",
     "D:\\Результаты", 0},
    {S::Questions, keys::Answers, N::Exact, T::Text, G::Results, "Сохранять ответы для анализа", "не сохранять", false,
     AnswersValues, "файл ответов не сохраняется, автосохранение пишет только отчёт и ведомость",
     "Сохранять ли для анализа теста ответ ученика на каждый вопрос: тогда автосохранение (AutoSavePath) кладёт "
     "рядом с отчётом и ведомостью третий файл под тем же именем, «Тест_Фамилия Имя.json», — по каждому заданному "
     "вопросу его раздел, отмеченные варианты, введённый ответ или порядок, баллы и время на вопрос. По файлам "
     "ответов класса команда quizora-pack gather показывает, какие вопросы оказались слишком трудными или слишком "
     "лёгкими.",
     "da", 0},
    {S::Questions, keys::Discipline, N::Exact, T::Text, G::Results, "Дисциплина", "«неизвестно»", false, {}, {},
     "Название предмета для столбца «Дисциплина» ведомости.", "Физика", 0},
    {S::Questions, keys::AvtorName, N::Exact, T::Text, G::Results, "Преподаватель", "«отсутствует»", false, {}, {},
     "Имя преподавателя для столбца «Преподаватель» ведомости.", "Иванова А. П.", 0},

    // Personal data
    {S::Questions, keys::Fio, N::Exact, T::Text, G::PersonalData, "Подпись первого поля", "«Ф.И.О»", false, {}, {},
     "Подпись первого поля личных данных. Она же стоит в отчёте и в заголовке столбца ведомости, а введённый "
     "в поле текст входит в имена файлов автосохранения.",
     "Фамилия и имя", 0},
    {S::Questions, keys::Group, N::Exact, T::Text, G::PersonalData, "Подпись второго поля", "«Группа»", false, {}, {},
     "Подпись второго поля личных данных (например, «Класс»). Она же стоит в отчёте и в заголовке столбца ведомости.",
     "Класс", 0},

    // Font and colour
    {S::Questions, keys::Font, N::Exact, T::Text, G::Font, "Шрифт", "шрифт системы", false, {}, {},
     "Имя шрифта для текста вопроса, вариантов, поля ответа и протокола. Без него остальные настройки шрифта не "
     "действуют.",
     "Arial", 0},
    {S::Questions, keys::FontSize, N::Exact, T::WholeNumber, G::Font, "Размер шрифта", "размер системы", false, {}, {},
     "Размер шрифта в пунктах.", "12", 0},
    {S::Questions, keys::Color, N::Exact, T::WholeNumber, G::Font, "Цвет шрифта", "чёрный", false, {}, {},
     "Цвет шрифта числом вида $BBGGRR (синий, зелёный, красный — по две шестнадцатеричные цифры): 0 — чёрный, "
     "$0000FF — красный, $008000 — зелёный, $FF0000 — синий, $800000 — тёмно-синий.",
     "$800000", 0},
    {S::Questions, keys::Bold, N::Exact, T::Flag, G::Font, "Жирный", "0", false, FlagValues, {}, "Жирный шрифт.", "1",
     0},
    {S::Questions, keys::Italic, N::Exact, T::Flag, G::Font, "Курсив", "0", false, FlagValues, {}, "Курсив.", "1", 0},
    {S::Questions, keys::UnderLine, N::Exact, T::Flag, G::Font, "Подчёркнутый", "0", false, FlagValues, {},
     "Подчёркнутый шрифт.", "1", 0},

    // [Version]
    {S::Version, keys::Version, N::Exact, T::Text, G::Version, "Версия", "нет", false, VersionValues,
     "тексты вопросов показываются как написаны, знак # виден",
     "Версия записи текстов вопросов. Version=3 позволяет писать вопрос в несколько строк.", "3", 0},

    // [Themes]
    {S::Themes, "название темы", N::ThemeName, T::NumberAsText, G::Themes, "Вопросов из темы",
     "число предыдущей темы; у первой темы обязательно", false, {}, {},
     "Сколько вопросов задать из темы при KolvoType=1. Ключ — название темы, как в ключах Theme вопросов; регистр "
     "букв в нём не важен (Планеты и ПЛАНЕТЫ — одна тема), как у всех ключей. Значение — от 1 до числа вопросов "
     "темы. Если сумма всех чисел равна числу вопросов, задаются все вопросы по порядку.",
     "2", 0},

    // A question: text, media, explanation
    {S::Question, keys::Vopros, N::Exact, T::Text, G::QuestionText, "Текст вопроса",
     "пусто (при Version=3 — текст предыдущего вопроса)", false, {}, {},
     "Текст вопроса. При [Version] Version=3 каждый знак # начинает новую строку.", "Какая планета ближе всех к Солнцу?",
     ForEveryMode},
    {S::Question, keys::Media, N::Exact, T::Text, G::QuestionText, "Картинка, звук или видео",
     "медиа предыдущего вопроса", true, {}, {},
     "Имя файла из теста, который показывается или проигрывается с вопросом. Вид файла определяется по тексту после "
     "первой точки имени: JPG, JPEG, GIF, BMP, PNG — картинка; WAV, MP3, WMA — звук; MPG — видео. Пустое значение "
     "(«Media=») — без медиа.",
     "solnce.jpg", ForEveryMode},
    {S::Question, keys::Obver, N::Exact, T::Text, G::QuestionText, "Объяснение ответа", "«отсутствует»", false, {}, {},
     "Объяснение верного ответа; ученик видит его после теста в просмотре верного ответа (при Protocol=da).",
     "Меркурий — ближайшая к Солнцу планета.", ForEveryMode},

    // A question: answer mode, variants, the correct answer
    {S::Question, keys::TypeOtvet, N::Exact, T::WholeNumber, G::QuestionAnswer, "Вид ответа",
     "как у предыдущего вопроса (у первого — 0)", true, TypeOtvetValues, "выбор вариантов, как при 0",
     "Как ученик отвечает на вопрос.", "0", ForEveryMode},
    {S::Question, keys::NumberOtvet, N::Exact, T::NumberAsText, G::QuestionAnswer, "Число вариантов", "нет", false, {},
     {},
     "Число вариантов N; сами варианты — ключи 1, 2, …, N. Без него (или не числом) вопрос не показывается и "
     "тестирование на нём останавливается.",
     "4", ForChoice | ForOrdering},
    {S::Question, "1…N", N::VariantNumber, T::Text, G::QuestionAnswer, "Вариант",
     "текст предыдущего варианта (у первого — пусто)", true, {}, {},
     "Тексты вариантов: ключ 1 — первый вариант, 2 — второй и так далее до NumberOtvet. Для выбора они "
     "показываются по порядку номеров, для упорядочивания — вперемешку.",
     "Меркурий", ForChoice | ForOrdering},
    {S::Question, keys::TrueOtvet, N::Exact, T::Text, G::QuestionAnswer, "Верные варианты", "нет", false, {}, {},
     "Номера верных вариантов: 2 или 1,3. Номера разделяет любой знак, кроме цифр; 13 — это вариант 13. Каждый "
     "отмеченный верный вариант даёт свою долю баллов, каждый отмеченный неверный одну долю отнимает.",
     "1", ForChoice},
    {S::Question, keys::KeyBoard, N::Exact, T::Text, G::QuestionAnswer, "Верный ответ",
     "верный ответ предыдущего вопроса", true, {}, {},
     "Верный ответ для ввода с клавиатуры. Регистр букв не важен (русских тоже), пробелы по краям ответа ученика "
     "отбрасываются (кроме вопросов со своим временем), а всё остальное — пробелы внутри, точки, запятые — должно "
     "совпасть точно.",
     "Меркурий", ForTyped},
    {S::Question, keys::Str, N::Exact, T::Text, G::QuestionAnswer, "Верный порядок",
     "верный порядок предыдущего вопроса", true, {}, {},
     "Тексты вариантов в верном порядке, после каждого — знак #, и после последнего тоже: Меркурий#Венера#Земля#. "
     "Сравнивается точно, с учётом регистра букв.",
     "Меркурий#Венера#Земля#", ForOrdering},

    // A question: points, theme, own time
    {S::Question, keys::Ball, N::Exact, T::NumberAsText, G::QuestionOther, "Баллы", "нет: ответ не засчитывается",
     false, {}, {},
     "Баллы за верный ответ, целое число. За частично верный выбор вариантов начисляется часть баллов. Без Ball "
     "(или не числом) ответ на вопрос не засчитывается вовсе.",
     "1", ForEveryMode},
    {S::Question, keys::Theme, N::Exact, T::Text, G::QuestionOther, "Тема", "тема предыдущего вопроса", true, {}, {},
     "Тема вопроса. По темам выбираются вопросы при KolvoType=1 и считаются баллы по темам в результатах.",
     "Планеты", ForEveryMode},
    {S::Question, keys::Time, N::Exact, T::NumberAsText, G::QuestionOther, "Время на вопрос, с",
     "без ограничения (у первого вопроса — Time из [Questions])", false, {}, {},
     "Секунды на этот вопрос при GeneralTime=net. Когда время выходит, ответ принимается как есть и показывается "
     "следующий вопрос; в выборе вариантов при этом отмечаются все варианты, что обычно неверно.",
     "30", ForEveryMode},
}};

}  // namespace

// The span views the static table without copying it. It includes the two rows whose names are
// labels, so a caller that matches names itself has to look at naming too.
std::span<const DefinitionKey> DefinitionKeys() { return Table; }

// Exact names win over patterns: the index is tried first, then the variant and theme rows of the
// section. An unknown name such as "Foo" gives null in a question, while in [Themes] it gives the
// theme row. Callers must test for null and must not free the result.
const DefinitionKey* FindDefinitionKey(KeySection section, std::string_view name) {
    // Tools look up every key of a definition, millions in a generated one:
    // the exact names are kept by their length, so a lookup compares a few.
    constexpr std::size_t Longest = 16;
    // Built once, on the first call, and only read afterwards; other threads that arrive meanwhile
    // wait for it. The lists hold pointers into the static Table, so they do not dangle.
    static const auto byLength = [] {
        std::array<std::vector<const DefinitionKey*>, Longest + 1> lists;
        for (const DefinitionKey& key : Table) {
            // With at(), an Exact name over 16 bytes throws std::out_of_range on the first lookup
            // instead of writing past the array; Longest then has to grow. The label of the theme
            // row, 25 bytes in UTF-8, is kept out by the naming test.
            if (key.naming == KeyNaming::Exact) lists.at(key.name.size()).push_back(&key);
        }
        return lists;
    }();
    // A longer name cannot equal an Exact one, and would index past the last list. It still goes
    // on to the patterns below, since a theme may have a long name.
    if (name.size() <= Longest) {
        // Upper-casing maps one byte to one byte, so names that differ just in case share a list:
        // "KOLVO" and "Kolvo" both look in list 5.
        for (const DefinitionKey* key : byLength[name.size()]) {
            // The section test is needed because one name can occur in two sections, as Time does.
            if (key->section == section && cp1251::EqualsNoCase(name, key->name)) return key;
        }
    }
    // The player reads variants "1" to "N": decimal numbers without a leading zero.
    const bool variantNumber = !name.empty() && name.front() != '0' &&
                               name.find_first_not_of("0123456789") == std::string_view::npos;
    // "10" counts as a variant number; "0", "01", "1a" and the empty name do not. The question's
    // NumberOtvet is not known here, so "999" is accepted as well.
    for (const DefinitionKey& key : Table) {
        if (key.section != section) continue;
        if (key.naming == KeyNaming::VariantNumber && variantNumber) return &key;
        // The name is not tested, because each theme is a key of its own and may be called
        // anything, digits included. An Exact row added to [Themes] would still be found first.
        if (key.naming == KeyNaming::ThemeName) return &key;
    }
    return nullptr;
}

// Never fails: whatever is not one of the three reserved names is taken for a question. The name
// is compared whole and without regard to case, so "themes" is Themes, but "[Themes]" with its
// brackets would be a question.
KeySection SectionOfName(std::string_view sectionName) {
    if (cp1251::EqualsNoCase(sectionName, keys::Questions)) return KeySection::Questions;
    if (cp1251::EqualsNoCase(sectionName, keys::VersionSection)) return KeySection::Version;
    if (cp1251::EqualsNoCase(sectionName, keys::Themes)) return KeySection::Themes;
    return KeySection::Question;
}

// The bracketed text is for display and cannot be fed back to SectionOfName, which expects the
// bare name. Question sections have no fixed name, so they share a general word.
std::string_view SectionTitle(KeySection section) {
    switch (section) {
        case KeySection::Questions: return "[Questions]";
        case KeySection::Version: return "[Version]";
        case KeySection::Themes: return "[Themes]";
        // Listing the case and having no default lets compilers warn about a new section that is
        // not handled; the return after the switch also covers values outside the enum.
        case KeySection::Question: break;
    }
    return "[вопрос]";
}

// NumberAsText and WholeNumber share one word, so the result cannot be mapped back to a KeyType;
// code that has to tell them apart must use the enum.
std::string_view KeyTypeName(KeyType type) {
    switch (type) {
        case KeyType::Text: return "текст";
        case KeyType::NumberAsText:
        case KeyType::WholeNumber: return "число";
        case KeyType::Flag: break;
    }
    return "0 или 1";
}

// Groups are finer than sections: the rows of [Questions] spread over seven of them and those of a
// question over three, while [Version] and [Themes] have one each. A new group needs a case here,
// or its rows appear under the title of QuestionOther.
std::string_view KeyGroupTitle(KeyGroup group) {
    switch (group) {
        case KeyGroup::Selection: return "Порядок и выбор вопросов";
        case KeyGroup::TimeLimits: return "Ограничение времени";
        case KeyGroup::Passwords: return "Пароли и запуск";
        case KeyGroup::Grading: return "Оценка и зачёт";
        case KeyGroup::Results: return "Результаты: что видит ученик и что сохраняется";
        case KeyGroup::PersonalData: return "Поля личных данных";
        case KeyGroup::Font: return "Шрифт и цвет";
        case KeyGroup::Version: return "Раздел [Version]";
        case KeyGroup::Themes: return "Раздел [Themes]";
        case KeyGroup::QuestionText: return "Текст вопроса, медиа и объяснение";
        case KeyGroup::QuestionAnswer: return "Вид ответа, варианты и верный ответ";
        case KeyGroup::QuestionOther: break;
    }
    return "Баллы, тема и время вопроса";
}

}  // namespace quizora

#include "settings_table.h"

namespace quizora::studio {

namespace {

const char* const Start = "Начало теста";
const char* const Questions = "Вопросы и время";
const char* const Grading = "Оценка";
const char* const Results = "Результаты";
const char* const Look = "Шрифт вопросов";

std::vector<SettingChoice> YesNo(const char* yes, const char* yesLabel) {
    return {{"", "нет"}, {yes, yesLabel}};
}

std::vector<SettingChoice> Flag() { return {{"", "нет"}, {"1", "да"}}; }

}  // namespace

const std::vector<SettingField>& SettingFields() {
    static const std::vector<SettingField> fields = {
        {"Discipline", Start, "Дисциплина", "Предмет, который назван в ведомости. Пусто - «неизвестно».",
         SettingKind::Text, {}},
        {"AvtorName", Start, "Автор теста", "Преподаватель, который назван в ведомости. Пусто - «отсутствует».",
         SettingKind::Text, {}},
        {"Fio", Start, "Подпись первого поля", "Что ученик вводит первым. Пусто - «Ф.И.О».", SettingKind::Text, {}},
        {"Group", Start, "Подпись второго поля", "Что ученик вводит вторым. Пусто - «Группа».", SettingKind::Text, {}},
        {"PassTest", Start, "Пароль для запуска", "Без него тест не начнётся. Пусто - пароля нет.",
         SettingKind::Password, {}},
        {"Parol", Start, "Пароль для выхода", "Нужен, чтобы закрыть программу до конца теста. Пусто - достаточно подтверждения.",
         SettingKind::Password, {}},
        {"Lauch", Start, "Запрет второй копии",
         "Имя, по которому тест узнаёт свою уже запущенную копию на этом компьютере. Пусто - копий может быть сколько угодно.",
         SettingKind::Text, {}},

        {"Random", Questions, "Порядок вопросов", "Перемешивать ли вопросы для каждого ученика.", SettingKind::Choice,
         YesNo("yes", "перемешивать")},
        {"KolvoType", Questions, "Сколько вопросов задать",
         "Все вопросы, заданное число случайных вопросов или по числу из каждой темы (вкладка «Темы»). Без значения - "
         "случайные вопросы, как при значении 0.",
         SettingKind::Choice,
         {{"", "не задано (как случайные)"}, {"0", "случайные, сколько указано ниже"}, {"1", "по темам"},
          {"2", "все вопросы"}}},
        {"Kolvo", Questions, "Число случайных вопросов", "Действует при выборе случайных вопросов, начиная с 3.",
         SettingKind::Number, {}},
        {"Nazad", Questions, "Возврат к вопросам", "Может ли ученик вернуться к предыдущим вопросам.",
         SettingKind::Choice, YesNo("yes", "разрешён")},
        {"GeneralTime", Questions, "Ограничение времени",
         "На весь тест (минуты ниже) или на каждый вопрос (секунды в самом вопросе).", SettingKind::Choice,
         {{"", "нет"}, {"da", "на весь тест"}, {"net", "на каждый вопрос"}}},
        {"Time", Questions, "Время",
         "На весь тест - минуты (от 1). На каждый вопрос - секунды для вопросов без своего времени.",
         SettingKind::Number, {}},

        {"ZachetOptions", Grading, "Зачёт", "По какому числу решается «зачтено» или «не зачтено».",
         SettingKind::Choice, {{"", "не выставляется"}, {"procent", "по проценту"}, {"balls", "по баллам"}}},
        {"Zachet", Grading, "Порог зачёта, %", "Зачёт по проценту: наименьший процент для зачёта.",
         SettingKind::Number, {}},
        {"ZachetBalls", Grading, "Порог зачёта, баллы", "Зачёт по баллам: наименьшее число баллов для зачёта.",
         SettingKind::Number, {}},
        {"Otmetka", Grading, "Высшая оценка", "Оценка = высшая оценка × процент ÷ 100. Пусто - 5.",
         SettingKind::Number, {}},

        {"Protocol", Results, "Правильные ответы", "Может ли ученик после теста открыть правильный ответ и пояснение.",
         SettingKind::Choice, YesNo("da", "показывать")},
        {"Format", Results, "Файл отчёта", "В каком виде сохраняется отчёт ученика.", SettingKind::Choice,
         {{"", "текстовый (по умолчанию)"}, {"TXT", "текстовый"}, {"QZL", "зашифрованный журнал"},
          {"NONE", "не сохранять"}}},
        {"AutoSavePath", Results, "Папка для автосохранения",
         "Куда результаты сохраняются сами в конце теста. Пусто - ученик сохраняет их сам.", SettingKind::Text, {}},

        {"Font", Look, "Шрифт", "Шрифт текста вопроса и ответов. Пусто - остальные настройки шрифта не действуют.",
         SettingKind::Text, {}},
        {"FontSize", Look, "Размер", "Размер шрифта в пунктах.", SettingKind::Number, {}},
        {"Color", Look, "Цвет", "Цвет шрифта числом вида 0x00BBGGRR (0 - чёрный).", SettingKind::Number, {}},
        {"Bold", Look, "Полужирный", "", SettingKind::Choice, Flag()},
        {"Italic", Look, "Курсив", "", SettingKind::Choice, Flag()},
        {"UnderLine", Look, "Подчёркнутый", "", SettingKind::Choice, Flag()},
    };
    return fields;
}

int ChoiceIndex(const SettingField& field, const std::string& value) {
    for (std::size_t i = 0; i < field.choices.size(); ++i) {
        if (field.choices[i].value == value) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace quizora::studio

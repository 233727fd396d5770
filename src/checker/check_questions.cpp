// The checks of the question sections: answer mode, text, time, variants,
// correct answers and order.
#include <set>
#include <string>
#include <vector>

#include "checker/check_guesses.h"
#include "checker/checker.h"
#include "checker/order_match.h"
#include "package/definition_keys.h"
#include "package/definition_rules.h"
#include "package/numbers.h"
#include "package/question_reader.h"

namespace quizora::checker::rules {
namespace {

// A question with more variants than this is not expanded variant by
// variant; the player would hardly show it either.
constexpr std::int32_t ExpandableVariants = 10000;

// The value of a run of decimal digits, or nothing when it exceeds any
// variant count the player could read.
std::optional<std::int64_t> DigitsValue(std::string_view digits) {
    // Skips leading zeros but keeps the last digit: "007" gives 7 and "000" gives 0. The caller
    // must pass digits only, since the loop below does not check characters.
    std::size_t pos = 0;
    while (pos + 1 < digits.size() && digits[pos] == '0') ++pos;
    // Ten significant digits reach at most 9999999999, which fits in 64 bits but not in 32, so the
    // sum cannot overflow. Callers treat an empty result as a number out of range.
    if (digits.size() - pos > 10) return std::nullopt;
    std::int64_t value = 0;
    for (; pos < digits.size(); ++pos) value = value * 10 + (digits[pos] - '0');
    return value;
}

std::string ModeName(AnswerMode mode) {
    switch (mode) {
        case AnswerMode::Typed: return "ввод ответа";
        case AnswerMode::Ordering: return "упорядочивание";
        // Choice leaves the switch for the final return, so every path returns a text.
        case AnswerMode::Choice: break;
    }
    return "выбор вариантов";
}

}  // namespace

// Builds questionList_, then walks it once in text order, passing one CarriedKeys through all
// questions. Each pass adds exactly one entry to facts_, also for a skipped section, so both lists
// keep the same order and length. The helpers read version_, generalTime_, time_, media_ and
// lastOfName_, which must be filled before this call.
void Checker::CheckQuestions() {
    // The question list as QuestionSections makes it, by section.
    QuestionSectionFilter filter;
    // One filter serves the whole walk, because a reserved name is a question only when it is
    // repeated, and that depends on the sections already seen.
    for (const auto& section : ini_.Sections()) {
        if (filter.IsQuestion(section.name)) questionList_.push_back(lastOfName_[IndexOf(section)]);
    }
    facts_.reserve(questionList_.size());
    if (questionList_.empty()) {
        Error("no-questions", 1, nullptr, {}, "в определении нет ни одного вопроса: тест не запустится");
        return;
    }
    // What the player carries from one question to the next, taken in
    // the order of the text (the order of a test without "Random").
    CarriedKeys carried;
    for (std::size_t index = 0; index < questionList_.size(); ++index) {
        const Section* section = questionList_[index];
        QuestionFacts facts;
        facts.live = section;
        facts.theme = Find(section, keys::Theme);
        // A misnamed section leaves before carried is touched, so the next question is checked
        // against what the question before this one left behind. Its facts go in without a ball.
        if (MisnamedSection(section)) {
            facts_.push_back(std::move(facts));
            continue;
        }

        const QuestionKeys own = ReadQuestionKeys(ini_, section->name);
        const Entry* typeOtvet = Find(section, keys::TypeOtvet);
        // Both warnings name carried.mode, which is still the mode of the previous question at
        // this point. They must therefore stay above TakeMode. Inheriting Choice is not reported.
        if (typeOtvet && !own.mode)
            Warning("typeotvet-not-number", typeOtvet->line, section, typeOtvet->key,
                    Quoted(typeOtvet->value) + " не является числом: режим ответа берётся от предыдущего вопроса (" +
                        ModeName(carried.mode) + ")");
        else if (!typeOtvet && index > 0 && carried.mode != AnswerMode::Choice)
            Warning("mode-inherited", section->line, section, keys::TypeOtvet,
                    "нет ключа TypeOtvet: вопрос берёт режим предыдущего вопроса (" + ModeName(carried.mode) +
                        "), а просмотр верного ответа покажет его как выбор вариантов");
        const AnswerMode mode = carried.TakeMode(own);
        // Compares the number as written with the number of the mode it led to. TypeOtvet=7 gives
        // Choice, whose number is 0, and 7 differs from 0, so it is reported; 0, 1 and 2 pass. The
        // dereference relies on own.mode being set only when the key exists.
        if (own.mode && ParseIniInteger(typeOtvet->value, 0) != InfoOf(mode).typeOtvet)
            Warning("typeotvet-other", typeOtvet->line, section, typeOtvet->key,
                    Quoted(typeOtvet->value) + ": плеер знает 0 (выбор вариантов), 1 (ввод ответа) и 2 (упорядочивание), а любое другое "
                        "число означает выбор вариантов, как 0: вопросу нужны NumberOtvet, варианты и TrueOtvet");

        // Copied before TakeTypedAnswer, which may replace the carried answer with this question's
        // own. The take happens in every mode, while the check is only for typed questions.
        const std::string inheritedText = carried.typedAnswer;
        carried.TakeTypedAnswer(own);
        if (mode == AnswerMode::Typed) CheckTypedAnswer(section, Find(section, keys::KeyBoard), inheritedText);

        CheckQuestionText(section);
        CheckMedia(section, index, own, carried);
        CheckQuestionTime(section, index);

        if (mode == AnswerMode::Typed) {
            for (const auto& entry : section->entries) {
                if (IsDigits(entry.key))
                    Warning("variant-unread", entry.line, section, entry.key,
                            "в вопросе с вводом ответа (TypeOtvet=1) варианты не показываются");
            }
        } else {
            // Without a usable count there is no range to compare variant keys or correct numbers
            // with, so those checks are skipped. CheckOrder is called even then, because it also
            // has to move the carried order on.
            const auto count = CheckVariantCount(section);
            if (count) CheckVariantKeys(section, *count);
            if (count) CheckVariantTexts(section, *count);
            if (mode == AnswerMode::Choice && count) CheckCorrectVariants(section, *count);
            if (mode == AnswerMode::Ordering) CheckOrder(section, count, own, carried);
        }

        const Entry* ball = Find(section, keys::Ball);
        // A missing Ball and one that is not a number both leave facts.ball empty; only the
        // message tells them apart.
        facts.ball = ball ? TryParseNumber(ball->value) : std::nullopt;
        if (!facts.ball)
            Error("ball-invalid", LineOf(ball, section), section, keys::Ball,
                  ball ? Quoted(ball->value) + " не является целым числом: ответ на вопрос никогда не засчитывается"
                       : "нет ключа Ball (баллы за вопрос): ответ на вопрос никогда не засчитывается");

        // A repeated [Questions], [Version] or [Themes] is a question too,
        // but its keys are still read as settings.
        for (const auto& entry : IsReservedSection(section->name) ? std::vector<Entry>{} : section->entries) {
            if (!IsQuestionKey(entry.key))
                UnreadKey(section, entry, KeySection::Question, "в вопросе", IsSetting(entry.key),
                          "ключ раздела [Questions]");
        }
        facts_.push_back(std::move(facts));
    }
}

// A section meant as [Questions], [Version] or [Themes] under another
// name ("[Question]", "[Настройки]"): it is taken for a question, so
// its keys are never read. Reported once, instead of every key.
bool Checker::MisnamedSection(const Section* section) {
    if (IsReservedSection(section->name)) return false;
    // One key that belongs to questions alone is enough to take the section for a real question.
    // Keys that are also settings prove nothing, since a misnamed settings section would hold them
    // too.
    const bool looksLikeAQuestion = std::any_of(section->entries.begin(), section->entries.end(), [](const Entry& entry) {
        return FindDefinitionKey(KeySection::Question, entry.key) != nullptr && !IsSetting(entry.key);
    });
    if (looksLikeAQuestion) return false;
    const auto meant = LikelySection(section->name);
    if (!meant) return false;
    // The last branch stands for [Version], so a further reserved section would need its own
    // branch here to avoid getting that text.
    const std::string what = *meant == keys::Questions ? "настройки теста читаются только из раздела [Questions]"
                             : *meant == keys::Themes  ? "числа вопросов по темам читаются только из раздела [Themes]"
                                                       : "версия читается только из раздела [Version]";
    Error("section-name", section->line, section, {},
          "такого раздела плеер не знает и считает его вопросом, а его ключи не читает; возможно, имелось в "
          "виду [" + std::string(*meant) + "]: " + what);
    // True tells CheckQuestions to skip all other checks of this section, which would only repeat
    // the same mistake key by key.
    return true;
}

// inheritedText is the answer carried before this question, and an empty one counts as none. The
// order of the tests matters: the last branch reads keyBoard, which the first two have shown to be
// present. A KeyBoard with text gives no finding.
void Checker::CheckTypedAnswer(const Section* section, const Entry* keyBoard, const std::string& inheritedText) {
    if (keyBoard == nullptr && inheritedText.empty())
        Error("typed-no-answer", section->line, section, keys::KeyBoard,
              "у вопроса с вводом ответа нет ключа KeyBoard, и от предыдущих вопросов ответа не остаётся: "
              "верным не будет ни один ответ");
    else if (keyBoard == nullptr)
        Warning("typed-inherits-answer", section->line, section, keys::KeyBoard,
                "нет ключа KeyBoard: верным ответом станет " + Quoted(inheritedText) +
                    " от предыдущего показанного вопроса");
    else if (keyBoard->value.empty())
        Error("typed-no-answer", keyBoard->line, section, keyBoard->key,
              "пустой верный ответ: пустой ответ не принимается, поэтому верным не будет ни один ответ");
}

// The same Vopros is judged by version_: with Version3 a missing text repeats the previous one and
// "#" is a line break, otherwise the text stays blank and "#" is shown literally.
void Checker::CheckQuestionText(const Section* section) {
    const Entry* vopros = Find(section, keys::Vopros);
    if (vopros == nullptr)
        Warning("vopros-missing", section->line, section, keys::Vopros,
                version_ == values::Version3 ? "нет текста вопроса (Vopros): покажется текст предыдущего вопроса"
                                             : "нет текста вопроса (Vopros): вопрос покажется без текста");
    else if (version_ != values::Version3 && Contains(vopros->value, '#'))
        Warning("hash-in-text", vopros->line, section, vopros->key,
                "знак \"#\" разбивает текст на строки только при [Version] Version=3; сейчас он будет виден как есть");
}

void Checker::CheckQuestionTime(const Section* section, std::size_t index) {
    const Entry* time = Find(section, keys::Time);
    // Outside the "net" mode a question's own Time has no effect, so its value is not even parsed.
    // An empty "Time=" is passed over silently.
    if (generalTime_ != values::Net) {
        if (time && !time->value.empty())
            Warning("question-time-ignored", time->line, section, time->key,
                    std::string("своё время вопроса действует только при GeneralTime=net: сейчас ") +
                        (generalTime_ == values::Da ? "время ограничено на весь тест, а Time вопроса не читается"
                                                    : "время не ограничено") +
                        ". Напишите в [Questions] GeneralTime=net (или уберите Time вопроса)");
        return;
    }
    if (time && !time->value.empty() && !TryParseNumber(time->value))
        Error("not-a-number", time->line, section, time->key,
              Quoted(time->value) + " не является целым числом: на этом вопросе тестирование остановится");
    // Only the first question decides whether the per-question limit works at all, so the test
    // below is not repeated for later ones.
    if (index != 0) return;
    // A Time key in the question wins over time_ even when its value is empty; the general value
    // is used only when the key is absent. A value of 0 is then reported and 1 is accepted.
    const std::string seconds = time ? std::string(time->value) : time_;
    const auto number = TryParseNumber(seconds);
    if (!number || *number < 1)
        Warning("net-no-first-time", LineOf(time, section), section, keys::Time,
                "GeneralTime=net, но у первого вопроса нет времени больше 0 секунд (ни своего Time, ни Time в "
                "[Questions]): тогда время не ограничено ни у одного вопроса");
}

// Returns nothing only when the count is missing or not a number. Zero, negative and too large
// counts are reported but returned unchanged, so callers must cope with them: for a count of 0 the
// range 1 to N is empty and each numeric key is reported as not shown.
std::optional<std::int32_t> Checker::CheckVariantCount(const Section* section) {
    const Entry* numberOtvet = Find(section, keys::NumberOtvet);
    const auto count = numberOtvet ? TryParseNumber(numberOtvet->value) : std::nullopt;
    if (!count) {
        Error("numberotvet-invalid", LineOf(numberOtvet, section), section, keys::NumberOtvet,
              numberOtvet ? Quoted(numberOtvet->value) + " не является целым числом: вопрос не будет показан, тестирование остановится"
                          : "нет ключа NumberOtvet (число вариантов): вопрос не будет показан, тестирование остановится");
        return std::nullopt;
    }
    // A count exists only if the key does, so numberOtvet can be dereferenced from here on.
    if (*count <= 0)
        Error("numberotvet-not-positive", numberOtvet->line, section, numberOtvet->key,
              "вариантов " + U(numberOtvet->value) + ": вопрос покажется без вариантов ответа");
    if (*count > MaxVariants)
        Warning("numberotvet-too-many", numberOtvet->line, section, numberOtvet->key,
                "вариантов " + U(numberOtvet->value) + ": покажутся только первые " + std::to_string(MaxVariants));
    return count;
}

// Variant keys 1 to N: missing ones repeat the text before them, others
// are never read.
void Checker::CheckVariantKeys(const Section* section, std::int32_t count) {
    // Sorted and free of repeats, which the search for gaps below depends on; the keys may stand
    // in any order in the text.
    std::set<std::int64_t> present;
    for (const auto& entry : section->entries) {
        if (!IsDigits(entry.key)) continue;
        const auto number = DigitsValue(entry.key);
        // A lone "0" is not caught here, because its length is 1; it falls to the range test
        // below. A key too long for DigitsValue ends up there as well.
        if (entry.key.size() > 1 && entry.key.front() == '0')
            Warning("variant-unread", entry.line, section, entry.key,
                    "ключ с ведущим нулём не читается: варианты называются 1, 2, 3...");
        else if (!number || *number < 1 || *number > count)
            Warning("variant-unread", entry.line, section, entry.key,
                    "вариант не показывается: NumberOtvet=" + std::to_string(count));
        else
            present.insert(*number);
    }
    std::int64_t expected = 1;
    // Gives one warning for a whole run of missing variants, so a huge NumberOtvet does not flood
    // the report. When from is above 1, variant from - 1 is present, so the message can name it as
    // the text that is repeated.
    auto reportGap = [&](std::int64_t from, std::int64_t to) {
        if (from > to) return;
        const std::string which = from == to ? "вариант " + std::to_string(from) + " не задан"
                                             : "варианты с " + std::to_string(from) + " по " + std::to_string(to) + " не заданы";
        Warning("variant-missing", section->line, section, std::to_string(from),
                which + (from == 1 ? ": первый вариант покажется пустым" : ": покажется текст варианта " + std::to_string(from - 1)));
    };
    // With NumberOtvet=6 and keys 1, 2 and 5, the walk reports 3 to 4 on reaching 5 and sets
    // expected to 6. The call after the loop then reports 6. With no keys at all, that last call
    // covers 1 to N.
    for (std::int64_t number : present) {
        reportGap(expected, number - 1);
        expected = number + 1;
    }
    reportGap(expected, count);
}

// Variants the student cannot tell apart: empty ones and equal ones.
// Missing variants are reported by CheckVariantKeys.
void Checker::CheckVariantTexts(const Section* section, std::int32_t count) {
    // The keys are views of the entries' own texts, so the map must not outlive the section.
    std::unordered_map<std::string_view, std::int64_t> firstWithText;
    for (const auto& entry : section->entries) {
        if (!IsDigits(entry.key) || entry.key.front() == '0') continue;
        const auto number = DigitsValue(entry.key);
        // Comparing addresses keeps only the entry that Find returns for a repeated key. Otherwise
        // two lines "2=A" would be reported as variant 2 matching itself.
        if (!number || *number < 1 || *number > count || Find(section, entry.key) != &entry) continue;
        if (entry.value.empty()) {
            Warning("variant-empty", entry.line, section, entry.key,
                    "пустой вариант: ученик увидит пустую строку. Напишите текст варианта или уберите его "
                    "(и уменьшите NumberOtvet)");
            // Empty texts stay out of the map, so two empty variants are not reported as equal
            // too.
            continue;
        }
        // The first entry in text order keeps its place, and later equal ones are reported against
        // it. With 1=A, 2=B and 3=A, variant 3 is said to match variant 1. The comparison is
        // exact, including letter case.
        const auto [first, added] = firstWithText.try_emplace(entry.value, *number);
        if (!added)
            Warning("variant-duplicate", entry.line, section, entry.key,
                    "вариант совпадает с вариантом " + std::to_string(first->second) + " (" + Quoted(entry.value) +
                        "): ученик не отличит их друг от друга. Измените один из них");
    }
}

void Checker::CheckCorrectVariants(const Section* section, std::int32_t count) {
    const Entry* trueOtvet = Find(section, keys::TrueOtvet);
    const std::vector<std::string> numbers = DigitRuns(ValueOf(trueOtvet));
    const int line = LineOf(trueOtvet, section);
    if (numbers.empty()) {
        Error("trueotvet-no-digit", line, section, keys::TrueOtvet,
              std::string(trueOtvet ? "в TrueOtvet нет ни одной цифры" : "нет ключа TrueOtvet (номера верных вариантов)") +
                  ": ответ на вопрос никогда не засчитывается");
        return;
    }
    std::set<std::string> seen;
    for (const auto& number : numbers) {
        // Leading zeros are ruled out first, so each number that reaches seen has one spelling and
        // comparing strings equals comparing values. Only numbers within 1 to count are inserted.
        if (number.size() > 1 && number.front() == '0')
            Error("trueotvet-leading-zero", line, section, keys::TrueOtvet,
                  "номер " + number + " с ведущим нулём не совпадает ни с одним вариантом: полный балл недостижим");
        else if (const auto value = DigitsValue(number); !value || *value < 1 || *value > count)
            Error("trueotvet-no-such-variant", line, section, keys::TrueOtvet,
                  "варианта " + number + " нет (NumberOtvet=" + std::to_string(count) + "): полный балл недостижим");
        else if (!seen.insert(number).second)
            Error("trueotvet-duplicate", line, section, keys::TrueOtvet,
                  "номер " + number + " назван дважды: каждый раз он считается отдельным верным вариантом, "
                  "и полный балл недостижим");
    }
    // For three variants "1 2 3" gives three seen of three named and is reported. "1 2 3 3" gives
    // three of four, and the duplicate error is enough. The second comparison silences the warning
    // whenever a number was rejected above.
    if (static_cast<std::int64_t>(seen.size()) == count && seen.size() == numbers.size())
        Warning("all-variants-right", line, section, keys::TrueOtvet,
                "верны все варианты: полный балл получит тот, кто отметит всё подряд, не читая. Добавьте "
                "неверные варианты (или задайте вопрос с вводом ответа, TypeOtvet=1)");
}

void Checker::CheckOrder(const Section* section, std::optional<std::int32_t> count, const QuestionKeys& own,
                         CarriedKeys& carried) {
    const Entry* str = Find(section, keys::Str);
    // The copy is needed for the message, since TakeOrder may overwrite carried.order. The take
    // comes before the return below, so a question that is not examined further still passes its
    // order on.
    const std::string inherited = carried.order;
    const std::string trueOrder = carried.TakeOrder(own);
    if (!count || *count > ExpandableVariants) return;
    const std::vector<std::string> variants = ReadVariants(ini_, section->name, *count);
    for (std::int32_t k = 1; k <= *count; ++k) {
        const Entry* variant = Find(section, std::to_string(k));
        if (variant && Contains(variant->value, '#'))
            Warning("hash-in-variant", variant->line, section, variant->key,
                    "знак \"#\" внутри варианта упорядочивания: в ключе Str он же отделяет варианты");
    }
    // The findings above concern single variants; from here on the order as a whole is known not
    // to match, and only the most helpful explanation is left to choose.
    if (OrderCanMatch(variants, trueOrder)) return;
    std::string message;
    // The cases go from specific to general. A missing key is explained by the inherited order,
    // and a Str such as "A#B" by its missing final "#". An empty Str fails the second test, which
    // also guards back(), and gets the general text.
    if (!str)
        message = "нет ключа Str: берётся порядок предыдущего вопроса с упорядочиванием (" +
                  (inherited.empty() ? std::string("пустой") : Quoted(inherited)) +
                  "), он не совпадает с вариантами этого вопроса";
    else if (!trueOrder.empty() && trueOrder.back() != '#')
        message = "после последнего варианта тоже нужен знак \"#\"";
    else
        message = "Str должен перечислять тексты всех вариантов (1-" + std::to_string(*count) +
                  ") в верном порядке, каждый со знаком \"#\" после него";
    Error("str-mismatch", LineOf(str, section), section, keys::Str,
          message + ": верным не будет ни один ответ");
}

}  // namespace quizora::checker::rules

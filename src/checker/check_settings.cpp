// The checks of the settings: [Questions] and [Version], and what the
// settings promise of the questions (going back, reachable points).
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "checker/check_guesses.h"
#include "checker/checker.h"
#include "package/definition_keys.h"
#include "package/numbers.h"

namespace quizora::checker::rules {

// A setting compared exactly whose value is a near miss of a right one.
void Checker::CheckReservedValue(const Entry* entry, const DefinitionKey& key) {
    // Find gives null for a key that is absent, so callers can pass its result straight in.
    if (entry == nullptr) return;
    const auto advice = ReservedValueAdvice(key, entry->value);
    if (advice)
        Warning(advice->caseOnly ? "reserved-case" : "reserved-value", entry->line, settings_, entry->key,
                advice->message);
}

// Sorts the path into one of four cases, and the order of the tests decides which finding it gets.
// "D:Results" has a drive but no slash after the colon and stops at the first test; "\Results"
// stops at the second and "Results" at the third. "D:\Results", "\\server\share" and "/home/x"
// pass all three and reach the folder lookup.
void Checker::CheckAutoSavePath() {
    const Entry* entry = Find(settings_, keys::AutoSavePath);
    if (entry == nullptr || entry->value.empty()) return;
    // The value is known not to be empty from here on, which is what lets the tests below read
    // path[0] without checking the size.
    const std::string_view path = entry->value;
    const auto isSlash = [](char c) { return c == '\\' || c == '/'; };
    const bool drive = path.size() >= 2 && path[1] == ':' &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    const bool network = path.size() >= 2 && isSlash(path[0]) && isSlash(path[1]);
    // A bare "D:" is caught here too: it has no third character, and the size test keeps path[2]
    // from being read.
    if (drive && !(path.size() >= 3 && isSlash(path[2]))) {
        Warning("autosave-relative", entry->line, settings_, entry->key,
                "после буквы диска нет знака \\: путь отсчитывается от текущей папки этого диска, а она на разных "
                "компьютерах разная; напишите полный путь, например " + std::string(path.substr(0, 2)) + "\\Результаты");
    } else if (path[0] == '\\' && !network) {
        Warning("autosave-relative", entry->line, settings_, entry->key,
                "путь без буквы диска: папка ищется на том диске, с которого запущен тест (на разных компьютерах "
                "это разные диски); напишите полный путь, например D:" + U(path));
    } else if (!drive && !network && path[0] != '/') {
        // A single leading forward slash is let through here, and the backslash test above does
        // not match it either, so only the folder lookup can object to such a path.
        Warning("autosave-relative", entry->line, settings_, entry->key,
                "путь относительный: он отсчитывается от папки, из которой запущен тест, а она на разных "
                "компьютерах разная (папка теста, рабочий стол, папка загрузок); напишите полный путь, например "
                "D:\\Результаты или \\\\сервер\\общая папка");
    } else if (folderExists_) {
        // Reached only when a lookup was supplied; without one nothing is said about whether the
        // folder exists. The drive test comes first, so a path gets at most one of the two
        // findings below.
        const auto exists = folderExists_(path);
        if (drive && !exists)
            Warning("autosave-other-system", entry->line, settings_, entry->key,
                    "путь с буквой диска годится только для Windows: на этой системе букв дисков нет, и тест, "
                    "запущенный здесь, не сохранит результаты автоматически (ученик увидит сообщение и сохранит их "
                    "кнопками). Для тестов на этой системе напишите путь вида /home/учитель/Результаты");
        else if (exists == false)
            Warning("autosave-folder-missing", entry->line, settings_, entry->key,
                    "папки " + Quoted(path) + " на этом компьютере нет. Если тест будут проходить здесь, создайте "
                    "её до урока и проверьте, что ученики могут в неё записывать; на других компьютерах "
                    "проверьте её там");
    }
}

// A number-as-text setting that holds no number; empty means unset.
std::optional<std::int32_t> Checker::NumberSetting(std::string_view key, std::string_view effect) {
    const Entry* entry = Find(settings_, key);
    // Absent, empty and unreadable settings all come back as nullopt, but only an unreadable one
    // leaves a finding. Callers can therefore skip nullopt without reporting it again.
    if (entry == nullptr || entry->value.empty()) return std::nullopt;
    const auto number = TryParseNumber(entry->value);
    if (!number)
        Error("not-a-number", entry->line, settings_, entry->key,
              Quoted(entry->value) + " не является целым числом: " + std::string(effect));
    // A number returned here proves that the key is present, which is why callers that hold one
    // use the result of Find for the same key without a null check.
    return number;
}

// Besides reporting, this fills state that later checks read: settings_, kolvoType_, kolvo_ and
// generalTime_. It has to run before the checks of going back, question count, themes and points.
// A null settings_ is allowed, since Find answers null for it, but its entries may only be walked
// behind a test.
void Checker::CheckSettings() {
    settings_ = Live(keys::Questions);
    kolvoType_ = ini_.ReadInteger(keys::Questions, keys::KolvoType, 0);
    generalTime_ = ini_.ReadString(keys::Questions, keys::GeneralTime, "");
    time_ = ini_.ReadString(keys::Questions, keys::Time, "");
    version_ = ini_.ReadString(keys::VersionSection, keys::Version, "");

    for (const DefinitionKey& key : DefinitionKeys()) {
        if (key.section != KeySection::Questions) continue;
        // ComparesExactly holds only for Text keys, so a key checked here is dropped by the type
        // test on the next line and does not reach the integer check.
        if (ComparesExactly(key)) CheckReservedValue(Find(settings_, key.name), key);
        if (key.type != KeyType::WholeNumber && key.type != KeyType::Flag) continue;
        const Entry* entry = Find(settings_, key.name);
        if (entry && !TryParseIniInteger(entry->value))
            Warning("integer-ignored", entry->line, settings_, entry->key,
                    Quoted(entry->value) + " не является целым числом, и плеер молча берёт значение по умолчанию" +
                        (key.name == keys::KolvoType ? " (0: случайные Kolvo вопросов)" : ""));
    }
    if (ini_.ReadString(keys::Questions, keys::Font, "").empty()) {
        for (std::string_view key : {keys::FontSize, keys::Color, keys::Bold, keys::Italic, keys::UnderLine}) {
            if (const Entry* entry = Find(settings_, key)) {
                Warning("font-keys-ignored", entry->line, settings_, entry->key,
                        "без ключа Font (имени шрифта) настройки шрифта не действуют");
                break;
            }
        }
    }
    CheckAutoSavePath();
    // An absent and an empty AutoSavePath both read as "" here. CheckAutoSavePath returns silently
    // in those two cases, so this is where the lost answers get reported.
    if (const Entry* answers = Find(settings_, keys::Answers);
        answers && answers->value == values::Da && ini_.ReadString(keys::Questions, keys::AutoSavePath, "").empty())
        Warning("answers-not-saved", answers->line, settings_, answers->key,
                "файл ответов сохраняется только автосохранением, а папки AutoSavePath нет: ответы не сохранятся");

    kolvo_ = NumberSetting(keys::Kolvo, kolvoType_ == 0 ? "тест не запустится" : "при KolvoType=0 тест не запустится");
    // The limit has to agree with ReachablePoints and CheckQuestionCount, which also treat a count
    // as effective only above 2. Kolvo=2 is reported here, as are 0 and negative numbers, while
    // Kolvo=3 is not.
    if (kolvo_ && kolvoType_ == 0 && *kolvo_ <= 2) {
        const Entry* entry = Find(settings_, keys::Kolvo);
        Warning("kolvo-no-effect", entry->line, settings_, entry->key,
                "число вопросов действует только от 3; при " + U(entry->value) + " задаются все вопросы");
    }
    const auto time = NumberSetting(keys::Time, generalTime_ == values::Da || generalTime_ == values::Net
                                                    ? "тест не запустится"
                                                    : "при GeneralTime=da или net тест не запустится");
    // Time=abc gives no second finding: time_ is not empty and time is nullopt, so both halves are
    // false and only the error from NumberSetting remains. An absent Time, an empty one and Time=0
    // are all reported.
    if (generalTime_ == values::Da && (time_.empty() || (time && *time < 1))) {
        const Entry* entry = Find(settings_, keys::Time);
        Warning("overall-time-missing", LineOf(Find(settings_, keys::GeneralTime), settings_), settings_,
                keys::GeneralTime,
                entry && !entry->value.empty() ? "GeneralTime=da, но Time меньше 1: ограничения времени не будет"
                                               : "GeneralTime=da, но нет Time (минут на тест): ограничения времени не будет");
    }
    if (generalTime_.empty() && time && *time > 0) {
        const Entry* entry = Find(settings_, keys::Time);
        Warning("time-no-limit", entry->line, settings_, entry->key,
                "без GeneralTime время не ограничено, и Time=" + U(entry->value) +
                    " не действует. Напишите GeneralTime=da (Time - минуты на весь тест) или GeneralTime=net "
                    "(Time - секунды на первый вопрос, у которого нет своего Time)");
    }
    // Called only for its finding; the number itself is not needed here.
    NumberSetting(keys::Otmetka, "оценку нельзя вычислить");
    const auto zachet = NumberSetting(keys::Zachet, "зачёт по процентам нельзя вычислить");
    const auto zachetBalls = NumberSetting(keys::ZachetBalls, "зачёт по баллам нельзя вычислить");
    if (zachet && *zachet > 100) {
        const Entry* entry = Find(settings_, keys::Zachet);
        Warning("zachet-over-100", entry->line, settings_, entry->key,
                "порог " + U(entry->value) + "% выше 100%: зачёт не получит никто");
    }
    const std::string options = ini_.ReadString(keys::Questions, keys::ZachetOptions, "");
    // Pairs each threshold with the option that would put it into effect. With no ZachetOptions,
    // Zachet=60 and ZachetBalls=10 give two findings, one at each key; a threshold of zero or less
    // gives none.
    for (const auto& [threshold, thresholdKey, option] :
         {std::tuple{zachet, keys::Zachet, values::Procent}, std::tuple{zachetBalls, keys::ZachetBalls, values::Balls}}) {
        if (!options.empty() || !threshold || *threshold <= 0) continue;
        const Entry* entry = Find(settings_, thresholdKey);
        Warning("zachet-no-options", entry->line, settings_, entry->key,
                "порог зачёта задан, но без ZachetOptions он не действует: результат ЗАЧТЕНО/НЕЗАЧТЕНО не "
                "выводится. Напишите ZachetOptions=" + U(option));
    }
    // The opposite direction: the option is chosen, and its own threshold has to be there. An
    // option that equals neither value passes through without a finding.
    for (const auto& [option, thresholdKey] : {std::pair{values::Procent, keys::Zachet}, std::pair{values::Balls, keys::ZachetBalls}}) {
        if (options != option) continue;
        const Entry* threshold = Find(settings_, thresholdKey);
        const std::string value = ValueOf(threshold);
        // An unreadable threshold parses to nullopt, which does not equal 0, so it is not reported
        // a second time after NumberSetting. Absent and empty thresholds both arrive as an empty
        // value.
        if (value.empty() || TryParseNumber(value) == 0)
            Warning("verdict-no-threshold", LineOf(Find(settings_, keys::ZachetOptions), settings_), settings_,
                    keys::ZachetOptions,
                    "ZachetOptions=" + U(option) + ", но " + std::string(thresholdKey) +
                        (value.empty() ? " не задан" : " равен 0") + ": результат ЗАЧТЕНО/НЕЗАЧТЕНО не выводится");
    }

    if (settings_) {
        for (const auto& entry : settings_->entries) {
            // A key made only of digits, such as "3", counts as a question key in IsQuestionKey,
            // so the finding says that it belongs to a question instead of guessing at a similar
            // setting.
            if (!IsSetting(entry.key))
                UnreadKey(settings_, entry, KeySection::Questions, "в разделе [Questions]", IsQuestionKey(entry.key),
                          "ключ вопроса");
        }
    }
    if (const Section* version = Live(keys::VersionSection)) {
        for (const auto& entry : version->entries) {
            if (FindDefinitionKey(KeySection::Version, entry.key) == nullptr)
                Warning("unread-key", entry.line, version, entry.key,
                        "в разделе [Version] читается только ключ Version");
        }
    }
}

// Going back restarts a question's own limit.
void Checker::CheckBackWithQuestionLimits() {
    // Reads questionList_ as well as the settings, so it has to run after CheckQuestions. Both
    // settings are compared exactly: a value that differs only in case ends the check here.
    const Entry* nazad = Find(settings_, keys::Nazad);
    if (nazad == nullptr || nazad->value != values::Yes || generalTime_ != values::Net) return;
    bool limited = false;
    for (const Section* question : questionList_) {
        const Entry* time = Find(question, keys::Time);
        // A Time that cannot be read counts as 0, that is, as no limit. One question with a
        // positive Time is enough for the finding.
        if (time && TryParseNumber(time->value).value_or(0) > 0) limited = true;
    }
    if (!limited) return;
    Warning("back-restarts-time", nazad->line, settings_, nazad->key,
            "Nazad=yes вместе со временем на каждый вопрос (GeneralTime=net): вернувшись к вопросу кнопкой "
            "\"<-Назад\", ученик снова получает на него полное время, так что ограничение легко обойти. "
            "Уберите Nazad=yes или ограничьте время всего теста (GeneralTime=da)");
}

// The most points an attempt can earn, over every possible selection.
std::int64_t Checker::ReachablePoints() const {
    // Sums the `take` largest values: for points 1, 5, 3 and take 2, the descending sort gives 5,
    // 3, 1 and the sum is 8. A take larger than the list adds up the whole list. The vector is
    // passed by value because it gets sorted.
    auto best = [](std::vector<std::int64_t> points, std::size_t take) {
        std::sort(points.rbegin(), points.rend());
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < points.size() && i < take; ++i) sum += points[i];
        return sum;
    };
    std::vector<std::int64_t> all;
    std::unordered_set<const Section*> names;
    // A question without points, or with negative ones, adds 0, so it cannot lower the maximum.
    for (const auto& facts : facts_) all.push_back(facts.ball ? std::max<std::int64_t>(0, *facts.ball) : 0);
    if (kolvoType_ == 0 && kolvo_ && *kolvo_ > 2) return best(all, static_cast<std::size_t>(*kolvo_));
    // themeDraw_ is set by CheckThemes only once every count has been read and a draw will take
    // place. Otherwise the last line of this method adds up all questions.
    if (kolvoType_ == 1 && themeDraw_) {
        std::int64_t sum = 0;
        for (const auto& [theme, count] : themeCounts_) {
            std::vector<std::int64_t> points;
            const auto found = factsByTheme_.find(theme);
            for (std::size_t index : found == factsByTheme_.end() ? std::vector<std::size_t>{} : found->second) {
                const QuestionFacts& facts = facts_[index];
                // Entries of the question list that share a live section count once in a draw, so
                // a section listed twice does not add its points twice. The other two ways of
                // choosing work on `all`, which keeps one value per entry.
                if (names.insert(facts.live).second)
                    points.push_back(facts.ball ? std::max<std::int64_t>(0, *facts.ball) : 0);
            }
            // CheckThemes stores counts of zero or less too. Without the clamp, -1 would turn into
            // a huge std::size_t and take every question of the theme.
            sum += best(points, static_cast<std::size_t>(std::max(0, count)));
        }
        return sum;
    }
    return best(all, all.size());
}

// More questions asked than the test holds: all of them are asked.
void Checker::CheckQuestionCount() {
    if (kolvoType_ != 0 || !kolvo_ || *kolvo_ <= 2 || questionList_.empty()) return;
    const auto count = static_cast<std::int64_t>(questionList_.size());
    // A count equal to the number of questions is fine: with 20 questions Kolvo=20 passes and
    // Kolvo=21 is reported.
    if (*kolvo_ <= count) return;
    const Entry* entry = Find(settings_, keys::Kolvo);
    Warning("kolvo-above-count", entry->line, settings_, entry->key,
            "Kolvo=" + U(entry->value) + ", а вопросов в тесте " + std::to_string(count) + ": задаются все " +
                std::to_string(count) + ". Напишите Kolvo=" + std::to_string(count) +
                " или меньше (или добавьте вопросы)");
}

// Must follow CheckThemes, because ReachablePoints works from the themeDraw_, themeCounts_ and
// factsByTheme_ that it leaves behind.
void Checker::CheckReachablePoints() {
    const Entry* entry = Find(settings_, keys::ZachetBalls);
    // With no questions the maximum would be 0 and any positive threshold would be reported, so an
    // empty list is left out.
    if (entry == nullptr || facts_.empty()) return;
    const auto threshold = TryParseNumber(entry->value);
    if (!threshold) return;
    const std::int64_t reachable = ReachablePoints();
    if (*threshold > reachable)
        Warning("zachetballs-unreachable", entry->line, settings_, entry->key,
                "порог " + U(entry->value) + " больше, чем можно набрать за тест (" + std::to_string(reachable) +
                    "): зачёт не получит никто");
}

}  // namespace quizora::checker::rules

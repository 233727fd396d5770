#include "analysis/attempt_record.h"

#include <cmath>
#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

namespace quizora {
namespace {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

constexpr std::string_view KindNames[] = {"choice", "typed", "ordering"};

// Whole numbers are written without a fraction, as a person would write them.
OrderedJson Number(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return static_cast<std::int64_t>(value);
    return value;
}

OrderedJson AnswerOf(const AnsweredQuestion& question) {
    if (!question.answered) return nullptr;
    switch (question.mode) {
        case AnswerKind::Choice:
            return question.ticked;
        case AnswerKind::Typed:
            return question.typed;
        case AnswerKind::Ordering:
            return question.order;
    }
    return nullptr;
}

// A field that is missing or of another type makes the whole record unreadable.
struct Malformed : std::exception {
    explicit Malformed(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }
    std::string what_;
};

const Json& Field(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) throw Malformed(std::string("нет поля «") + name + "»");
    return *found;
}

std::string Text(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    if (!value.is_string()) throw Malformed(std::string("поле «") + name + "» не строка");
    return value.get<std::string>();
}

double Figure(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    if (!value.is_number()) throw Malformed(std::string("поле «") + name + "» не число");
    return value.get<double>();
}

bool Flag(const Json& object, const char* name) {
    const Json& value = Field(object, name);
    if (!value.is_boolean()) throw Malformed(std::string("поле «") + name + "» не true или false");
    return value.get<bool>();
}

void ReadAnswer(const Json& answer, AnsweredQuestion& question) {
    if (answer.is_null()) {
        question.answered = false;
        return;
    }
    switch (question.mode) {
        case AnswerKind::Choice:
            if (!answer.is_array()) throw Malformed("ответ на вопрос с выбором не список номеров");
            for (const Json& number : answer) {
                if (!number.is_number_integer()) throw Malformed("номер варианта не целое число");
                question.ticked.push_back(number.get<int>());
            }
            return;
        case AnswerKind::Typed:
            if (!answer.is_string()) throw Malformed("введённый ответ не строка");
            question.typed = answer.get<std::string>();
            return;
        case AnswerKind::Ordering:
            if (!answer.is_array()) throw Malformed("ответ на вопрос на порядок не список");
            for (const Json& text : answer) {
                if (!text.is_string()) throw Malformed("вариант порядка не строка");
                question.order.push_back(text.get<std::string>());
            }
            return;
    }
}

AnsweredQuestion ReadQuestion(const Json& object) {
    if (!object.is_object()) throw Malformed("вопрос записан не объектом");
    AnsweredQuestion question;
    question.section = Text(object, "section");
    if (object.contains("theme")) question.theme = Text(object, "theme");
    const auto kind = AnswerKindNamed(Text(object, "mode"));
    if (!kind) throw Malformed("неизвестный вид ответа «" + Text(object, "mode") + "»");
    question.mode = *kind;
    ReadAnswer(Field(object, "answer"), question);
    question.points = Figure(object, "points");
    question.maxPoints = Figure(object, "max_points");
    question.percent = Figure(object, "percent");
    question.seconds = Figure(object, "seconds");
    return question;
}

AttemptRecord ReadRecord(const Json& root) {
    if (!root.is_object() || !root.contains("format") || !root["format"].is_string() ||
        root["format"].get<std::string>() != AttemptFileFormat)
        throw Malformed("это не файл ответов Quizora");
    const Json& version = Field(root, "version");
    if (!version.is_number_integer() || version.get<std::int64_t>() != AttemptFileVersion)
        throw Malformed("файл ответов другой версии (" + version.dump() + "), эта программа читает версию " +
                        std::to_string(AttemptFileVersion));
    AttemptRecord record;
    record.test = Text(root, "test");
    const Json& fields = Field(root, "fields");
    if (!fields.is_array()) throw Malformed("поле «fields» не список");
    for (const Json& field : fields) {
        if (!field.is_object()) throw Malformed("данные ученика записаны не объектом");
        record.fields.push_back({Text(field, "caption"), Text(field, "value")});
    }
    record.started = Text(root, "started");
    record.finished = Text(root, "finished");
    record.expired = Flag(root, "expired");
    const Json& questions = Field(root, "questions");
    if (!questions.is_array()) throw Malformed("поле «questions» не список");
    record.questions.reserve(questions.size());
    for (const Json& question : questions) record.questions.push_back(ReadQuestion(question));
    record.points = Figure(root, "points");
    record.maxPoints = Figure(root, "max_points");
    record.percent = Figure(root, "percent");
    record.mark = Text(root, "mark");
    const Json& passed = Field(root, "passed");
    if (!passed.is_null()) record.passed = Flag(root, "passed");
    return record;
}

}  // namespace

std::string_view AnswerKindName(AnswerKind kind) { return KindNames[static_cast<int>(kind)]; }

std::optional<AnswerKind> AnswerKindNamed(std::string_view name) {
    for (int kind = 0; kind < 3; ++kind)
        if (KindNames[kind] == name) return static_cast<AnswerKind>(kind);
    return std::nullopt;
}

std::string WriteAttemptRecord(const AttemptRecord& record) {
    OrderedJson root;
    root["format"] = AttemptFileFormat;
    root["version"] = AttemptFileVersion;
    root["test"] = record.test;
    OrderedJson fields = OrderedJson::array();
    for (const AttemptField& field : record.fields) fields.push_back({{"caption", field.caption}, {"value", field.value}});
    root["fields"] = std::move(fields);
    root["started"] = record.started;
    root["finished"] = record.finished;
    root["expired"] = record.expired;
    OrderedJson questions = OrderedJson::array();
    for (const AnsweredQuestion& question : record.questions) {
        OrderedJson entry;
        entry["section"] = question.section;
        if (!question.theme.empty()) entry["theme"] = question.theme;
        entry["mode"] = AnswerKindName(question.mode);
        entry["answer"] = AnswerOf(question);
        entry["points"] = Number(question.points);
        entry["max_points"] = Number(question.maxPoints);
        entry["percent"] = Number(question.percent);
        entry["seconds"] = Number(std::round(question.seconds * 10) / 10);
        questions.push_back(std::move(entry));
    }
    root["questions"] = std::move(questions);
    root["points"] = Number(record.points);
    root["max_points"] = Number(record.maxPoints);
    root["percent"] = Number(record.percent);
    root["mark"] = record.mark;
    root["passed"] = record.passed ? OrderedJson(*record.passed) : OrderedJson(nullptr);
    // Texts that are not UTF-8 are written with their bad bytes replaced
    // rather than losing the whole file.
    return root.dump(1, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
}

std::optional<AttemptRecord> ReadAttemptRecord(std::string_view text, std::string& why) {
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        why = "файл повреждён: это не JSON";
        return std::nullopt;
    }
    try {
        return ReadRecord(root);
    } catch (const Malformed& fault) {
        why = fault.what();
    } catch (const nlohmann::json::exception&) {
        why = "файл повреждён: число вне допустимого диапазона";
    }
    return std::nullopt;
}

}  // namespace quizora

/*
 * Turns an attempt held in memory into the JSON text of its file. WriteAttemptRecord fills one
 * ordered tree from the top down, so the order of its assignments is the order of the keys in the
 * text. Figures pass through Number and answers through AnswerOf.
 */
#include "analysis/attempt_record.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace quizora {
namespace {

using OrderedJson = nlohmann::ordered_json;

// Whole numbers are written without a fraction, as a person would write them.
OrderedJson Number(double value) {
    // Below 1e15 a whole double fits the integer type exactly, so 7.0 goes out as 7, while 0.5
    // stays a fraction.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return static_cast<std::int64_t>(value);
    return value;
}

OrderedJson AnswerOf(const AnsweredQuestion& question) {
    // Unanswered wins over the mode: whatever the answer members hold, null is written, which
    // ReadAnswer takes back as never answered.
    if (!question.answered) return nullptr;
    switch (question.mode) {
        case AnswerMode::Choice:
            return question.ticked;
        case AnswerMode::Typed:
            return question.typed;
        case AnswerMode::Ordering:
            return question.order;
    }
    return nullptr;
}

}  // namespace

std::string WriteAttemptRecord(const AttemptRecord& record) {
    OrderedJson root;
    root["format"] = AttemptFileFormat;
    root["version"] = AttemptFileVersion;
    root["test"] = record.test;
    // Made an array at once, so that a record with no fields still gives []; a default value would
    // be written as null, which ReadRecord refuses.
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
        entry["mode"] = InfoOf(question.mode).recordName;
        entry["answer"] = AnswerOf(question);
        entry["points"] = Number(question.points);
        entry["max_points"] = Number(question.maxPoints);
        entry["percent"] = Number(question.percent);
        // Kept to a tenth of a second: 31.24 becomes 312.4, rounds to 312 and is written as 31.2.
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

}  // namespace quizora

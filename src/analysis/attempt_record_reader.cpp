// Reading an attempt file. A class's folder holds thousands of them, so the
// text goes through nlohmann/json's event (SAX) parser straight into what
// the record needs, with no document tree between: the tree's allocations
// were most of the time. What is taken is then checked field by field, in
// the order a reader of the file would look at it.
#include <cstdint>
#include <exception>
#include <limits>

#include <nlohmann/json.hpp>

#include "analysis/attempt_record.h"

namespace quizora {
namespace {

using Json = nlohmann::json;

// One value of the file, as far as a record's field needs it.
struct Value {
    // Missing is the state before any event has filled the slot, which tells an absent key from
    // one given as null: Present refuses the first and lets the second through.
    enum class Kind { Missing, Null, Boolean, Integer, Float, String, Array, Object };
    Kind kind = Kind::Missing;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;  // a string's text, or a fraction's digits as written

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
    // The value as an error message quotes it.
    std::string Shown() const {
        switch (kind) {
            case Kind::Missing: return "";
            case Kind::Null: return "null";
            case Kind::Boolean: return boolean ? "true" : "false";
            case Kind::Integer: return std::to_string(integer);
            case Kind::Float: return text;
            case Kind::String: return "\"" + text + "\"";
            case Kind::Array: return "[...]";
            case Kind::Object: return "{...}";
        }
        return "";
    }
};

struct FieldValues {
    bool object = true;
    Value caption, value;
};

struct QuestionValues {
    bool object = true;
    Value section, theme, mode, points, maxPoints, percent, seconds;
    Value answer;                 // its kind; a string's text
    std::vector<Value> elements;  // an array answer's elements (nested ones as Array or Object)
};

struct RootValues {
    // False until Open meets an outermost object, so a bare number or an outer array ends in the
    // same refusal as a foreign format.
    bool object = false;
    Value format, version, test, started, finished, expired, points, maxPoints, percent, mark, passed;
    Value fields, questions;  // their kinds
    std::vector<FieldValues> fieldList;
    std::vector<QuestionValues> questionList;
};

// Takes the parser's events into RootValues. Unknown keys and whatever is
// nested where nothing is expected are passed over.
class RecordEvents : public nlohmann::json_sax<Json> {
public:
    explicit RecordEvents(RootValues& root) : root_(root) {}

    bool null() override { return Take(Scalar(Value::Kind::Null)); }
    bool boolean(bool on) override {
        Value value = Scalar(Value::Kind::Boolean);
        value.boolean = on;
        return Take(std::move(value));
    }
    bool number_integer(number_integer_t number) override {
        Value value = Scalar(Value::Kind::Integer);
        // Both members are filled, so that Figure can read number whether the file wrote 2 or 2.0.
        value.integer = number;
        value.number = static_cast<double>(number);
        return Take(std::move(value));
    }
    bool number_unsigned(number_unsigned_t number) override {
        // The parser reports non-negative whole numbers here and negative ones through
        // number_integer. One above the signed 64-bit maximum cannot be held in integer, so it
        // becomes a Float with its digits kept as text: Figure still accepts it, while a version
        // or a variant number of that size is refused as no Integer.
        if (number > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            Value value = Scalar(Value::Kind::Float);
            value.number = static_cast<double>(number);
            value.text = std::to_string(number);
            return Take(std::move(value));
        }
        return number_integer(static_cast<number_integer_t>(number));
    }
    bool number_float(number_float_t number, const string_t& written) override {
        Value value = Scalar(Value::Kind::Float);
        value.number = number;
        value.text = written;
        return Take(std::move(value));
    }
    bool string(string_t& text) override {
        Value value = Scalar(Value::Kind::String);
        value.text = std::move(text);
        return Take(std::move(value));
    }
    bool binary(binary_t&) override { return Take(Scalar(Value::Kind::Object)); }
    bool start_object(std::size_t) override { return Open(Value::Kind::Object); }
    bool start_array(std::size_t) override { return Open(Value::Kind::Array); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // Sets where the next value goes. An unknown key, or one inside a skipped object, leaves slot_
    // null, and Take then drops its value. The frame decides the meaning of a name: "points" is
    // the attempt's total in Root and one question's score in Question.
    bool key(string_t& name) override {
        slot_ = nullptr;
        switch (frames_.back()) {
            case Frame::Root: slot_ = RootSlot(name); break;
            case Frame::Field: slot_ = FieldSlot(name); break;
            case Frame::Question: slot_ = QuestionSlot(name); break;
            default: break;
        }
        return true;
    }
    // The one handler that returns false, which makes sax_parse return false; the parser's own
    // message is dropped and ReadAttemptRecord gives its own.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Where the parser stands, one entry of frames_ per open container. Fields and Questions are
    // the two lists, Field and Question one object in them, Answer an array answer, and Skipped a
    // container whose content is passed over.
    enum class Frame { Root, Fields, Field, Questions, Question, Answer, Skipped };

    static Value Scalar(Value::Kind kind) {
        Value value;
        value.kind = kind;
        return value;
    }

    Value* RootSlot(const std::string& name) {
        if (name == "format") return &root_.format;
        if (name == "version") return &root_.version;
        if (name == "test") return &root_.test;
        if (name == "fields") return &root_.fields;
        if (name == "started") return &root_.started;
        if (name == "finished") return &root_.finished;
        if (name == "expired") return &root_.expired;
        if (name == "questions") return &root_.questions;
        if (name == "points") return &root_.points;
        if (name == "max_points") return &root_.maxPoints;
        if (name == "percent") return &root_.percent;
        if (name == "mark") return &root_.mark;
        if (name == "passed") return &root_.passed;
        return nullptr;
    }
    // The entry being filled is the last one, pushed by Open just before it entered Field. The
    // pointer holds until the list grows, and the value is stored before that can happen.
    Value* FieldSlot(const std::string& name) {
        FieldValues& field = root_.fieldList.back();
        if (name == "caption") return &field.caption;
        if (name == "value") return &field.value;
        return nullptr;
    }
    Value* QuestionSlot(const std::string& name) {
        QuestionValues& question = root_.questionList.back();
        if (name == "section") return &question.section;
        if (name == "theme") return &question.theme;
        if (name == "mode") return &question.mode;
        if (name == "answer") return &question.answer;
        if (name == "points") return &question.points;
        if (name == "max_points") return &question.maxPoints;
        if (name == "percent") return &question.percent;
        if (name == "seconds") return &question.seconds;
        return nullptr;
    }

    // A value where the current frame holds it; a container also opens
    // the frame its content goes to.
    bool Take(Value value) {
        if (frames_.empty()) return true;  // a document that is no object: RootValues::object stays false
        switch (frames_.back()) {
            case Frame::Root:
            case Frame::Field:
            case Frame::Question:
                if (slot_) *slot_ = std::move(value);  // of a key given twice, the last value wins
                slot_ = nullptr;
                return true;
            case Frame::Fields:
                // A number, text or array where an object belongs still gets an entry, so that the
                // fault reaches ReadRecord instead of vanishing: [1] gives one entry with object
                // false.
                root_.fieldList.push_back({});
                root_.fieldList.back().object = false;
                return true;
            case Frame::Questions:
                root_.questionList.push_back({});
                root_.questionList.back().object = false;
                return true;
            case Frame::Answer:
                // Elements of every kind are kept here; ReadAnswer checks them once the mode is
                // known, as the file may give the answer before the mode.
                root_.questionList.back().elements.push_back(std::move(value));
                return true;
            case Frame::Skipped:
                return true;
        }
        return true;
    }

    // Picks the frame for a container's content, Skipped unless the place expects one. For
    // "answer": [1, 3] inside a question, the slot points at answer, so next is Answer; Take then
    // stores kind Array in the slot, and 1 and 3 go to elements. An object in one of the two lists
    // adds an entry of its own and returns early, since Take would mark it as no object.
    bool Open(Value::Kind kind) {
        // The outermost container: an object is read as the record, while an array is walked to
        // its end in Skipped frames.
        if (frames_.empty()) {
            root_.object = kind == Value::Kind::Object;
            root_.questionList.reserve(64);
            frames_.push_back(root_.object ? Frame::Root : Frame::Skipped);
            return true;
        }
        Frame next = Frame::Skipped;
        switch (frames_.back()) {
            case Frame::Root:
                if (kind == Value::Kind::Array && slot_ == &root_.fields) next = Frame::Fields;
                if (kind == Value::Kind::Array && slot_ == &root_.questions) next = Frame::Questions;
                break;
            case Frame::Question:
                if (kind == Value::Kind::Array && slot_ == &root_.questionList.back().answer) {
                    next = Frame::Answer;
                    // A repeated answer key replaces the earlier one, so its elements must go too.
                    root_.questionList.back().elements.clear();
                }
                break;
            case Frame::Fields:
                if (kind == Value::Kind::Object) {
                    root_.fieldList.push_back({});
                    frames_.push_back(Frame::Field);
                    return true;
                }
                break;
            case Frame::Questions:
                if (kind == Value::Kind::Object) {
                    root_.questionList.push_back({});
                    frames_.push_back(Frame::Question);
                    return true;
                }
                break;
            default:
                break;
        }
        // next was chosen before this call, because Take clears the slot.
        if (frames_.back() != Frame::Skipped) Take(Scalar(kind));  // the container's kind, where a value is awaited
        frames_.push_back(next);
        return true;
    }

    // The parser pairs each end with its start, so there is a frame to pop. Popping a Question
    // brings back Questions, where the next object opens a new entry.
    bool Close() {
        frames_.pop_back();
        slot_ = nullptr;
        return true;
    }

    RootValues& root_;
    std::vector<Frame> frames_;
    Value* slot_ = nullptr;  // where the value of the key just read goes
};

// A field that is missing or of another type makes the whole record unreadable.
struct Malformed : std::exception {
    explicit Malformed(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }
    std::string what_;
};

// Gives back the value it was handed, so that a check of the kind can follow in the same
// expression; a null passes, and the caller decides on it.
const Value& Present(const Value& value, const char* name) {
    if (value.kind == Value::Kind::Missing) throw Malformed(std::string("нет поля «") + name + "»");
    return value;
}

std::string Text(const Value& value, const char* name) {
    if (Present(value, name).kind != Value::Kind::String) throw Malformed(std::string("поле «") + name + "» не строка");
    return value.text;
}

double Figure(const Value& value, const char* name) {
    if (!Present(value, name).IsNumber()) throw Malformed(std::string("поле «") + name + "» не число");
    return value.number;
}

bool Flag(const Value& value, const char* name) {
    if (Present(value, name).kind != Value::Kind::Boolean)
        throw Malformed(std::string("поле «") + name + "» не true или false");
    return value.boolean;
}

// Fills the one answer member that fits question.mode, so the mode has to be set before the call.
// A missing answer is an error, while null only clears answered; an empty list is an answer with
// nothing in it.
void ReadAnswer(const QuestionValues& values, AnsweredQuestion& question) {
    const Value& answer = Present(values.answer, "answer");
    if (answer.kind == Value::Kind::Null) {
        question.answered = false;
        return;
    }
    switch (question.mode) {
        case AnswerMode::Choice:
            if (answer.kind != Value::Kind::Array) throw Malformed("ответ на вопрос с выбором не список номеров");
            for (const Value& number : values.elements) {
                // 1.0 is refused here as well, since a number written with a fraction arrives as
                // Float.
                if (number.kind != Value::Kind::Integer) throw Malformed("номер варианта не целое число");
                question.ticked.push_back(static_cast<int>(number.integer));
            }
            return;
        case AnswerMode::Typed:
            if (answer.kind != Value::Kind::String) throw Malformed("введённый ответ не строка");
            question.typed = answer.text;
            return;
        case AnswerMode::Ordering:
            if (answer.kind != Value::Kind::Array) throw Malformed("ответ на вопрос на порядок не список");
            for (const Value& text : values.elements) {
                if (text.kind != Value::Kind::String) throw Malformed("вариант порядка не строка");
                question.order.push_back(text.text);
            }
            return;
    }
}

AnsweredQuestion ReadQuestion(const QuestionValues& values) {
    if (!values.object) throw Malformed("вопрос записан не объектом");
    AnsweredQuestion question;
    question.section = Text(values.section, "section");
    // The writer leaves an empty theme out, so a missing one is no error; one that is present must
    // be a string, and null is refused.
    if (values.theme.kind != Value::Kind::Missing) question.theme = Text(values.theme, "theme");
    const std::string mode = Text(values.mode, "mode");
    const auto kind = AnswerModeNamed(mode);
    if (!kind) throw Malformed("неизвестный вид ответа «" + mode + "»");
    question.mode = *kind;
    ReadAnswer(values, question);
    question.points = Figure(values.points, "points");
    question.maxPoints = Figure(values.maxPoints, "max_points");
    question.percent = Figure(values.percent, "percent");
    question.seconds = Figure(values.seconds, "seconds");
    return question;
}

// Checks go from the outside in, and the first fault ends them, so its text is the one reported.
// Format comes first and version second: a foreign file is called foreign, and a file of another
// version is named as such, before any other field is found missing.
AttemptRecord ReadRecord(const RootValues& root) {
    if (!root.object || root.format.kind != Value::Kind::String || root.format.text != AttemptFileFormat)
        throw Malformed("это не файл ответов Quizora");
    const Value& version = Present(root.version, "version");
    if (version.kind != Value::Kind::Integer || version.integer != AttemptFileVersion)
        throw Malformed("файл ответов другой версии (" + version.Shown() + "), эта программа читает версию " +
                        std::to_string(AttemptFileVersion));
    AttemptRecord record;
    record.test = Text(root.test, "test");
    if (Present(root.fields, "fields").kind != Value::Kind::Array) throw Malformed("поле «fields» не список");
    for (const FieldValues& field : root.fieldList) {
        if (!field.object) throw Malformed("данные ученика записаны не объектом");
        record.fields.push_back({Text(field.caption, "caption"), Text(field.value, "value")});
    }
    record.started = Text(root.started, "started");
    record.finished = Text(root.finished, "finished");
    record.expired = Flag(root.expired, "expired");
    if (Present(root.questions, "questions").kind != Value::Kind::Array) throw Malformed("поле «questions» не список");
    record.questions.reserve(root.questionList.size());
    // A fault in one question throws out of the loop, and the whole record is given up with it.
    for (const QuestionValues& question : root.questionList) record.questions.push_back(ReadQuestion(question));
    record.points = Figure(root.points, "points");
    record.maxPoints = Figure(root.maxPoints, "max_points");
    record.percent = Figure(root.percent, "percent");
    record.mark = Text(root.mark, "mark");
    // The key must be there even without a threshold: null leaves the optional empty, true or
    // false fills it.
    if (Present(root.passed, "passed").kind != Value::Kind::Null) record.passed = Flag(root.passed, "passed");
    return record;
}

}  // namespace

// Two passes: the parser fills root without judging it, then ReadRecord checks the whole. why is
// written only on failure, so it tells something only when no record comes back.
std::optional<AttemptRecord> ReadAttemptRecord(std::string_view text, std::string& why) {
    RootValues root;
    RecordEvents events(root);
    // The text is read to its end, so anything but white space after the outermost value also
    // fails here.
    if (!Json::sax_parse(text.begin(), text.end(), &events)) {
        why = "файл повреждён: это не JSON";
        return std::nullopt;
    }
    try {
        return ReadRecord(root);
    } catch (const Malformed& fault) {
        why = fault.what();
    }
    return std::nullopt;
}

}  // namespace quizora

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/answer_modes.h"

namespace quizora {

// An attempt file: one student's attempt question by question, saved by the
// player beside the report and the statement when the test asks for it
// ([Questions] "Answers"), and read back by `quizora-pack gather` and the
// editor's results page. UTF-8 JSON:
//
//   {"format": "quizora-attempt", "version": 1, "test": "...",
//    "fields": [{"caption": "...", "value": "..."}, ...],
//    "started": "2026-12-17T10:02:11+03:00", "finished": "...", "expired": false,
//    "questions": [{"section": "...", "theme": "...", "mode": "choice",
//                   "answer": [1, 3], "points": 1, "max_points": 2,
//                   "percent": 50, "seconds": 31.2}, ...],
//    "points": 7, "max_points": 10, "percent": 70, "mark": "3,50", "passed": true}
//
// All texts here are UTF-8.

inline constexpr std::string_view AttemptFileFormat = "quizora-attempt";
inline constexpr int AttemptFileVersion = 1;
inline constexpr std::string_view AttemptFileEnding = ".json";

// One asked question, with the answer last given to it.
struct AnsweredQuestion {
    std::string section;  // the question's section in the definition
    std::string theme;    // empty when the test does not ask by themes (written only when set)
    AnswerMode mode = AnswerMode::Choice;
    bool answered = true;              // false: shown, never answered ("answer": null)
    std::vector<int> ticked;           // choice: the ticked variants' numbers in the definition, from 1
    std::string typed;                 // typed: the answer as the student typed it
    std::vector<std::string> order;    // ordering: the variants' texts in the student's order
    double points = 0;                 // what the answer gave
    double maxPoints = 0;              // the question's "Ball"
    double percent = 0;                // of the question, 0..100
    double seconds = 0;                // spent on the question, all visits together
};

struct AttemptField {
    std::string caption;
    std::string value;
};

struct AttemptRecord {
    std::string test;
    std::vector<AttemptField> fields;  // the personal-data window's captions and entries
    std::string started;               // ISO 8601 local time with its offset
    std::string finished;
    bool expired = false;                     // the overall limit ended it
    std::vector<AnsweredQuestion> questions;  // in asking order
    double points = 0;
    double maxPoints = 0;
    double percent = 0;
    std::string mark;            // as the report writes it ("3,50")
    std::optional<bool> passed;  // none without a pass threshold
};

// The file's text.
std::string WriteAttemptRecord(const AttemptRecord& record);

// The record a file holds; none, with the reason in Russian (UTF-8) in
// `why`, for text that is no JSON, another format, another version or a
// record with fields missing or of the wrong type.
std::optional<AttemptRecord> ReadAttemptRecord(std::string_view text, std::string& why);

}  // namespace quizora

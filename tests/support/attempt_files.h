#pragma once

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/attempt_record.h"
#include "answered_question.h"
#include "temp_dir.h"

namespace quizora::testing {

// A student's attempt at `test` of typed questions "Вопрос1", "Вопрос2", …
// of one point each, scored `scores` (1 right, 0 wrong); finished at
// 10:`minute` on the lesson's day. Marks: 5 from 85 %, 4 from 70 %, 3 from
// 50 %; passed from 60 %.
inline AttemptRecord SampleAttempt(const std::string& test, const std::string& student, const std::vector<int>& scores,
                                   int minute = 0) {
    AttemptRecord record;
    record.test = test;
    record.fields = {{"Ф.И.О", student}, {"Группа", "9А"}};
    char time[40];
    std::snprintf(time, sizeof time, "2026-12-17T10:%02d:00+03:00", minute % 60);
    record.started = "2026-12-17T09:00:00+03:00";
    record.finished = time;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const std::string section = "Вопрос" + std::to_string(i + 1);
        AnsweredQuestion question = Answered(section.c_str(), AnswerMode::Typed, scores[i], 1, scores[i] * 100.0);
        question.typed = scores[i] ? "верно" : "неверно";
        question.seconds = 20;
        record.questions.push_back(question);
        record.points += scores[i];
        record.maxPoints += 1;
    }
    record.percent = record.maxPoints > 0 ? record.points * 100 / record.maxPoints : 0;
    record.mark = record.percent >= 85 ? "5" : record.percent >= 70 ? "4" : record.percent >= 50 ? "3" : "2";
    record.passed = record.percent >= 60;
    return record;
}

// Saves an attempt file as the player does: written in full under a
// temporary name in the same folder, then renamed to `name`.
inline std::filesystem::path SaveAttemptFile(const std::filesystem::path& folder, const std::string& name,
                                             const AttemptRecord& record) {
    static std::atomic<int> saves{0};
    const auto temporary = folder / (".quizora-" + std::to_string(++saves) + ".tmp");
    std::ofstream(temporary, std::ios::binary) << WriteAttemptRecord(record);
    const auto file = folder / U8Path(name);
    std::filesystem::rename(temporary, file);
    return file;
}

}  // namespace quizora::testing

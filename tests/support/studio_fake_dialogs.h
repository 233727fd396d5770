#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "studio_dialogs.h"

namespace quizora::testing {

// Answers the editor's dialogs from a queue the test fills; a dialog the
// test did not expect is a failure and is cancelled.
class FakeStudioDialogs : public studio::StudioDialogs {
public:
    std::deque<std::filesystem::path> files;  // answers to open, save and folder dialogs, in order
    std::deque<Unsaved> unsaved;
    std::deque<bool> confirms;  // answers to yes-or-no questions
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    std::vector<std::string> titles;  // of the file and folder dialogs asked, in order

    std::optional<std::filesystem::path> ChooseFileToOpen(const std::string& title, const std::string&) override {
        return Next(title);
    }
    std::optional<std::filesystem::path> ChooseFileToSave(const std::string& title, const std::string&,
                                                          const std::string&) override {
        return Next(title);
    }
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title) override { return Next(title); }
    Unsaved AskAboutUnsaved(const std::string&) override {
        if (unsaved.empty()) {
            ADD_FAILURE() << "unexpected question about unsaved changes";
            return Unsaved::Cancel;
        }
        const Unsaved answer = unsaved.front();
        unsaved.pop_front();
        return answer;
    }
    bool Confirm(const std::string& question, const std::string&) override {
        questions.push_back(question);
        if (confirms.empty()) {
            ADD_FAILURE() << "unexpected question: " << question;
            return false;
        }
        const bool answer = confirms.front();
        confirms.pop_front();
        return answer;
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }

private:
    std::optional<std::filesystem::path> Next(const std::string& title) {
        titles.push_back(title);
        if (files.empty()) {
            ADD_FAILURE() << "unexpected dialog: " << title;
            return std::nullopt;
        }
        auto file = files.front();
        files.pop_front();
        return file;
    }
};

}  // namespace quizora::testing

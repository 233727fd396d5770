#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "media/media_player.h"
#include "package/quizora_error.h"

namespace quizora::testing {

// A media player for core tests: records every call that changes it
// ("Open", "Play", "Stop", "Seek 1500", "Close", "Display") and reports
// the length and position the test sets. Play does not advance the
// position; a test moves `position` to model time passing.
class FakeMediaPlayer : public MediaPlayer {
public:
    std::vector<std::string> calls;
    int length = 5000;
    int position = 0;
    bool openFails = false;
    bool playing = false;
    bool open = false;

    void SetFileName(const std::filesystem::path& file) override { fileName_ = file; }
    const std::filesystem::path& FileName() const override { return fileName_; }
    void Open() override {
        calls.push_back("Open");
        open = false;
        if (openFails || !std::filesystem::exists(fileName_)) throw QuizoraError("cannot open");
        open = true;
        position = 0;
    }
    void Close() override {
        calls.push_back("Close");
        open = false;
        playing = false;
    }
    bool IsOpen() const override { return open; }
    void Play() override {
        calls.push_back("Play");
        if (position >= length) position = 0;  // at the end a play starts from the beginning
        playing = true;
    }
    void Stop() override {
        calls.push_back("Stop");
        playing = false;
    }
    int Position() const override { return position; }
    void SetPosition(int milliseconds) override {
        calls.push_back("Seek " + std::to_string(milliseconds));
        position = milliseconds;
        playing = false;
    }
    int Length() const override { return length; }
    void DisplayInVideoPanel() override { calls.push_back("Display"); }

    // The calls since the last look, then forgotten.
    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

private:
    std::filesystem::path fileName_;
};

}  // namespace quizora::testing

#pragma once

#include <filesystem>

namespace quizora {

// The platform's media player control: plays a file, reports length and
// position in milliseconds, draws video into the video panel and reports
// the end of playback (the window calls the core's mediaNotify handler).
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // FileName: the file to open; empty when none.
    virtual void SetFileName(const std::filesystem::path& file) = 0;
    virtual const std::filesystem::path& FileName() const = 0;
    // Throws QuizoraError when the file cannot be opened.
    virtual void Open() = 0;
    // Nothing when no file is open.
    virtual void Close() = 0;
    // True between a successful Open and the next Close (or failed Open).
    virtual bool IsOpen() const = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;  // the position stays
    virtual int Position() const = 0;
    virtual void SetPosition(int milliseconds) = 0;  // halts playback
    virtual int Length() const = 0;
    // Video is drawn into the video panel of the media area.
    virtual void DisplayInVideoPanel() = 0;
};

}  // namespace quizora

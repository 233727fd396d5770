#pragma once

#include <functional>

#include "media/media_player.h"

namespace quizora {

// Stands in for the media area's player while the testing window has not
// made its controls yet. Asking for nothing that needs a medium (closing,
// the position of no medium) costs nothing; the first use that needs a real
// player calls `makePlayer`, which makes the controls and returns their
// player, and everything from then on goes to that player.
class DeferredMediaPlayer : public MediaPlayer {
public:
    explicit DeferredMediaPlayer(std::function<MediaPlayer*()> makePlayer) : makePlayer_(std::move(makePlayer)) {}

    void SetFileName(const std::filesystem::path& file) override { Real().SetFileName(file); }
    const std::filesystem::path& FileName() const override;
    void Open() override { Real().Open(); }
    void Close() override;
    bool IsOpen() const override { return player_ != nullptr && player_->IsOpen(); }
    void Play() override;
    void Stop() override;
    int Position() const override { return player_ != nullptr ? player_->Position() : 0; }
    void SetPosition(int milliseconds) override;
    int Length() const override { return player_ != nullptr ? player_->Length() : 0; }
    void DisplayInVideoPanel() override { Real().DisplayInVideoPanel(); }

private:
    MediaPlayer& Real();

    std::function<MediaPlayer*()> makePlayer_;
    MediaPlayer* player_ = nullptr;
};

}  // namespace quizora

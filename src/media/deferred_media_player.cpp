#include "media/deferred_media_player.h"

#include "package/quizora_error.h"

namespace quizora {

MediaPlayer& DeferredMediaPlayer::Real() {
    if (player_ == nullptr) player_ = makePlayer_();
    if (player_ == nullptr) throw QuizoraError("нет проигрывателя мультимедиа");
    return *player_;
}

const std::filesystem::path& DeferredMediaPlayer::FileName() const {
    static const std::filesystem::path none;
    return player_ != nullptr ? player_->FileName() : none;
}

// Without a real player no medium is open: these do nothing, as they do on
// a player that has nothing open.
void DeferredMediaPlayer::Close() {
    if (player_ != nullptr) player_->Close();
}

void DeferredMediaPlayer::Play() {
    if (player_ != nullptr) player_->Play();
}

void DeferredMediaPlayer::Stop() {
    if (player_ != nullptr) player_->Stop();
}

void DeferredMediaPlayer::SetPosition(int milliseconds) {
    if (player_ != nullptr) player_->SetPosition(milliseconds);
}

}  // namespace quizora

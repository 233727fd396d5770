/*
 * Keeps the playback state for a concrete player: Opened marks a medium ready, Forget clears it,
 * and Halted and Finished record where playback ended. Halted queues its notification through the
 * video panel, while Finished calls the window directly. A queued notification carries the session
 * number, which Forget raises, so one from an earlier medium is recognised.
 */
#include "media/panel_media_player.h"

#include "package/quizora_error.h"

namespace quizora {

void PanelMediaPlayer::DisplayInVideoPanel() {
    if (!open_) return;
    inVideoPanel_ = true;
    FitToVideoPanel();
}

void PanelMediaPlayer::RequireFile() const {
    std::error_code error;
    if (fileName_.empty() || !std::filesystem::is_regular_file(fileName_, error))
        throw QuizoraError("нет файла мультимедиа");
}

void PanelMediaPlayer::Opened(int length) {
    length_ = length;
    heldPosition_ = 0;
    playing_ = false;
    atEnd_ = false;
    open_ = true;
}

void PanelMediaPlayer::Forget() {
    ++session_;
    open_ = false;
    playing_ = false;
    atEnd_ = false;
    inVideoPanel_ = false;
    length_ = 0;
    heldPosition_ = 0;
}

bool PanelMediaPlayer::RewindAfterEnd() {
    // The second test catches a seek to the very end, where atEnd_ is false: with length_ 5000, a
    // held 5000 rewinds and 4999 does not.
    const bool rewind = atEnd_ || heldPosition_ >= length_;
    if (rewind) heldPosition_ = 0;
    atEnd_ = false;
    return rewind;
}

void PanelMediaPlayer::Halted(int position) {
    heldPosition_ = position;
    playing_ = false;
    atEnd_ = false;
    NotifyLater();
}

void PanelMediaPlayer::Finished() {
    if (!open_ || !playing_) return;
    playing_ = false;
    atEnd_ = true;
    heldPosition_ = length_;
    if (notify_) notify_();
}

// Reports to the window after the current event, as the end of a play does.
void PanelMediaPlayer::NotifyLater() {
    const unsigned session = session_;
    const std::weak_ptr<bool> alive = alive_;
    videoPanel_->CallAfter([this, session, alive] {
        // alive must be tested first: once the player is destroyed, session_ and notify_ can no
        // longer be read.
        if (alive.expired() || session != session_ || !notify_) return;
        notify_();
    });
}

}  // namespace quizora

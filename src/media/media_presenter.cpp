#include "media/media_presenter.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "media/media_player.h"
#include "media/media_scratch_file.h"
#include "package/cp1251_literal.h"
#include "package/definition_keys.h"
#include "package/quizora_error.h"
#include "platform/file_names.h"
#include "media/media_context.h"

namespace quizora {
namespace {

// The player only while it has a file open: the buttons, the bar and the
// timer never act on a player that is closed or failed to open.
MediaPlayer* OpenPlayer(MediaContext& program) {
    MediaPlayer* player = program.player;
    return player != nullptr && player->IsOpen() ? player : nullptr;
}

// The bar's range. Like the toolkit's slider, a position beyond the new
// maximum is pulled back without a change event.
void SetTrackRange(MediaContext& program, int length) {
    MediaState& media = program.media;
    media.trackMax = std::max(length, 0);
    media.trackPosition = std::clamp(media.trackPosition, 0, media.trackMax);
}

// The program moves the bar: a real change runs the bar's change handler,
// as a drag by the student does.
void SetTrackPosition(MediaContext& program, int position) {
    MediaState& media = program.media;
    position = std::clamp(position, 0, media.trackMax);
    if (position == media.trackPosition) return;
    trackChange(program, position);
}

void ShowPlayButton(MediaContext& program) {
    program.media.playing = false;
    MediaState& media = program.media;
    media.pauseVisible = false;
    media.playVisible = true;
}

// The whole media area hidden, as for a question without media.
void HideMediaArea(MediaContext& program) {
    MediaState& media = program.media;
    program.media.pictureShown = false;
    media.mediaPanelVisible = false;
    media.imagePanelVisible = false;
    media.videoPanelVisible = false;
    media.audioPanelVisible = false;
}

void ShowPicture(MediaContext& program, const TRDAFileItem& item) {
    MediaState& media = program.media;
    program.media.pictureShown = true;
    media.picture = &item;  // the window decodes it
    ++media.pictureRevision;
    media.imageVisible = true;
    media.imagePanelVisible = true;
    media.videoPanelVisible = false;
    media.audioPanelVisible = false;
    media.mediaPanelVisible = false;
    media.imagePanelCaption = W("Изображение:");
}

// Writes the item to its scratch file and hands the file to the player.
MediaPlayer& PrepareScratchFile(MediaContext& program, const TRDAFileItem& item) {
    // A file still open from an earlier question (a Back press keeps the
    // player open) could not be replaced on every system.
    if (program.player != nullptr) program.player->Close();
    const std::filesystem::path file = MediaScratchFile(program.platform, item.Name);
    WriteFileReplacing(file, item.Data.View());
    if (program.player == nullptr) throw QuizoraError("нет проигрывателя мультимедиа");
    program.player->SetFileName(file);
    return *program.player;
}

void ShowSound(MediaContext& program, const TRDAFileItem& item) {
    MediaState& media = program.media;
    program.media.pictureShown = false;
    media.imagePanelVisible = true;
    media.imageVisible = false;
    media.mediaPanelVisible = true;
    media.audioPanelVisible = true;
    media.videoPanelVisible = false;

    MediaPlayer& player = PrepareScratchFile(program, item);
    player.Open();
    SetTrackRange(program, player.Length());
    SetTrackPosition(program, player.Position());

    ShowPlayButton(program);
    media.stopVisible = true;
    media.trackEnabled = false;
    media.imagePanelCaption = W("Аудио:");
}

void ShowVideo(MediaContext& program, const TRDAFileItem& item) {
    MediaState& media = program.media;
    program.media.pictureShown = false;
    media.imagePanelVisible = true;
    media.imageVisible = false;
    media.mediaPanelVisible = true;

    MediaPlayer& player = PrepareScratchFile(program, item);
    player.Open();
    player.DisplayInVideoPanel();

    media.trackEnabled = false;
    SetTrackRange(program, player.Length());
    SetTrackPosition(program, player.Position());

    media.videoPanelVisible = true;
    media.audioPanelVisible = false;
    media.imagePanelCaption = W("Видео:");
    ShowPlayButton(program);
    media.stopVisible = true;
    SetTrackPosition(program, 0);
}

// A sound or video that cannot be prepared leaves nothing behind: the area
// is hidden and the player closed, so no later handler finds it half open.
template <typename Steps>
void ShowPlayable(MediaContext& program, Steps&& steps) {
    try {
        steps();
    } catch (const std::exception&) {
        HideMediaArea(program);
        if (program.player != nullptr) program.player->Close();
    }
}

}  // namespace

void ShowMedia(MediaContext& program, const std::string& mediaName) {
    if (mediaName.empty()) {
        HideMediaArea(program);
        return;
    }
    program.media.lengthTimerRunning = false;

    const MediaKind kind = MediaKindOf(mediaName);
    TRDAFileItem* item = nullptr;
    if (kind == MediaKind::None || !program.Package.Find(mediaName, item)) {
        HideMediaArea(program);
        return;
    }
    switch (kind) {
        case MediaKind::Picture:
            ShowPicture(program, *item);
            break;
        case MediaKind::Sound:
            ShowPlayable(program, [&] { ShowSound(program, *item); });
            break;
        case MediaKind::Video:
            ShowPlayable(program, [&] { ShowVideo(program, *item); });
            break;
        case MediaKind::None:
            break;
    }
}

void MediaCleanup(MediaContext& program) {
    MediaState& media = program.media;
    media.lengthTimerRunning = false;
    ShowPlayButton(program);
    if (program.player != nullptr) program.player->Close();

    // Only sounds and videos have a scratch file; it is named after the
    // package item the media name finds.
    const std::string& mediaName = program.media.name;
    const MediaKind kind = MediaKindOf(mediaName);
    if (kind != MediaKind::Sound && kind != MediaKind::Video) return;
    TRDAFileItem* item = nullptr;
    const std::string& itemName = program.Package.Find(mediaName, item) ? item->Name : mediaName;
    try {
        std::error_code ignored;
        std::filesystem::remove(MediaScratchFile(program.platform, itemName), ignored);
    } catch (const std::exception&) {
        // a name that never had a scratch file, or no usable scratch folder
    }
}

void RewindPlayingMedia(MediaContext& program) {
    MediaState& media = program.media;
    if (!program.media.playing) return;
    if (MediaPlayer* player = OpenPlayer(program)) {
        player->SetPosition(0);
        player->Stop();
    }
    ShowPlayButton(program);
    media.lengthTimerRunning = false;
}

void PlayPress(MediaContext& program) {
    MediaPlayer* player = OpenPlayer(program);
    if (player == nullptr) return;
    MediaState& media = program.media;
    player->DisplayInVideoPanel();
    SetTrackRange(program, player->Length());
    media.lengthTimerRunning = true;
    player->Play();
    media.trackEnabled = true;
    program.media.playing = true;
    media.pauseVisible = true;
    media.playVisible = false;
}

void PausePress(MediaContext& program) {
    MediaState& media = program.media;
    if (MediaPlayer* player = OpenPlayer(program)) player->Stop();
    ShowPlayButton(program);
    media.lengthTimerRunning = false;
}

void StopPress(MediaContext& program) {
    MediaState& media = program.media;
    SetTrackPosition(program, 0);
    if (MediaPlayer* player = OpenPlayer(program)) {
        player->SetPosition(0);
        player->Stop();
    }
    ShowPlayButton(program);
    media.lengthTimerRunning = false;
}

void trackChange(MediaContext& program, int trackPosition) {
    MediaState& media = program.media;
    media.trackPosition = trackPosition;
    MediaPlayer* player = OpenPlayer(program);
    if (player == nullptr || player->FileName().empty()) return;
    // The timer sets the bar to the player's own position: both fall into
    // the same 100-unit step, so only a real drag seeks.
    if (player->Position() / 100 == trackPosition / 100) return;
    player->SetPosition(trackPosition);
    if (media.lengthTimerRunning) player->Play();
}

void MediaLengthTick(MediaContext& program) {
    try {
        MediaPlayer* player = OpenPlayer(program);
        if (player == nullptr) return;
        MediaState& media = program.media;
        if (!player->FileName().empty()) SetTrackPosition(program, player->Position());
        if (media.trackPosition == media.trackMax) {
            player->SetPosition(0);
            player->Stop();
            ShowPlayButton(program);
        }
    } catch (const std::exception&) {
        // a tick that fails is simply skipped; the next one tries again
    }
}

void mediaNotify(MediaContext& program) {
    MediaState& media = program.media;
    if (media.trackPosition != media.trackMax) return;
    media.lengthTimerRunning = false;
    SetTrackPosition(program, 0);
    ShowPlayButton(program);
}

void OpenPictureViewer(MediaContext& program) {
    if (!program.media.pictureShown) return;
    program.windows.ShowModal(ModalWindow::ImageViewer);
}

}  // namespace quizora

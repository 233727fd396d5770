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
MediaPlayer* OpenPlayer(MediaContext& context) {
    MediaPlayer* player = context.player;
    return player != nullptr && player->IsOpen() ? player : nullptr;
}

// The bar's range. Like the toolkit's slider, a position beyond the new
// maximum is pulled back without a change event.
void SetTrackRange(MediaContext& context, int length) {
    MediaState& media = context.media;
    media.trackMax = std::max(length, 0);
    media.trackPosition = std::clamp(media.trackPosition, 0, media.trackMax);
}

// The program moves the bar: a real change runs the bar's change handler,
// as a drag by the student does.
void SetTrackPosition(MediaContext& context, int position) {
    MediaState& media = context.media;
    position = std::clamp(position, 0, media.trackMax);
    if (position == media.trackPosition) return;
    trackChange(context, position);
}

void ShowPlayButton(MediaContext& context) {
    context.media.playing = false;
    MediaState& media = context.media;
    media.pauseVisible = false;
    media.playVisible = true;
}

// The whole media area hidden, as for a question without media.
void HideMediaArea(MediaContext& context) {
    MediaState& media = context.media;
    context.media.pictureShown = false;
    media.mediaPanelVisible = false;
    media.imagePanelVisible = false;
    media.videoPanelVisible = false;
    media.audioPanelVisible = false;
}

void ShowPicture(MediaContext& context, const PackageItem& item) {
    MediaState& media = context.media;
    context.media.pictureShown = true;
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
MediaPlayer& PrepareScratchFile(MediaContext& context, const PackageItem& item) {
    // A file still open from an earlier question (a Back press keeps the
    // player open) could not be replaced on every system.
    if (context.player != nullptr) context.player->Close();
    const std::filesystem::path file = MediaScratchFile(context.platform, item.Name);
    WriteFileReplacing(file, item.Data.View());
    if (context.player == nullptr) throw QuizoraError("нет проигрывателя мультимедиа");
    context.player->SetFileName(file);
    return *context.player;
}

void ShowSound(MediaContext& context, const PackageItem& item) {
    MediaState& media = context.media;
    context.media.pictureShown = false;
    media.imagePanelVisible = true;
    media.imageVisible = false;
    media.mediaPanelVisible = true;
    media.audioPanelVisible = true;
    media.videoPanelVisible = false;

    MediaPlayer& player = PrepareScratchFile(context, item);
    player.Open();
    SetTrackRange(context, player.Length());
    SetTrackPosition(context, player.Position());

    ShowPlayButton(context);
    media.stopVisible = true;
    media.trackEnabled = false;
    media.imagePanelCaption = W("Аудио:");
}

void ShowVideo(MediaContext& context, const PackageItem& item) {
    MediaState& media = context.media;
    context.media.pictureShown = false;
    media.imagePanelVisible = true;
    media.imageVisible = false;
    media.mediaPanelVisible = true;

    MediaPlayer& player = PrepareScratchFile(context, item);
    player.Open();
    player.DisplayInVideoPanel();

    media.trackEnabled = false;
    SetTrackRange(context, player.Length());
    SetTrackPosition(context, player.Position());

    media.videoPanelVisible = true;
    media.audioPanelVisible = false;
    media.imagePanelCaption = W("Видео:");
    ShowPlayButton(context);
    media.stopVisible = true;
    SetTrackPosition(context, 0);
}

// A sound or video that cannot be prepared leaves nothing behind: the area
// is hidden and the player closed, so no later handler finds it half open.
template <typename Steps>
void ShowPlayable(MediaContext& context, Steps&& steps) {
    try {
        steps();
    } catch (const std::exception&) {
        HideMediaArea(context);
        if (context.player != nullptr) context.player->Close();
    }
}

}  // namespace

void ShowMedia(MediaContext& context, const std::string& mediaName) {
    if (mediaName.empty()) {
        HideMediaArea(context);
        return;
    }
    context.media.lengthTimerRunning = false;

    const MediaKind kind = MediaKindOf(mediaName);
    PackageItem* item = nullptr;
    if (kind == MediaKind::None || !context.package.Find(mediaName, item)) {
        HideMediaArea(context);
        return;
    }
    switch (kind) {
        case MediaKind::Picture:
            ShowPicture(context, *item);
            break;
        case MediaKind::Sound:
            ShowPlayable(context, [&] { ShowSound(context, *item); });
            break;
        case MediaKind::Video:
            ShowPlayable(context, [&] { ShowVideo(context, *item); });
            break;
        case MediaKind::None:
            break;
    }
}

void MediaCleanup(MediaContext& context) {
    MediaState& media = context.media;
    media.lengthTimerRunning = false;
    ShowPlayButton(context);
    if (context.player != nullptr) context.player->Close();

    // Only sounds and videos have a scratch file; it is named after the
    // package item the media name finds.
    const std::string& mediaName = context.media.name;
    const MediaKind kind = MediaKindOf(mediaName);
    if (kind != MediaKind::Sound && kind != MediaKind::Video) return;
    PackageItem* item = nullptr;
    const std::string& itemName = context.package.Find(mediaName, item) ? item->Name : mediaName;
    try {
        std::error_code ignored;
        std::filesystem::remove(MediaScratchFile(context.platform, itemName), ignored);
    } catch (const std::exception&) {
        // a name that never had a scratch file, or no usable scratch folder
    }
}

void RewindPlayingMedia(MediaContext& context) {
    MediaState& media = context.media;
    if (!context.media.playing) return;
    if (MediaPlayer* player = OpenPlayer(context)) {
        player->SetPosition(0);
        player->Stop();
    }
    ShowPlayButton(context);
    media.lengthTimerRunning = false;
}

void PlayPress(MediaContext& context) {
    MediaPlayer* player = OpenPlayer(context);
    if (player == nullptr) return;
    MediaState& media = context.media;
    player->DisplayInVideoPanel();
    SetTrackRange(context, player->Length());
    media.lengthTimerRunning = true;
    player->Play();
    media.trackEnabled = true;
    context.media.playing = true;
    media.pauseVisible = true;
    media.playVisible = false;
}

void PausePress(MediaContext& context) {
    MediaState& media = context.media;
    if (MediaPlayer* player = OpenPlayer(context)) player->Stop();
    ShowPlayButton(context);
    media.lengthTimerRunning = false;
}

void StopPress(MediaContext& context) {
    MediaState& media = context.media;
    SetTrackPosition(context, 0);
    if (MediaPlayer* player = OpenPlayer(context)) {
        player->SetPosition(0);
        player->Stop();
    }
    ShowPlayButton(context);
    media.lengthTimerRunning = false;
}

void trackChange(MediaContext& context, int trackPosition) {
    MediaState& media = context.media;
    media.trackPosition = trackPosition;
    MediaPlayer* player = OpenPlayer(context);
    if (player == nullptr || player->FileName().empty()) return;
    // The timer sets the bar to the player's own position: both fall into
    // the same 100-unit step, so only a real drag seeks.
    if (player->Position() / 100 == trackPosition / 100) return;
    player->SetPosition(trackPosition);
    if (media.lengthTimerRunning) player->Play();
}

void MediaLengthTick(MediaContext& context) {
    try {
        MediaPlayer* player = OpenPlayer(context);
        if (player == nullptr) return;
        MediaState& media = context.media;
        if (!player->FileName().empty()) SetTrackPosition(context, player->Position());
        if (media.trackPosition == media.trackMax) {
            player->SetPosition(0);
            player->Stop();
            ShowPlayButton(context);
        }
    } catch (const std::exception&) {
        // a tick that fails is simply skipped; the next one tries again
    }
}

void mediaNotify(MediaContext& context) {
    MediaState& media = context.media;
    if (media.trackPosition != media.trackMax) return;
    media.lengthTimerRunning = false;
    SetTrackPosition(context, 0);
    ShowPlayButton(context);
}

void OpenPictureViewer(MediaContext& context) {
    if (!context.media.pictureShown) return;
    context.windows.ShowModal(ModalWindow::ImageViewer);
}

}  // namespace quizora

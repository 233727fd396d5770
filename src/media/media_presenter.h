#pragma once

#include <string>

namespace quizora {

class MediaContext;

// The media area of the testing window: what a question's "Media" item
// shows or plays, and the playback handlers.
void ShowMedia(MediaContext& context, const std::string& mediaName);
// Ends the playing state, closes the player and deletes the scratch file of
// `media.name`. Run by the Next press and by completion.
void MediaCleanup(MediaContext& context);
// Before the media step of a Back press: a playing medium is rewound and
// stopped; the player stays open.
void RewindPlayingMedia(MediaContext& context);

void PlayPress(MediaContext& context);
void PausePress(MediaContext& context);
void StopPress(MediaContext& context);
void trackChange(MediaContext& context, int trackPosition);
void MediaLengthTick(MediaContext& context);
void mediaNotify(MediaContext& context);
// A click on the picture: the full-size viewer, only while a picture is shown.
void OpenPictureViewer(MediaContext& context);

}  // namespace quizora

#pragma once

#include <string>

namespace quizora {

class MediaContext;

// The media area of the testing window: what a question's "Media" item
// shows or plays, and the playback handlers.
void ShowMedia(MediaContext& program, const std::string& mediaName);
// Ends the playing state, closes the player and deletes the scratch file of
// `media.name`. Run by the Next press and by completion.
void MediaCleanup(MediaContext& program);
// Before the media step of a Back press: a playing medium is rewound and
// stopped; the player stays open.
void RewindPlayingMedia(MediaContext& program);

void PlayPress(MediaContext& program);
void PausePress(MediaContext& program);
void StopPress(MediaContext& program);
void trackChange(MediaContext& program, int trackPosition);
void MediaLengthTick(MediaContext& program);
void mediaNotify(MediaContext& program);
// A click on the picture: the full-size viewer, only while a picture is shown.
void OpenPictureViewer(MediaContext& program);

}  // namespace quizora

#pragma once

#include <string>

namespace quizora {

class Program;

// The media area of the testing window: what a question's "Media" item
// shows or plays, and the playback handlers.
void ShowMedia(Program& program, const std::string& mediaName);
// Ends the playing state, closes the player and deletes the scratch file of
// `MediaName`. Run by the Next press and by completion.
void MediaCleanup(Program& program);
// Before the media step of a Back press: a playing medium is rewound and
// stopped; the player stays open.
void RewindPlayingMedia(Program& program);

void playClick(Program& program);
void pauseClick(Program& program);
void stopClick(Program& program);
void trackChange(Program& program, int trackPosition);
void LengthTimerTimer(Program& program);
void mediaNotify(Program& program);
// A click on the picture: the full-size viewer, only while a picture is shown.
void imageClick(Program& program);

}  // namespace quizora

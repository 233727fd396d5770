#pragma once

#include <string>

#include "media/media_screen.h"
#include "platform/core_context.h"

namespace quizora {

class MediaPlayer;

// What the media area of the testing window works with: the player, the
// area's screen and the medium it shows.
class MediaContext : public CoreContext {
public:
    using CoreContext::CoreContext;

    MediaPlayer* player = nullptr;  // Form3's media control; set by the window
    MediaScreen media;              // Form3's media area
    std::string MediaName;          // the package item of the question shown last
    bool PictureShown = false;
    bool Playing = false;  // started by Play; ended by Pause, Stop, the end of the medium or a new one
};

}  // namespace quizora

#pragma once

#include "media/media_state.h"
#include "platform/core_context.h"

namespace quizora {

class MediaPlayer;

// What the media area of the testing window works with: the player and the
// state of the question's medium.
class MediaContext : public CoreContext {
public:
    using CoreContext::CoreContext;

    MediaPlayer* player = nullptr;  // the testing window's media control; set by the window
    MediaState media;
};

}  // namespace quizora

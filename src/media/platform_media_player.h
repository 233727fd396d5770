#pragma once

// The media player of this platform: the media control interface on
// Windows, GStreamer elsewhere.
#ifdef _WIN32
#include "media/mci_media_player.h"
#else
#include "media/gst_media_player.h"
#endif

namespace quizora {

#ifdef _WIN32
using PlatformMediaPlayer = MciMediaPlayer;
#else
using PlatformMediaPlayer = GstMediaPlayer;
#endif

}  // namespace quizora

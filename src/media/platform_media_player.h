#pragma once

// The media player of this platform: the media control interface on
// Windows, wxMediaCtrl (GStreamer) elsewhere.
#ifdef _WIN32
#include "media/mci_media_player.h"
#else
#include "media/wx_media_player.h"
#endif

namespace quizora {

#ifdef _WIN32
using PlatformMediaPlayer = MciMediaPlayer;
#else
using PlatformMediaPlayer = WxMediaPlayer;
#endif

}  // namespace quizora

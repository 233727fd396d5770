#pragma once

#include <string>

#include "package/cp1251_literal.h"

namespace quizora {

class TRDAFileItem;

// What the media area of the testing window shows.
struct MediaScreen {
    bool imagePanelVisible = false;
    std::string imagePanelCaption = W("МедиаФайл");
    bool imageVisible = false;
    // The package item whose picture `image` shows; null for an empty picture.
    // The window decodes it; the package outlives every screen.
    const TRDAFileItem* picture = nullptr;
    int pictureRevision = 0;  // bumped on every new picture, so the window redraws
    bool mediaPanelVisible = false;
    bool playVisible = true;
    bool pauseVisible = false;
    bool stopVisible = true;
    bool trackEnabled = true;
    int trackMax = 10;
    int trackPosition = 0;
    bool videoPanelVisible = false;
    bool audioPanelVisible = false;
    bool lengthTimerRunning = false;
};

}  // namespace quizora

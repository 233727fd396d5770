#pragma once

#include <string>

#include "package/cp1251_literal.h"

namespace quizora {

class PackageItem;

// The question's medium and what the media area offers for it: the
// panels, the picture, the player's buttons and its track. The media rules
// set it; the media area shows it.
struct MediaState {
    std::string name;           // the package item of the question shown last
    bool pictureShown = false;
    bool playing = false;       // started by Play; ended by Pause, Stop, the end of the medium or a new one

    bool imagePanelVisible = false;
    std::string imagePanelCaption = W("МедиаФайл");
    bool imageVisible = false;
    // The package item whose picture `image` shows; null for an empty picture.
    // The window decodes it; the package outlives every attempt.
    const PackageItem* picture = nullptr;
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

#pragma once

#include <memory>

#include "GameRun.h"

namespace App {

// The game in a browser page (the WebAssembly build): the run is stepped from the browser's
// animation frames, a headless one as many frames per animation frame as fit in a slice of
// time; the page hears of every frame, of the end of the run and of every commit to the
// persistent data folder, which it copies into the browser's storage (page.js).
class WebPage {
public:
    // Starts the run and hands it to the browser's frame loop; returns at once.
    static void Start(std::unique_ptr<GameRun> run);
    // The page was hidden or shown again (visibilitychange).
    static void SetHidden(bool hidden);
    // The phone's back button (the browser's history back): what the game's back key does
    // (the top popup closes, a level opens its pause). False when the game had no use for it,
    // and the page then leaves as a browser's back does.
    static bool PressBack();
};

}  // namespace App

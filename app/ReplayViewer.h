// ReplayViewer: watches a replay in the program's window — the level's own cameras or free ones
// (orbit, follow, top, cab), pause, 0.25x to 4x, seeking and a time bar in the overlay.
#pragma once

#include "engine/replay/Replay.h"

namespace sw {
class OpenAlAudio;
class SdlPlatform;
}  // namespace sw

namespace sw::app {

enum class ViewerExit {
    Done,          // Esc: back to whatever opened the viewer
    WindowClosed,  // the player closed the window: the program should end
    Failed,        // the level or the renderer could not start (logged)
};

// Plays the replay in the window until the player leaves; sound may be null.
ViewerExit watchReplay(SdlPlatform& window, const Replay& replay, OpenAlAudio* sound);

}  // namespace sw::app

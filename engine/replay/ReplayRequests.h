// ReplayRequests: how the game asks the program to show the attempt just played (a button in a
// finish or failure menu). The program registers it where it can show replays, and takes the
// request between frames.
#pragma once

#include "engine/core/FramePhase.h"

namespace sw {

class ReplayRequests : public WorldService {
public:
    // Asks to watch the attempt under way, from its start to now; the program acts after this frame.
    void requestWatchLatest() { pending_ = true; }
    // True once for each request made since the last call.
    [[nodiscard]] bool takeWatchRequest() {
        const bool was = pending_;
        pending_ = false;
        return was;
    }

private:
    bool pending_ = false;
};

}  // namespace sw

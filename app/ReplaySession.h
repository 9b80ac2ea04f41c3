// ReplaySession: one playback of a replay — a world with the game's services and an in-memory
// store holding the recorded store, the recorded scene open, and a player ready at the first frame.
#pragma once

#include <optional>

#include "app/GameRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayRequests.h"
#include "engine/ui/FrontEnd.h"

namespace sw::app {

struct ReplaySession {
    // headless: the null renderer gathers every frame (else a window's renderer is added by the caller).
    ReplaySession(const Replay& replay, bool headless);
    ~ReplaySession();
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;

    // Steps one tape frame without drawing it: the window's renderer, when given, steps aside for
    // the null renderer, so the frame is gathered as a headless run gathers it.
    void stepQuietly(WorldService* drawing);

    Log log;
    World world;
    FrontEnd services;
    GameContent content;  // as the program finds it: replays take no --content
    GameRuntime runtime;
    std::optional<NullRenderer> nullRenderer;
    std::optional<ReplayPlayer> player;
    // A recorded press of "Watch replay" finds the service it found while recording; playback ignores it.
    ReplayRequests requests;
    bool opened = false;  // the recorded scene could be opened
};

}  // namespace sw::app
